// What a surface is made of, for the footsteps: walkable floors carry their type, and the character's floor
// trigger takes over the type of the last floor it touched.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Component.h"

namespace gemshaft {

class FloorType : public Component {
 public:
  enum class Types : int32_t { None = 0, Cocrete = 1, Water = 2 };

  Types type = Types::None;

  static void Fields(auto& f) { f("type", &FloorType::type); }

 protected:
  FloorType() = default;
};

template <>
struct EnumNames<FloorType::Types> {
  static constexpr std::pair<FloorType::Types, const char*> values[] = {
      {FloorType::Types::None, "None"}, {FloorType::Types::Cocrete, "Cocrete"}, {FloorType::Types::Water, "Water"}};
};

}  // namespace gemshaft
