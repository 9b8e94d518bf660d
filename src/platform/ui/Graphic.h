// What a UI object shows (an image or a text): its colour, the state tint a button lays over it, and whether it
// catches taps. The host draws it with drawColor(): colour times tint times the alpha of the groups above.
#pragma once

#include "platform/core/ColorTarget.h"

namespace gemshaft {

class RectTransform;

class Graphic : public ColorTarget {
 public:
  COMPONENT_BASE(Graphic, ColorTarget);
  Color color{1.0f};
  bool raycastTarget = true;
  Color tint{1.0f};  // set by a button targeting this graphic; not level data

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color drawColor() const;
  RectTransform* rectTransform() const;

  static void Fields(auto& f) {
    FIELD(color, kUnit);
    FIELD(raycastTarget);
  }
};

}  // namespace gemshaft
