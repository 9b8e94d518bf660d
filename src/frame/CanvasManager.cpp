#include "frame/CanvasManager.h"

#include <algorithm>

#include "frame/Vibrations.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace gemshaft {

void CanvasManager::Show(GameObject& canvas) {
  Vibrations::Selection();
  isCanvasOpen = true;
  openCanvas_ = canvas;
  canvas.SetActive(true);
}

void CanvasManager::OpenCanvas(GameObject& canvas) {
  if (!isCanvasOpen || !openCanvas_) {
    Show(canvas);
    return;
  }
  // Two rewards due at one start must both be seen: the second waits for the first to close.
  if (openCanvas_.get() == &canvas) return;
  for (const Ref<GameObject>& w : waiting_) {
    if (w.get() == &canvas) return;
  }
  waiting_.emplace_back(canvas);
}

void CanvasManager::CloseCanvas(GameObject& canvas) {
  if (openCanvas_.get() != &canvas) {
    // Closing a panel that never opened must not clear the flag, or two panels could then show at once.
    std::erase_if(waiting_, [&](const Ref<GameObject>& w) { return !w || w.get() == &canvas; });
    return;
  }
  Vibrations::Selection();
  isCanvasOpen = false;
  openCanvas_.reset();
  canvas.SetActive(false);
  while (!waiting_.empty()) {
    Ref<GameObject> next = waiting_.front();
    waiting_.erase(waiting_.begin());
    if (next) {
      Show(*next);
      break;
    }
  }
}

void CanvasManager::Update() {
  Input& input = runtime().input();
  if (!isCanvasOpen || !openCanvas_ || !input.BackRequested()) return;
  input.AnswerBack();
  CloseCanvas(*openCanvas_);
}

}  // namespace gemshaft
