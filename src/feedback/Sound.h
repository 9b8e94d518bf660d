// One sound of the catalogue: a clip and the volume it plays at.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Declare.h"
#include "platform/level/Fields.h"

namespace gemshaft {

struct Sound {
  Asset<AudioClip> clip;
  float volume = 1.0f;  // 0..1

  static void Fields(auto& f) {
    FIELD(clip);
    FIELD(volume, kUnit);
  }
};

}  // namespace gemshaft
