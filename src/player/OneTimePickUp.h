// A loose money pick-up the level lays out: it pays once for good. Its collection is saved under its name, and a
// launch that finds it saved takes it away before anyone sees it, so relaunching the game pays nothing.
#pragma once

#include "platform/core/Component.h"

namespace gemshaft {

class OneTimePickUp final : public Component {
 public:
  // The player has collected it: saved, so it is gone from every later launch.
  void Collected();

 protected:
  void Awake() override;
};

}  // namespace gemshaft
