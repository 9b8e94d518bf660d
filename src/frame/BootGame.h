// The boot screen: fills the first half of the loading bar over `timeout` seconds of real time, then loads the
// first level scene without blocking and fills the second half with the load's progress. Once the level scene
// has replaced the boot scene it reports gameplay-started and removes itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace gemshaft {

class BootGame : public Component {
 public:
  // The frame rate the game asks its host for. What the level gives per frame is meant per sixtieth of a second.
  static constexpr int kFrameRate = 60;

  float timeout = 5.0f;
  Ref<Image> loadingBar;  // a filled image

  static void Fields(auto& f) {
    FIELD(timeout, kNonNegative);
    FIELD(loadingBar);
  }

 protected:
  void Start() override;

 private:
  Routine Boot();
  void Fill(float amount);
};

}  // namespace gemshaft
