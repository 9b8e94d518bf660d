// Pointer and keyboard input of one runtime. The host reports events (screen pixels, (0, 0) bottom left) as they
// come; they take effect as the next frame begins, so the whole frame sees the same edges and clicks run inside it.
// A press goes to the topmost interactable button, is swallowed by other tap-catching UI, or else goes to the stick.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/InplaceFunction.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/UiRaycaster.h"

namespace gemshaft {

class Button;
class FloatingJoystick;
class Runtime;

enum class KeyCode : uint8_t { W, A, S, D, UpArrow, LeftArrow, DownArrow, RightArrow };

class Input {
 public:
  explicit Input(Runtime& runtime);

  enum class EventKind : uint8_t { Down, Move, Up, KeyDown, KeyUp, Back };
  struct Event {
    EventKind kind;
    int id;
    Vector2 position;
    KeyCode key;
  };

  // Host side.
  void PointerDown(Vector2 position, int pointerId = 0);
  void PointerMove(Vector2 position, int pointerId = 0);
  void PointerUp(Vector2 position, int pointerId = 0);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // The device's "back" (Escape on a desktop). A back still requested after its frame went unanswered: the host
  // quits then.
  void BackPressed();

  // Called by the runtime as a frame begins: the events reported since the last frame take effect.
  void BeginFrame();
  // Told each event as it takes effect, whoever reported it (a recording of what the player did).
  void SetObserver(InplaceFunction<void(const Event&)> observer) { observer_ = std::move(observer); }

  // Game side. Touches count as mouse button 0; the first finger down is the primary pointer.
  bool GetMouseButton(int button) const { return button == 0 && primary_ >= 0; }
  bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
  Vector2 mousePosition() const { return mousePosition_; }
  int touchCount() const;
  // With multi-touch off, fingers beyond the first are ignored until every finger is up.
  bool multiTouchEnabled = true;
  bool GetKey(KeyCode key) const { return keys_[static_cast<size_t>(key)]; }
  // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows): -1, 0 or 1; any other name 0.
  float GetAxis(std::string_view axis) const;
  // "Back" was pressed for this frame and nothing has answered it yet; AnswerBack() takes it (closing a panel).
  bool BackRequested() const { return backThisFrame_ && !backAnswered_; }
  void AnswerBack() { backAnswered_ = true; }

  // The floating joystick registers itself while enabled.
  void SetJoystick(FloatingJoystick* joystick);
  FloatingJoystick* joystick() const;

 private:
  struct Pointer {
    bool down = false;
    int id = 0;
    Vector2 position{0.0f};
    Ref<Button> button;     // the button this press went to
    bool joystick = false;  // the press went to the joystick
  };
  static constexpr size_t kMaxPointers = 10;

  void Apply(const Event& e);
  void Press(Vector2 position, int id);
  void Move(Vector2 position, int id);
  void Release(Vector2 position, int id);
  Pointer* Find(int id);
  bool IsPrimary(const Pointer* p) const;

  Runtime& runtime_;
  UiRaycaster raycaster_;
  std::vector<Event> pending_;
  std::array<Pointer, kMaxPointers> pointers_;
  std::array<bool, 8> keys_{};
  int primary_ = -1;  // slot of the primary pointer while it is down
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool backThisFrame_ = false;
  bool backAnswered_ = false;
  Vector2 mousePosition_{0.0f};
  Ref<FloatingJoystick> joystick_;
  InplaceFunction<void(const Event&)> observer_;
};

}  // namespace gemshaft
