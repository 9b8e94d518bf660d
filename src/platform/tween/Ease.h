// Easing curves of the tween facility: map the linear progress u in [0, 1] of a tween to its eased progress.
// Out quad is the default; every curve starts at 0 and ends at exactly 1.
#pragma once

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace gemshaft {

enum class Ease : uint8_t { Linear, OutQuad, InOutSine };

inline float ApplyEase(Ease ease, float u) {
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::OutQuad:
      return u * (2.0f - u);
    case Ease::InOutSine:
      return -(std::cos(glm::pi<float>() * u) - 1.0f) / 2.0f;
  }
  return u;
}

}  // namespace gemshaft
