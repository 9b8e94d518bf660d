// Keeps the full-screen panels (daily reward, offline reward, upgrades) to one at a time: a panel asked to open
// while another is open stays hidden. The device's back closes the open panel.
#pragma once

#include "frame/Singleton.h"

namespace gemshaft {

class CanvasManager : public Singleton<CanvasManager> {
 public:
  bool isCanvasOpen = false;

  // Ignored while a panel is open.
  void OpenCanvas(GameObject& canvas);
  void CloseCanvas(GameObject& canvas);

 protected:
  void Update() override;

 private:
  Ref<GameObject> openCanvas_;
};

}  // namespace gemshaft
