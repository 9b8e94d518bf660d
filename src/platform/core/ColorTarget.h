// Anything whose colour a fade can read and write (a mesh renderer's material, an image, a text).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace gemshaft {

class ColorTarget : public Component {
 public:
  COMPONENT_BASE(ColorTarget, Component);
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace gemshaft
