// What a surface is made of, for the footsteps: walkable floors carry their type, and the character's floor
// trigger takes over the type of the last floor it touched.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Component.h"

namespace gemshaft {

class FloorType : public Component {
 public:
  COMPONENT_BASE(FloorType, Component);
  enum class Types : int32_t { None = 0, Cocrete = 1, Water = 2 };

  Types type = Types::None;

  static void Fields(auto& f) { FIELD(type); }

 protected:
  FloorType() = default;
};

ENUM_NAMES(FloorType::Types, None, Cocrete, Water);

}  // namespace gemshaft
