// Settings shared by a UI subtree: its alpha (a fade of the whole subtree), whether its buttons take taps
// (interactable) and whether it takes taps at all (blocksRaycasts). Nested groups multiply their alphas.
#pragma once

#include "platform/core/ColorTarget.h"

namespace gemshaft {

class CanvasGroup : public ColorTarget {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Fades touch only the alpha; the colour channels read as white.
  Color GetColor() const override { return Color(1.0f, 1.0f, 1.0f, alpha); }
  void SetColor(Color c) override { alpha = c.a; }

  // What the enabled groups on `t` and its ancestors, up to its canvas, make of it.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Above(const Transform& t);

  static void Fields(auto& f) {
    FIELD(alpha, kUnit);
    FIELD(interactable);
    FIELD(blocksRaycasts);
  }
};

}  // namespace gemshaft
