// The scene's directional light, shining along its object's forward axis. The host lights and shadows the mesh
// renderers with it.
#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gemshaft {

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
  static constexpr std::pair<LightShadows, const char*> values[] = {
      {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
};

class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;

  static void Fields(auto& f) { f("color", &Light::color)("intensity", &Light::intensity)("shadows", &Light::shadows); }
};

}  // namespace gemshaft
