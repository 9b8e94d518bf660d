#include "production/SingleStackMachine.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

void SingleStackMachine::TakeItemInFirstStackPoint(GameObject& item) {
  if (!firstStackPoint) return;
  float n = static_cast<float>(unProcessedItems.size());
  Tweens& tweens = runtime().tweens();
  tweens.Move(item.transform(), firstStackPoint->transform().position() + Vector3(0, stackHeight() * n, 0),
              takingItemTransitionTime);
  tweens.Rotate(item.transform(), Vector3(0.0f), takingItemTransitionTime / 2);
}

Vector3 SingleStackMachine::FindCurrentProcessedItemsLastPosition(int k) const {
  if (!lastStackPoint) return transform().position();
  return lastStackPoint->transform().position() + Vector3(0, stackHeight() * static_cast<float>(k), 0);
}

}  // namespace gemshaft
