#include "production/JewelleryMakers.h"

#include "frame/GameComponents.h"
#include "frame/PoolObject.h"
#include "frame/Tags.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterCollision.h"

namespace gemshaft {

void JewelleryMaker::DetermineMachineToPlayerConnection(CharacterCollision& character) {
  character.ChangeMachineSetType(CharacterCollision::MachineSetType::Hand);
  character.ChangeTagMachineWant(Tags::MeltedDiamond);
}

Routine JewelleryMaker::WorkerWork(Ref<GameObject> item, Vector3 lastPositionOfItem) {
  const float quarter = 0.25f * processTime;
  if (item && workerHand) {
    item->transform().SetParent(&workerHand->transform());
    runtime().tweens().LocalMove(item->transform(), Vector3(0.0f), quarter).OnComplete([item] {
      if (!item) return;
      if (auto* pooled = item->GetComponent<PoolObject>()) pooled->SendBackToPool();
    });
  }
  if (workerAnimation) workerAnimation->SetTrigger(WorkerWorkHash);
  co_await WaitForSeconds{quarter};

  Pool* pool = ProductPool();
  if (pool == nullptr || !workerHand) co_return;
  GameObject* spawned = pool->SpawnAndGetObject(workerHand->transform().position());
  if (spawned == nullptr) co_return;
  GameObject& piece = *spawned;
  if (workerAnimation) workerAnimation->SetTrigger(WorkerStopWorkHash);
  runtime()
      .tweens()
      .Move(piece.transform(), lastPositionOfItem, 2 * quarter)
      .OnComplete([self = Ref<JewelleryMaker>(this), product = Ref<GameObject>(piece)] {
        if (!self || !product) return;
        self->Land(*product);
        // Only now may the next piece start: the worker has one pair of hands.
        self->CheckForMoreItemToProcess();
      });
}

void RingMaker::TakeItemsToMachine(GameObject* item, bool isAI) {
  if (item == nullptr) return;
  JewelleryMaker::TakeItemsToMachine(item, isAI);
  if (setOnboarding) setOnboarding->NextTutorial();
}

}  // namespace gemshaft
