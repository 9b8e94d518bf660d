// The first machine of the chain: mine objects from the player's back ride a band on two pallets, go up to the
// head and down into it, and a diamond comes out of the tube onto the output column. A new mine object enters the
// band every `bandAnimationTimeInSeconds` while input waits, so several travel through at once.
#pragma once

#include "platform/anim/Animator.h"
#include "production/SingleStackMachine.h"

namespace gemshaft {

class JewelleryMachine final : public SingleStackMachine {
 public:
  // Level data.
  Ref<GameObject> palet1;  // the band's pallets, ridden in this order
  Ref<GameObject> palet2;
  Ref<GameObject> upHead;  // the head's upper and lower points
  Ref<GameObject> downHead;
  Ref<GameObject> spawnPointOfDiamond;  // the tube's mouth
  Ref<Animator> bandAnimation;
  Ref<Animator> headAnimation;
  Ref<Animator> tubeAnimation;              // answers "Start"
  Ref<GameObject> workingVFX;               // restarted for every item at the head
  float bandAnimationTimeInSeconds = 0.5f;  // time on the first pallet, and the machine's pace
  float tubeAnimationTimeInSeconds = 1.0f;
  static void Fields(auto& f) {
    SingleStackMachine::Fields(f);
    FIELD(palet1);
    FIELD(palet2);
    FIELD(upHead);
    FIELD(downHead);
    FIELD(spawnPointOfDiamond);
    FIELD(bandAnimation);
    FIELD(headAnimation);
    FIELD(tubeAnimation);
    FIELD(workingVFX);
    FIELD(bandAnimationTimeInSeconds, kNonNegative);
    FIELD(tubeAnimationTimeInSeconds, kNonNegative);
  }

  static constexpr int TubeStartHash = Animator::StringToHash("Start");

  void DetermineMachineToPlayerConnection(CharacterCollision& character) override;
  void TakeItemsToMachine(GameObject* item, bool isAI) override;
  void StartWorkingVisuals() override;
  Routine MoveItemInBand(Ref<GameObject> item, Vector3 lastPositionOfItem);
  Routine OpenWorkingAnimation();

 protected:
  Pool* ProductPool() const override { return RegistryPool<&GameComponents::diamondPool>(); }
  Routine WorkOn(Ref<GameObject> item, Vector3 lastPositionOfItem) override {
    return MoveItemInBand(item, lastPositionOfItem);
  }
  void StopWorkingNow() override;
  void StopWorkingVisuals() override;
};

}  // namespace gemshaft
