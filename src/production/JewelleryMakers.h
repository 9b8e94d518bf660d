// The last machines of the chain: a worker at a bench takes each melted diamond into its hand, works it, and the
// piece of jewellery flies onto the bench's two-column output. The three makers differ only in what they make; a
// maker works strictly one piece at a time.
#pragma once

#include "platform/anim/Animator.h"
#include "production/DoubleStackMachine.h"

namespace gemshaft {

class JewelleryMaker : public DoubleStackMachine {
 public:
  COMPONENT_BASE(JewelleryMaker, DoubleStackMachine);
  // Level data.
  Ref<GameObject> workerHand;     // the melted diamond is carried to it and the piece starts from it
  Ref<Animator> workerAnimation;  // answers "Work" and "StopWork"
  static void Fields(auto& f) {
    DoubleStackMachine::Fields(f);
    FIELD(workerHand);
    FIELD(workerAnimation);
  }

  static constexpr int WorkerWorkHash = Animator::StringToHash("Work");
  static constexpr int WorkerStopWorkHash = Animator::StringToHash("StopWork");

  void DetermineMachineToPlayerConnection(CharacterCollision& character) override;
  Routine WorkerWork(Ref<GameObject> item, Vector3 lastPositionOfItem);

 protected:
  Routine WorkOn(Ref<GameObject> item, Vector3 lastPositionOfItem) override {
    return WorkerWork(item, lastPositionOfItem);
  }
};

class RingMaker final : public JewelleryMaker {
 public:
  // Of the three makers only the ring maker's hand-over is a guided step.
  void TakeItemsToMachine(GameObject* item, bool isAI) override;

 protected:
  Pool* ProductPool() const override { return RegistryPool<&GameComponents::ringPool>(); }
};

class NecklaceMaker final : public JewelleryMaker {
 protected:
  Pool* ProductPool() const override { return RegistryPool<&GameComponents::necklacePool>(); }
};

class EarringMaker final : public JewelleryMaker {
 protected:
  Pool* ProductPool() const override { return RegistryPool<&GameComponents::earringPool>(); }
};

}  // namespace gemshaft
