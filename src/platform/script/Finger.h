// The one finger that plays the game from outside, for the play-scripts and the autoplay player alike: it holds
// the floating joystick low on the screen where no button catches it, steers the player toward a point of the
// world as the camera turns the stick, and taps buttons where the player sees them.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UiRaycaster.h"

namespace gemshaft {

class Button;
class GameObject;
class Runtime;

namespace script {

class Finger {
 public:
  explicit Finger(Runtime& runtime) : runtime_(runtime) {}

  // Presses the stick down (the first time) and pushes it to `axes`. False when there is no joystick or no free
  // place on the screen to press.
  bool Hold(Vector2 axes);
  // Lets go of the stick, if held.
  void Lift();
  bool holding() const { return stickHeld_; }

  // Unit stick axes that walk a player at `from` toward `to` on the floor: the game turns the stick by the
  // camera's heading, so the wanted direction is turned back by it. Zero when the two points coincide.
  Vector2 AxesToward(Vector3 from, Vector3 to) const;

  // Presses the button on `target` at the centre of its rectangle as last laid out, letting go of the stick first.
  // Empty when pressed; else why the press would not reach it (no button, not interactable, something over it).
  std::string Press(GameObject& target);
  // Lifts the finger of a press, completing the tap (a frame after Press).
  void Release();

 private:
  Runtime& runtime_;
  UiRaycaster raycaster_;  // kept, so a press finds its free spot without allocating
  bool stickHeld_ = false;
  Vector2 stickAnchor_{0.0f};
  Vector2 tapPoint_{0.0f};
};

}  // namespace script
}  // namespace gemshaft
