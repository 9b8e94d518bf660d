// The sound catalogue, next to the sound manager: footsteps by floor, the music loop and the effects the game
// plays by name.
#pragma once

#include <vector>

#include "feedback/Sound.h"
#include "platform/core/Component.h"

namespace gemshaft {

class Sounds : public Component {
 public:
  std::vector<Sound> footStepSoundsOnRock;
  std::vector<Sound> footStepSoundsOnWater;
  Sound backgroundMusic;
  Sound stack;
  Sound buying;
  Sound spending;
  Sound getMoney;

  static void Fields(auto& f) {
    FIELD(footStepSoundsOnRock);
    FIELD(footStepSoundsOnWater);
    FIELD(backgroundMusic);
    FIELD(stack);
    FIELD(buying);
    FIELD(spending);
    FIELD(getMoney);
  }
};

}  // namespace gemshaft
