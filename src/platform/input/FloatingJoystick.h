// The on-screen stick that appears where a finger lands outside the buttons. It gives two axes in -1..1 (the
// knob's offset over the radius, held inside the unit circle); dragged past its rim, the base follows the finger so
// the knob stays on the rim. On release it hides and reads zero. Hidden by the game, it ignores presses.
// Its visual is the `background` object (with the knob inside it) on a screen canvas.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft {

class FloatingJoystick : public Component {
 public:
  float radius = 100.0f;  // the knob's travel, in the background's units
  Ref<RectTransform> background;
  Ref<RectTransform> knob;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  bool held() const { return held_; }

  // Reads zero until the finger moves again.
  void ZeroInput();
  void Show() { shown_ = true; }
  // Lets go of a held stick and ignores presses until shown again.
  void Hide();
  bool shown() const { return shown_; }
  // The knob's travel in screen pixels (the radius scaled with its canvas).
  float PixelRadius() const;

  // From the input service, in screen pixels. PointerDown says whether the stick took the press.
  bool PointerDown(Vector2 pixel);
  void Drag(Vector2 pixel);
  void PointerUp();

  static void Fields(auto& f) {
    FIELD(radius, kPositive);
    FIELD(background);
    FIELD(knob);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetVisible(bool visible);
  void PlaceKnob();

  Vector2 base_{0.0f};  // the stick's centre, in pixels
  Vector2 input_{0.0f};
  bool held_ = false;
  bool shown_ = true;
};

}  // namespace gemshaft
