#include "frame/CanvasManager.h"

#include "frame/Vibrations.h"

namespace gemshaft {

void CanvasManager::OpenCanvas(GameObject& canvas) {
  if (isCanvasOpen) return;
  Vibrations::Selection();
  isCanvasOpen = true;
  canvas.SetActive(true);
}

void CanvasManager::CloseCanvas(GameObject& canvas) {
  Vibrations::Selection();
  isCanvasOpen = false;
  canvas.SetActive(false);
}

}  // namespace gemshaft
