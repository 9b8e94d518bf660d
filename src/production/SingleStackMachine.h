// A machine that stacks in one column: handed-over items wait in a column at `firstStackPoint`, products pile in a
// column at `lastStackPoint`, one `stackHeight` per item.
#pragma once

#include "production/MachineBase.h"

namespace gemshaft {

class SingleStackMachine : public MachineBase {
 public:
  COMPONENT_BASE(SingleStackMachine, MachineBase);
  Ref<GameObject> firstStackPoint;  // foot of the input column
  Ref<GameObject> lastStackPoint;   // foot of the output column
  static void Fields(auto& f) {
    MachineBase::Fields(f);
    FIELD(firstStackPoint);
    FIELD(lastStackPoint);
  }

  GameObject* UnProcessedStackPoint() const { return firstStackPoint.get(); }
  GameObject* ProcessedStackPoint() const { return lastStackPoint.get(); }

 protected:
  void TakeItemInFirstStackPoint(GameObject& item) override;
  Vector3 FindCurrentProcessedItemsLastPosition(int k) const override;
};

}  // namespace gemshaft
