#include "frame/CanvasManager.h"

#include "frame/Vibrations.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

void CanvasManager::OpenCanvas(GameObject& canvas) {
  if (isCanvasOpen) return;
  Vibrations::Selection();
  isCanvasOpen = true;
  openCanvas_ = canvas;
  canvas.SetActive(true);
}

void CanvasManager::CloseCanvas(GameObject& canvas) {
  Vibrations::Selection();
  isCanvasOpen = false;
  openCanvas_.reset();
  canvas.SetActive(false);
}

void CanvasManager::Update() {
  Input& input = runtime().input();
  if (!isCanvasOpen || !openCanvas_ || !input.BackRequested()) return;
  input.AnswerBack();
  CloseCanvas(*openCanvas_);
}

}  // namespace gemshaft
