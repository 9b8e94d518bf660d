// The two camera rigs that follow the player: one over the workshop floor, one down the mine shaft. Exactly one is
// active; the stair switches between them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class IdleCharacterCameraChanging final : public Component {
 public:
  Ref<GameObject> topCamera;
  Ref<GameObject> mineCamera;
  static void Fields(auto& f) {
    FIELD(topCamera);
    FIELD(mineCamera);
  }

  void OpenMineCamera() { Switch(mineCamera, topCamera); }
  void OpenTopCamera() { Switch(topCamera, mineCamera); }

 private:
  static void Switch(const Ref<GameObject>& on, const Ref<GameObject>& off) {
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
  }
};

}  // namespace gemshaft
