/*
 * Carries each mine object along the band and through the head, then sends a diamond to the output
 * slot. Every item runs its own MoveItemInBand coroutine, which starts the tweens and waits out
 * their lengths by time instead of waiting for their callbacks. Halfway through, it asks for the
 * next waiting item, so several coroutines overlap. The item's pooled object goes back when it
 * reaches the lower head point, and the product counts as landed only once its own move ends.
 */
#include "production/JewelleryMachine.h"

#include "frame/GameComponents.h"
#include "frame/PoolObject.h"
#include "frame/Tags.h"
#include "mine/MineObject.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterCollision.h"

namespace gemshaft {

void JewelleryMachine::DetermineMachineToPlayerConnection(CharacterCollision& character) {
  character.ChangeMachineSetType(CharacterCollision::MachineSetType::Back);
  character.ChangeTagMachineWant(Tags::MineObject);
}

void JewelleryMachine::TakeItemsToMachine(GameObject* item, bool isAI) {
  if (item == nullptr) return;
  // A mine object inside the machine belongs to it alone: its pick-up volume must not offer it to the player, or
  // walking past the input column would pull it out and give it two owners.
  if (auto* mine = item->GetComponent<MineObject>()) mine->TookByPlayer();
  SingleStackMachine::TakeItemsToMachine(item, isAI);
  StartWorkingVisuals();
  if (setOnboarding) setOnboarding->NextTutorial();
}

void JewelleryMachine::StartWorkingVisuals() {
  // Stopping sets these speeds to 0, which holds the animators in place, so 1 lets them carry on
  // from there.
  if (bandAnimation) bandAnimation->speed = 1;
  if (headAnimation) headAnimation->speed = 1;
}

namespace {
// The item rides the pallet from its centre.
void Seat(GameObject& item, const Ref<GameObject>& pallet) {
  if (!pallet) return;
  item.transform().SetParent(&pallet->transform());
  item.transform().SetLocalPosition(Vector3(0.0f));
}
}  // namespace

Routine JewelleryMachine::MoveItemInBand(Ref<GameObject> item, Vector3 lastPositionOfItem) {
  const float band = bandAnimationTimeInSeconds;
  // A quarter of the process time for each of three moves: up to the head, down into it, and the
  // diamond's way to its slot.
  const float head = 0.25f * processTime;
  if (item && palet1) {
    Seat(*item, palet1);
    item->transform().SetLocalEulerAngles(Vector3(0, 90, 0));
  }
  co_await WaitForSeconds{band};

  // The next waiting item, if any, gets onto the band now.
  CheckForMoreItemToProcess();
  if (item) Seat(*item, palet2);
  co_await WaitForSeconds{0.9f * band};

  if (item && upHead && downHead) {
    // Off the pallet first, or the pallet's motion would go on dragging the item during the tween.
    item->transform().SetParent(nullptr);
    Tweens& tweens = runtime().tweens();
    tweens.Move(item->transform(), upHead->transform().position(), head)
        .OnComplete([self = Ref<JewelleryMachine>(this), item, head] {
          // The callbacks run in later frames, when the machine or the item may be gone, so both
          // are tested again.
          if (!self || !item) return;
          self->StartCoroutine(self->OpenWorkingAnimation());
          self->runtime()
              .tweens()
              .Move(item->transform(), self->downHead->transform().position(), head)
              .OnComplete([self, item] {
                if (!self || !item) return;
                if (auto* pooled = item->GetComponent<PoolObject>()) pooled->SendBackToPool();
                if (self->tubeAnimation) self->tubeAnimation->SetTrigger(TubeStartHash);
              });
        });
  }
  // Covers both head moves and half the tube animation: with a process time of 4 and a tube time
  // of 1, that is 2 + 0.5 = 2.5 seconds.
  co_await WaitForSeconds{2 * head + 0.5f * tubeAnimationTimeInSeconds};

  Pool* pool = ProductPool();
  if (pool == nullptr || !spawnPointOfDiamond) co_return;
  GameObject* spawned = pool->SpawnAndGetObject(spawnPointOfDiamond->transform().position());
  if (spawned == nullptr) co_return;
  GameObject& diamond = *spawned;
  runtime()
      .tweens()
      .Move(diamond.transform(), lastPositionOfItem, head)
      .OnComplete([self = Ref<JewelleryMachine>(this), product = Ref<GameObject>(diamond)] {
        if (self && product) self->Land(*product);
      });
}

Routine JewelleryMachine::OpenWorkingAnimation() {
  // Half of one head move, so the effect starts when the item is midway down.
  co_await WaitForSeconds{0.125f * processTime};
  if (!workingVFX) co_return;
  // Switching off and on again restarts an effect still showing from the previous item.
  workingVFX->SetActive(false);
  workingVFX->SetActive(true);
}

void JewelleryMachine::StopWorkingNow() {
  if (workingVFX) workingVFX->SetActive(false);
}

void JewelleryMachine::StopWorkingVisuals() {
  if (bandAnimation) bandAnimation->speed = 0;
  if (headAnimation) headAnimation->speed = 0;
}

}  // namespace gemshaft
