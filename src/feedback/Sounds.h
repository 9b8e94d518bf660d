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
    f("footStepSoundsOnRock", &Sounds::footStepSoundsOnRock)("footStepSoundsOnWater", &Sounds::footStepSoundsOnWater)(
        "backgroundMusic", &Sounds::backgroundMusic)("stack", &Sounds::stack)("buying", &Sounds::buying)(
        "spending", &Sounds::spending)("getMoney", &Sounds::getMoney);
  }
};

}  // namespace gemshaft
