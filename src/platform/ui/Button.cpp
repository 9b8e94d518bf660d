/*
 * Delivers clicks to listeners that may change the list while they run, and tints the target
 * graphic from the pressed and interactable state.
 */
#include "platform/ui/Button.h"

#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace gemshaft {

void Button::ClickEvent::AddListener(Listener listener) {
  // Growing the list under a running listener would move it while it runs.
  if (depth_ > 0) {
    added_.push_back(std::move(listener));
  } else {
    listeners_.push_back(std::move(listener));
  }
}

void Button::ClickEvent::RemoveAllListeners() {
  // Additions still waiting came before this call, so they go too.
  added_.clear();
  if (depth_ > 0) {
    removeAll_ = true;
  } else {
    listeners_.clear();
  }
}

void Button::ClickEvent::Invoke() {
  ++depth_;
  size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) listeners_[i]();
  // A listener may invoke the event again; only the outermost call applies the held-back changes.
  if (--depth_ > 0) return;
  // Clearing comes before the merge, so removing all and then adding one listener mid-click leaves
  // just that one.
  if (removeAll_) listeners_.clear();
  removeAll_ = false;
  for (Listener& l : added_) listeners_.push_back(std::move(l));
  added_.clear();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::Above(transform()).interactable;
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  if (!IsInteractable()) {
    g->tint = disabledColor;
  } else {
    g->tint = pressed_ ? pressedColor : normalColor;
  }
}

}  // namespace gemshaft
