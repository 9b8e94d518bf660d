/*
 * Queues what the host reports and replays it in order at BeginFrame, where presses, moves and
 * releases update a fixed set of pointer slots. A press claims a free slot and is routed once, by
 * raycast, to a button or the joystick; later moves and the release of that id follow the slot,
 * not what lies under the finger. The mouse-style queries read the primary slot and the edge
 * flags, which hold until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include "platform/input/FloatingJoystick.h"
#include "platform/ui/Button.h"

namespace gemshaft {

Input::Input(Runtime& runtime) : runtime_(runtime) {
  pending_.reserve(64);
}

void Input::PointerDown(Vector2 position, int pointerId) {
  // The key is a filler: Apply does not read it for pointer events.
  pending_.push_back({EventKind::Down, pointerId, position, KeyCode::W});
}
void Input::PointerMove(Vector2 position, int pointerId) {
  pending_.push_back({EventKind::Move, pointerId, position, KeyCode::W});
}
void Input::PointerUp(Vector2 position, int pointerId) {
  pending_.push_back({EventKind::Up, pointerId, position, KeyCode::W});
}
void Input::KeyDown(KeyCode key) {
  pending_.push_back({EventKind::KeyDown, 0, Vector2(0.0f), key});
}
void Input::KeyUp(KeyCode key) {
  pending_.push_back({EventKind::KeyUp, 0, Vector2(0.0f), key});
}

void Input::BackPressed() {
  pending_.push_back({EventKind::Back, 0, Vector2(0.0f), KeyCode::W});
}

void Input::BeginFrame() {
  // A tap whose down and up arrive before the same frame sets both edge flags below, while
  // GetMouseButton reads false for it.
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  backThisFrame_ = false;
  backAnswered_ = false;
  // A click listener may report more input (a scripted host does); that waits for the next frame.
  size_t count = pending_.size();
  for (size_t i = 0; i < count; ++i) {
    Event e = pending_[i];  // a copy: the list may grow meanwhile
    if (observer_) observer_(e);
    Apply(e);
  }
  // Removes just the events handled above; those added meanwhile move to the front for the next
  // frame.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Input::Apply(const Event& e) {
  switch (e.kind) {
    case EventKind::Down:
      Press(e.position, e.id);
      break;
    case EventKind::Move:
      Move(e.position, e.id);
      break;
    case EventKind::Up:
      Release(e.position, e.id);
      break;
    case EventKind::KeyDown:
      keys_[static_cast<size_t>(e.key)] = true;
      break;
    case EventKind::KeyUp:
      keys_[static_cast<size_t>(e.key)] = false;
      break;
    case EventKind::Back:
      backThisFrame_ = true;
      break;
  }
}

// Checks `down` as well as the id, because a released slot keeps its old id until it is reused.
Input::Pointer* Input::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.down && p.id == id) return &p;
  }
  return nullptr;
}

bool Input::IsPrimary(const Pointer* p) const {
  return primary_ >= 0 && p == &pointers_[static_cast<size_t>(primary_)];
}

int Input::touchCount() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.down ? 1 : 0;
  return n;
}

void Input::Press(Vector2 position, int id) {
  if (Find(id) != nullptr) return;  // a repeated press of a held pointer
  if (!multiTouchEnabled && primary_ >= 0) return;
  Pointer* slot = nullptr;
  for (Pointer& p : pointers_) {
    if (!p.down) {
      slot = &p;
      break;
    }
  }
  // With all slots taken the press is dropped, and its later moves and release find no slot and do
  // nothing.
  if (slot == nullptr) return;
  *slot = Pointer{true, id, position, nullptr, false};
  if (primary_ < 0) {
    primary_ = static_cast<int>(slot - pointers_.data());
    pressedThisFrame_ = true;
    mousePosition_ = position;
  }
  UiRaycaster::Hit hit = raycaster_.Raycast(runtime_, position);
  if (hit.button != nullptr) {
    slot->button = hit.button;
    hit.button->SetPressed(true);
  } else if (FloatingJoystick* stick = joystick_.get(); !hit.blocked && stick != nullptr) {
    // The stick declines when hidden or already held, so a second finger gets false here and
    // cannot drag it or let it go.
    slot->joystick = stick->PointerDown(position);
  }
}

void Input::Move(Vector2 position, int id) {
  Pointer* p = Find(id);
  if (p == nullptr) {
    if (primary_ < 0 && id == 0) mousePosition_ = position;  // a mouse hovering
    return;
  }
  p->position = position;
  if (IsPrimary(p)) mousePosition_ = position;
  if (FloatingJoystick* stick = joystick_.get(); p->joystick && stick != nullptr) stick->Drag(position);
}

void Input::Release(Vector2 position, int id) {
  Pointer* p = Find(id);
  if (p == nullptr) return;
  p->position = position;
  p->down = false;
  if (IsPrimary(p)) {
    // A finger still down is not promoted; the next new press becomes the primary pointer.
    primary_ = -1;
    releasedThisFrame_ = true;
    mousePosition_ = position;
  }
  if (FloatingJoystick* stick = joystick_.get(); p->joystick && stick != nullptr) stick->PointerUp();
  if (Button* button = p->button.get()) {
    button->SetPressed(false);
    p->button.reset();
    // A click needs the release to land on the button that took the press, so sliding off cancels
    // it. The slot is already cleared when the listeners run.
    if (raycaster_.Raycast(runtime_, position).button == button) button->onClick.Invoke();
  }
}

void Input::SetJoystick(FloatingJoystick* joystick) {
  joystick_ = joystick;
}

FloatingJoystick* Input::joystick() const {
  return joystick_.get();
}

float Input::GetAxis(std::string_view axis) const {
  // Two keys for one direction do not add up, and opposite ones cancel: D with the right arrow
  // gives 1, D with A gives 1 - 1 = 0.
  auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  if (axis == "Horizontal") return held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow);
  if (axis == "Vertical") return held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow);
  return 0.0f;
}

}  // namespace gemshaft
