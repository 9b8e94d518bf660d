// A walkable surface of a given type (set in the level data), read by the character's floor trigger.
#pragma once

#include "player/FloorType.h"

namespace gemshaft {

class Floor : public FloorType {};

}  // namespace gemshaft
