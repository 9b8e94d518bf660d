/*
 * Checks a haptic shape and samples it by finding the two breakpoints around the asked time.
 * Sampling counts on the check having passed, since it indexes both lists together and expects
 * times in order.
 */
#include "platform/haptics/HapticEnvelope.h"

#include <cmath>

namespace gemshaft {

std::string HapticEnvelope::Problem() const {
  if (times.size() != amplitudes.size()) {
    return "has " + std::to_string(times.size()) + " times but " + std::to_string(amplitudes.size()) + " amplitudes";
  }
  if (times.empty()) return "has no breakpoints";
  for (size_t i = 0; i < times.size(); ++i) {
    if (!std::isfinite(times[i]) || times[i] < 0) return "time " + std::to_string(i) + " is not a time from the start";
    if (i > 0 && times[i] < times[i - 1]) return "time " + std::to_string(i) + " comes before the one ahead of it";
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(amplitudes[i] >= 0 && amplitudes[i] <= 1)) return "amplitude " + std::to_string(i) + " is outside 0..1";
  }
  return {};
}

float HapticEnvelope::AmplitudeAt(float seconds) const {
  if (times.empty() || seconds < times.front() || seconds > times.back()) return 0;
  size_t i = 1;
  while (i < times.size() && times[i] < seconds) ++i;
  if (i == times.size()) return amplitudes.back();  // a single breakpoint
  float span = times[i] - times[i - 1];
  // Happens when the first two times are equal and asked for exactly; dividing would give 0/0.
  if (span <= 0) return amplitudes[i];
  float u = (seconds - times[i - 1]) / span;
  return amplitudes[i - 1] + (amplitudes[i] - amplitudes[i - 1]) * u;
}

}  // namespace gemshaft
