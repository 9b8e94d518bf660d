// A machine that stacks in two columns, two items to a level: handed-over items alternate between
// `firstStackPoint1` and `firstStackPoint0`, products between `lastStackPoint1` and `lastStackPoint0`. Heights are
// measured from the columns numbered 0.
#pragma once

#include "production/MachineBase.h"

namespace gemshaft {

class DoubleStackMachine : public MachineBase {
 public:
  COMPONENT_BASE(DoubleStackMachine, MachineBase);
  Ref<GameObject> firstStackPoint0;  // the input columns
  Ref<GameObject> firstStackPoint1;
  Ref<GameObject> lastStackPoint0;  // the output columns
  Ref<GameObject> lastStackPoint1;
  static void Fields(auto& f) {
    MachineBase::Fields(f);
    FIELD(firstStackPoint0);
    FIELD(firstStackPoint1);
    FIELD(lastStackPoint0);
    FIELD(lastStackPoint1);
  }

  // The input column the next handed-over item goes to (asked before it joins the list).
  GameObject* UnProcessedStackPoint() const;
  // The output column of slot k.
  GameObject* ProcessedStackPoint(int processedItemCount) const;
  Vector3 FindCurrentProcessedItemsLastPosition(const GameObject& point, int processedItemCount) const;

 protected:
  void TakeItemInFirstStackPoint(GameObject& item) override;
  void TakeItemInFirstStackPoint(GameObject& item, const GameObject& point);
  Vector3 FindCurrentProcessedItemsLastPosition(int k) const override;
};

}  // namespace gemshaft
