// Finds what a screen point lands on among the screen canvases, topmost first: higher sorting order over lower, a
// later sibling over an earlier one, children over their parent. Taps go through subtrees whose canvas groups do
// not block raycasts and through buttons that are not interactable; any other tap-catching graphic stops them.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace gemshaft {

class Button;
class Canvas;
class GameObject;
class Runtime;
class Transform;

class UiRaycaster {
 public:
  struct Hit {
    bool blocked = false;          // the point landed on the UI
    Button* button = nullptr;      // the interactable button it landed on, if any
    GameObject* caught = nullptr;  // the object that took it (the button's own or a picture above one)
  };

  UiRaycaster() { canvases_.reserve(kCanvasRoom); }

  // Against the rectangles of the last layout (the frame's own step): what the player last saw.
  Hit Raycast(Runtime& runtime, Vector2 pixel);

 private:
  static bool Visit(Transform& t, Vector2 pixel, Hit& hit);

  static constexpr size_t kCanvasRoom = 64;  // more canvases than a level shows at once: a tap never grows the list
  std::vector<Canvas*> canvases_;
};

}  // namespace gemshaft
