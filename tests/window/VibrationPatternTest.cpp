#include <gtest/gtest.h>

#include <vector>

#include "gemshaft/HapticPulse.h"

namespace gemshaft {
namespace {

TEST(VibrationPattern, OnWhileTheEnvelopeIsAtLeastHalfItsPeak) {
  struct Case {
    const char* what;
    HapticEnvelope envelope;
    std::vector<int> pattern;
  };
  const Case cases[] = {
      // Envelopes end between the 10 ms samples, so each case counts whole samples.
      {"a flat buzz", {{0, 0.105f}, {0.8f, 0.8f}}, {110}},
      // Weak envelopes still vibrate: the threshold follows the envelope's own peak.
      {"a soft buzz", {{0, 0.055f}, {0.2f, 0.2f}}, {60}},
      {"a rise that starts off", {{0, 0.095f}, {0, 1}}, {0, 50, 50}},
      {"two knocks", {{0, 0.035f, 0.036f, 0.065f, 0.066f, 0.095f}, {1, 1, 0, 0, 1, 1}}, {40, 30, 30}},
      {"silence", {{0, 0.1f}, {0, 0}}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HapticPulse::VibrationPattern(&c.envelope), c.pattern) << c.what;
  }
  EXPECT_EQ(HapticPulse::VibrationPattern(nullptr), std::vector<int>{30}) << "the device's own tap";
}

}  // namespace
}  // namespace gemshaft
