/*
 * Works out where items rest in two-column stacks. The parity of a count picks the column and half
 * the count, rounded down, gives the level, so two neighbouring slots share a height. Input
 * positions come from the current length of the waiting list, output positions from the slot
 * number passed in.
 */
#include "production/DoubleStackMachine.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

GameObject* DoubleStackMachine::UnProcessedStackPoint() const {
  // Counts 0, 1, 2 give column 1, column 0, column 1, at levels 0, 0, 1. The item must not be in
  // the list yet, or it would take the following slot.
  return unProcessedItems.size() % 2 == 1 ? firstStackPoint0.get() : firstStackPoint1.get();
}

GameObject* DoubleStackMachine::ProcessedStackPoint(int processedItemCount) const {
  return processedItemCount % 2 != 0 ? lastStackPoint0.get() : lastStackPoint1.get();
}

void DoubleStackMachine::TakeItemInFirstStackPoint(GameObject& item) {
  if (GameObject* point = UnProcessedStackPoint()) TakeItemInFirstStackPoint(item, *point);
}

void DoubleStackMachine::TakeItemInFirstStackPoint(GameObject& item, const GameObject& point) {
  if (!firstStackPoint0) return;
  int level = static_cast<int>(unProcessedItems.size()) / 2;
  Vector3 column = point.transform().position();
  float y = firstStackPoint0->transform().position().y + stackHeight() * static_cast<float>(level);
  Tweens& tweens = runtime().tweens();
  tweens.Move(item.transform(), Vector3(column.x, y, column.z), takingItemTransitionTime);
  tweens.Rotate(item.transform(), Vector3(0.0f), takingItemTransitionTime / 2);
}

Vector3 DoubleStackMachine::FindCurrentProcessedItemsLastPosition(const GameObject& point,
                                                                  int processedItemCount) const {
  Vector3 column = point.transform().position();
  float base = lastStackPoint0 ? lastStackPoint0->transform().position().y : column.y;
  // Slot 5 is odd, so it uses column 0 at level 2, two stack heights above the base.
  return Vector3(column.x, base + stackHeight() * static_cast<float>(processedItemCount / 2), column.z);
}

Vector3 DoubleStackMachine::FindCurrentProcessedItemsLastPosition(int k) const {
  const GameObject* point = ProcessedStackPoint(k);
  return point != nullptr ? FindCurrentProcessedItemsLastPosition(*point, k) : transform().position();
}

}  // namespace gemshaft
