// The shape of one haptic preset: breakpoints of amplitude (0..1) at times in seconds from the start, linear in
// between and off outside them. A vibrator host plays it as a waveform; an on-screen host pulses with it.
#pragma once

#include <string>
#include <vector>
#include "platform/core/Declare.h"

namespace gemshaft {

struct HapticEnvelope {
  std::vector<float> times;       // seconds from the start, not decreasing
  std::vector<float> amplitudes;  // one per time, 0..1

  static void Fields(auto& f) {
    FIELD(times, kNonNegative);
    FIELD(amplitudes, kUnit);
  }

  // What is wrong with the envelope, or empty when it is sound.
  std::string Problem() const;
  float Duration() const { return times.empty() ? 0.0f : times.back(); }
  float AmplitudeAt(float seconds) const;
};

}  // namespace gemshaft
