/*
 * Hangs a new segment stairCount heights below the parent's origin and lowers the trigger by one
 * height. With height 2 and count 1 it lands at -2, the next at -4.
 */
#include "player/StairsManager.h"

namespace gemshaft {

void StairsManager::ExtendStairs() {
  if (stairObject && stairs) {
    GameObject& segment = runtime().Instantiate(*stairObject, &stairs->transform());
    segment.transform().SetLocalPosition(Vector3(0, -stairHeight * static_cast<float>(stairCount), 0));
    segment.SetActive(true);
  }
  if (bottomTrigger) {
    Vector3 p = bottomTrigger->transform().localPosition();
    bottomTrigger->transform().SetLocalPosition(Vector3(0, p.y - stairHeight, p.z));
  }
  stairCount += 1;
}

}  // namespace gemshaft
