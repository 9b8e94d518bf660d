// The second machine of the chain: diamonds from the player's hand jump into its mouth and are pressed, and a
// melted diamond slides out onto the output column. The next diamond starts as soon as the previous melted diamond
// appears, so a queue gives one melted diamond every half `processTime`.
#pragma once

#include "platform/anim/Animator.h"
#include "production/SingleStackMachine.h"

namespace gemshaft {

class MeltedJewelleryMachine final : public SingleStackMachine {
 public:
  // Level data.
  Ref<GameObject> spawnPointOfDiamond;  // where a melted diamond appears
  Ref<Animator> bandAnimation;
  Ref<Animator> pressAnimation;
  Ref<GameObject> pressVFX1;  // on while the machine works
  Ref<GameObject> pressVFX2;
  Ref<GameObject> workingVFX;  // restarted each time a diamond lands in the mouth
  // Guidance points waiting for a melted diamond: the first one made reports the first point, or the second when
  // the level has no first.
  Ref<OnboardingPoint> waitMeltedDimamondOnboarding;
  Ref<OnboardingPoint> waitMeltedDimamondOnboarding2;
  static void Fields(auto& f) {
    SingleStackMachine::Fields(f);
    FIELD(spawnPointOfDiamond);
    FIELD(bandAnimation);
    FIELD(pressAnimation);
    FIELD(pressVFX1);
    FIELD(pressVFX2);
    FIELD(workingVFX);
    FIELD(waitMeltedDimamondOnboarding);
    FIELD(waitMeltedDimamondOnboarding2);
  }

  void DetermineMachineToPlayerConnection(CharacterCollision& character) override;
  void TakeItemsToMachine(GameObject* item, bool isAI) override;
  void StartWorkingVisuals() override;
  Routine MoveItemInBand(Ref<GameObject> diamond, Vector3 lastPositionOfItem);

  // The guidance has just opened the worker area: a melted diamond already in the player's hand, or one made or on
  // its way, means the step waiting for it is done (and, with one in hand, so is the step of taking one, a second
  // later).
  void CheckIfThereIsProcessedWhenWorkerAreaOpened();
  void NextToTake();
  // The diamond has landed in the mouth: the working effect starts over.
  void RestartWorkingVFX();

 protected:
  Pool* ProductPool() const override { return RegistryPool<&GameComponents::meltedDiamondPool>(); }
  // A diamond waits in the mouth itself: no column grows there.
  void TakeItemInFirstStackPoint(GameObject& item) override;
  Routine WorkOn(Ref<GameObject> item, Vector3 lastPositionOfItem) override {
    return MoveItemInBand(item, lastPositionOfItem);
  }
  void StopWorkingVisuals() override;

 private:
  double lastHandOver_ = -1;  // game time of the latest diamond's jump into the mouth
};

}  // namespace gemshaft
