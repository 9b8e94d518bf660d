#include "platform/script/Finger.h"

#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/level/DumpContext.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRaycaster.h"

namespace gemshaft::script {

bool Finger::Hold(Vector2 axes) {
  FloatingJoystick* stick = runtime_.input().joystick();
  if (stick == nullptr) return false;
  if (!stickHeld_) {
    // Press where no UI catches the finger, low on the screen where a thumb would rest.
    const Screen& screen = runtime_.screen();
    const Vector2 candidates[] = {{0.5f, 0.25f}, {0.5f, 0.4f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.6f}};
    bool found = false;
    for (Vector2 c : candidates) {
      Vector2 p(c.x * static_cast<float>(screen.width), c.y * static_cast<float>(screen.height));
      if (!raycaster_.Raycast(runtime_, p).blocked) {
        stickAnchor_ = p;
        found = true;
        break;
      }
    }
    if (!found) return false;
    runtime_.input().PointerDown(stickAnchor_);
    stickHeld_ = true;
  }
  runtime_.input().PointerMove(stickAnchor_ + axes * stick->PixelRadius());
  return true;
}

void Finger::Lift() {
  if (!stickHeld_) return;
  runtime_.input().PointerUp(stickAnchor_);
  stickHeld_ = false;
}

Vector2 Finger::AxesToward(Vector3 from, Vector3 to) const {
  Vector3 d = to - from;
  float heading = 0;
  if (Camera* camera = Camera::main(runtime_)) {
    Vector3 f = camera->transform().forward();
    f.y = 0;
    if (glm::length(f) > 1e-6f) heading = math::SignedAngle(Vector3(0, 0, 1), f, Vector3(0, 1, 0));
  }
  Vector3 local = math::AngleAxis(-heading, Vector3(0, 1, 0)) * Vector3(d.x, 0, d.z);
  Vector2 axes(local.x, local.z);
  return glm::length(axes) > 1e-6f ? glm::normalize(axes) : Vector2(0.0f);
}

std::string Finger::Press(GameObject& target) {
  Button* button = target.GetComponent<Button>();
  if (button == nullptr) return target.name() + " has no button";
  if (!button->IsInteractable()) return "the button on " + target.name() + " is not interactable";
  auto* rect = target.GetComponent<RectTransform>();
  if (rect == nullptr) return target.name() + " has no rectangle on screen";
  Lift();  // one finger at a time: a tap lets go of the stick
  // The rectangles are those of the last frame's layout: what the player sees and the press will hit.
  tapPoint_ = rect->screenRect().center();
  UiRaycaster::Hit hit = raycaster_.Raycast(runtime_, tapPoint_);
  if (hit.button != button) {
    // Name what is in the way: a panel over the button (a reward panel at a level's start) reads at once.
    std::string reached = hit.button != nullptr ? hit.button->gameObject().name() : std::string("no button");
    if (hit.button == nullptr && hit.caught != nullptr)
      reached += " (" + DumpContext(nullptr).Reference(hit.caught).get<std::string>() + " is over it)";
    return "the tap at its centre would reach " + reached;
  }
  runtime_.input().PointerDown(tapPoint_);
  return {};
}

void Finger::Release() {
  runtime_.input().PointerUp(tapPoint_);
}

}  // namespace gemshaft::script
