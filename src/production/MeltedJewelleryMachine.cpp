#include "production/MeltedJewelleryMachine.h"

#include "frame/GameComponents.h"
#include "frame/PoolObject.h"
#include "frame/Tags.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterCollision.h"
#include "player/IdleCharacterStack.h"

namespace gemshaft {

namespace {
constexpr float kJumpHeight = 5.0f;
constexpr float kTakeReportDelay = 1.0f;  // after the worker area opens with a melted diamond already in hand
}  // namespace

void MeltedJewelleryMachine::DetermineMachineToPlayerConnection(CharacterCollision& character) {
  character.ChangeMachineSetType(CharacterCollision::MachineSetType::Hand);
  character.ChangeTagMachineWant(Tags::Diamond);
}

void MeltedJewelleryMachine::TakeItemsToMachine(GameObject* item, bool isAI) {
  if (item == nullptr) return;
  SingleStackMachine::TakeItemsToMachine(item, isAI);
  StartWorkingVisuals();
}

void MeltedJewelleryMachine::StartWorkingVisuals() {
  if (bandAnimation) bandAnimation->speed = 1;
  if (pressAnimation) pressAnimation->speed = 1;
  if (pressVFX1) pressVFX1->SetActive(true);
  if (pressVFX2) pressVFX2->SetActive(true);
}

void MeltedJewelleryMachine::TakeItemInFirstStackPoint(GameObject& item) {
  if (!firstStackPoint) return;
  Tweens& tweens = runtime().tweens();
  lastHandOver_ = runtime().time().time;
  tweens.Jump(item.transform(), firstStackPoint->transform().position(), kJumpHeight, 1, takingItemTransitionTime)
      .OnComplete([self = Ref<MeltedJewelleryMachine>(this)] {
        if (self) self->RestartWorkingVFX();
      });
  tweens.Rotate(item.transform(), Vector3(0.0f), takingItemTransitionTime / 2);
}

Routine MeltedJewelleryMachine::MoveItemInBand(Ref<GameObject> diamond, Vector3 lastPositionOfItem) {
  // The diamond is used up the moment its turn comes; one waiting in the mouth simply vanishes into the press.
  if (diamond) {
    // Used up mid-jump, its flight ends here; the mouth still lights up when it would have landed.
    float flying = takingItemTransitionTime - static_cast<float>(runtime().time().time - lastHandOver_);
    if (flying > 0) Invoke(&MeltedJewelleryMachine::RestartWorkingVFX, flying);
    if (auto* pooled = diamond->GetComponent<PoolObject>()) pooled->SendBackToPool();
  }
  const float half = 0.5f * processTime;
  co_await WaitForSeconds{half};

  CheckForMoreItemToProcess();
  Pool* pool = ProductPool();
  if (pool == nullptr || !spawnPointOfDiamond) co_return;
  GameObject* spawned = pool->SpawnAndGetObject(spawnPointOfDiamond->transform().position());
  if (spawned == nullptr) co_return;
  GameObject& melted = *spawned;
  if (waitMeltedDimamondOnboarding) {
    waitMeltedDimamondOnboarding->NextTutorial();
  } else if (waitMeltedDimamondOnboarding2) {
    waitMeltedDimamondOnboarding2->NextTutorial();
  }
  runtime()
      .tweens()
      .Move(melted.transform(), lastPositionOfItem, half)
      .OnComplete([self = Ref<MeltedJewelleryMachine>(this), product = Ref<GameObject>(melted)] {
        if (self && product) self->Land(*product);
      });
}

void MeltedJewelleryMachine::CheckIfThereIsProcessedWhenWorkerAreaOpened() {
  if (stack && stack->HaveMeltedDiamondInHand()) {
    if (waitMeltedDimamondOnboarding2) waitMeltedDimamondOnboarding2->NextTutorial();
    Invoke(&MeltedJewelleryMachine::NextToTake, kTakeReportDelay);
  } else if ((processedItemCountTemp > 0 || ThereAreProcessedItems()) && waitMeltedDimamondOnboarding2) {
    waitMeltedDimamondOnboarding2->NextTutorial();
  }
}

void MeltedJewelleryMachine::NextToTake() {
  if (getOnboarding2) getOnboarding2->NextTutorial();
}

void MeltedJewelleryMachine::RestartWorkingVFX() {
  if (!workingVFX) return;
  workingVFX->SetActive(false);
  workingVFX->SetActive(true);
}

void MeltedJewelleryMachine::StopWorkingVisuals() {
  if (bandAnimation) bandAnimation->speed = 0;
  if (pressAnimation) pressAnimation->speed = 0;
  if (pressVFX1) pressVFX1->SetActive(false);
  if (pressVFX2) pressVFX2->SetActive(false);
  if (workingVFX) workingVFX->SetActive(false);
}

}  // namespace gemshaft
