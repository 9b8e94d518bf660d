// Keeps the full-screen panels (daily reward, offline reward, upgrades) to one at a time: a panel asked to open
// while another is open waits its turn and opens when that one closes. The device's back closes the open panel.
#pragma once

#include <vector>

#include "frame/Singleton.h"

namespace gemshaft {

class CanvasManager : public Singleton<CanvasManager> {
 public:
  bool isCanvasOpen = false;
  static void StateFields(auto& f) { FIELD(isCanvasOpen); }

  // Shows the panel, or queues it behind the open one.
  void OpenCanvas(GameObject& canvas);
  // Hides the open panel and opens the next one waiting; a panel that is not open is only taken off the queue.
  void CloseCanvas(GameObject& canvas);

 protected:
  void Update() override;

 private:
  void Show(GameObject& canvas);

  Ref<GameObject> openCanvas_;
  std::vector<Ref<GameObject>> waiting_;
};

}  // namespace gemshaft
