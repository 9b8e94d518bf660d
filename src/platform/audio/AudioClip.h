// A sound clip: a shared asset of kind "clip" that sources play. Its length is what the game's timing sees; the
// samples are optional, for a host that mixes them itself (a host may also find the clip by name on disk).
#pragma once

#include <string>
#include <vector>
#include "platform/core/Declare.h"

namespace gemshaft {

struct AudioClip {
  static constexpr const char* kAssetKind = "clip";

  std::string name;
  float length = 0;            // seconds of game time a non-looping play lasts
  std::vector<float> samples;  // mono, -1..1
  int sampleRate = 0;          // samples per second; 0 with no samples
  std::string synth;           // the recipe a host without samples synthesizes the sound from

  static void Fields(auto& f) {
    FIELD(name);
    FIELD(length, kNonNegative);
    FIELD(samples, Between(-1, 1));
    FIELD(sampleRate, Between(0, 384000));
    FIELD(synth);
  }
};

}  // namespace gemshaft
