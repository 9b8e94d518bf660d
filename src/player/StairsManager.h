// The mine stair, one segment per level of depth: each time the shaft grows a segment is added below the last and
// the stair's lower end (its trigger) moves down with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class StairsManager final : public Component {
 public:
  Ref<GameObject> stairObject;    // template of one segment
  Ref<GameObject> stairs;         // parent of the segments
  Ref<GameObject> bottomTrigger;  // the volume at the lower end
  float stairHeight = 2;
  int stairCount = 1;  // the level holds the first segment
  static void Fields(auto& f) {
    FIELD(stairObject);
    FIELD(stairs);
    FIELD(bottomTrigger);
    FIELD(stairHeight, kPositive);
    FIELD(stairCount, kCount);
  }
  static void StateFields(auto& f) { FIELD(stairCount); }

  void ExtendStairs();
};

}  // namespace gemshaft
