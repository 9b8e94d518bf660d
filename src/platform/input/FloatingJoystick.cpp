/*
 * Turns the input service's press, drag and release calls into a direction, and moves the
 * background and knob to match. The state is base_ and input_; the visuals follow it, and an unset
 * rectangle is skipped. Drag has no effect until PointerDown has accepted a press.
 */
#include "platform/input/FloatingJoystick.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace gemshaft {

void FloatingJoystick::OnEnable() {
  runtime().input().SetJoystick(this);
  SetVisible(held_);
}

void FloatingJoystick::OnDisable() {
  // Letting go first means a stick disabled in mid-drag comes back hidden and at zero.
  PointerUp();
  if (runtime().input().joystick() == this) runtime().input().SetJoystick(nullptr);
}

void FloatingJoystick::ZeroInput() {
  input_ = Vector2(0.0f);
  PlaceKnob();
}

void FloatingJoystick::Hide() {
  shown_ = false;
  PointerUp();
}

bool FloatingJoystick::PointerDown(Vector2 pixel) {
  if (!shown_ || held_) return false;
  held_ = true;
  base_ = pixel;
  input_ = Vector2(0.0f);
  if (RectTransform* bg = background.get()) {
    Vector3 p = bg->transform().position();
    bg->transform().SetPosition(Vector3(pixel, p.z));
  }
  PlaceKnob();
  SetVisible(true);
  return true;
}

void FloatingJoystick::Drag(Vector2 pixel) {
  if (!held_) return;
  float r = PixelRadius();
  Vector2 v = (pixel - base_) / r;
  float length = glm::length(v);
  if (length > 1.0f) {
    v /= length;
    // With a pixel radius of 100 and the base at x = 0, a finger at x = 150 gives v = 1.5, cut to
    // 1, and the base moves to x = 50.
    base_ = pixel - v * r;
    if (RectTransform* bg = background.get()) {
      Vector3 p = bg->transform().position();
      bg->transform().SetPosition(Vector3(base_, p.z));
    }
  }
  input_ = v;
  PlaceKnob();
}

void FloatingJoystick::PointerUp() {
  held_ = false;
  input_ = Vector2(0.0f);
  PlaceKnob();
  SetVisible(false);
}

float FloatingJoystick::PixelRadius() const {
  float scale = 1.0f;
  if (RectTransform* bg = background.get()) scale = std::abs(bg->transform().lossyScale().x);
  return std::max(radius * scale, 1e-3f);  // a zero radius would make every offset infinite
}

void FloatingJoystick::SetVisible(bool visible) {
  if (RectTransform* bg = background.get()) bg->gameObject().SetActive(visible);
}

void FloatingJoystick::PlaceKnob() {
  if (RectTransform* k = knob.get()) k->SetAnchoredPosition(input_ * radius);
}

}  // namespace gemshaft
