// Haptic presets: the amplitude envelopes a host plays, malformed envelopes refused, and every request reaching
// the backend with its frame and time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"

namespace gemshaft {
namespace {

// A purchase's shape: a small tick, a pause, then a stronger swell.
const HapticEnvelope kBuy{{0, 0.04f, 0.08f, 0.2f}, {0, 0.157f, 0, 0.75f}};

TEST(HapticEnvelopeTest, AmplitudeIsLinearBetweenBreakpointsAndOffOutsideThem) {
  struct Case {
    float seconds;
    float amplitude;
  };
  const Case cases[] = {{-0.01f, 0}, {0, 0},          {0.02f, 0.0785f}, {0.04f, 0.157f},
                        {0.08f, 0},  {0.14f, 0.375f}, {0.2f, 0.75f},    {0.21f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(kBuy.AmplitudeAt(c.seconds), c.amplitude, 1e-5) << "at " << c.seconds;
  EXPECT_FLOAT_EQ(kBuy.Duration(), 0.2f);

  // A step (two breakpoints at one time) jumps; a single breakpoint is a pulse of no length.
  const HapticEnvelope step{{0, 0.1f, 0.1f, 0.2f}, {1, 1, 0.2f, 0.2f}};
  EXPECT_FLOAT_EQ(step.AmplitudeAt(0.05f), 1);
  EXPECT_FLOAT_EQ(step.AmplitudeAt(0.15f), 0.2f);
  const HapticEnvelope pulse{{0}, {0.5f}};
  EXPECT_FLOAT_EQ(pulse.AmplitudeAt(0), 0.5f);
  EXPECT_FLOAT_EQ(pulse.AmplitudeAt(0.01f), 0);
}

TEST(HapticsTest, MalformedEnvelopeIsRefusedAndTheEarlierShapeKept) {
  Runtime runtime;
  Haptics& haptics = runtime.haptics();
  ASSERT_EQ(haptics.DefinePreset(10, kBuy), "");
  const HapticEnvelope bad[] = {
      {{0, 0.1f}, {1}},                   // a time without an amplitude
      {{}, {}},                           // nothing to play
      {{0, 0.2f, 0.1f}, {1, 1, 1}},       // time runs backwards
      {{-0.1f, 0.1f}, {1, 1}},            // before the start
      {{0, 0.1f}, {0.5f, 1.5f}},          // too strong
      {{0, 0.1f}, {0.5f, -0.1f}},         // below off
      {{0, 0.1f}, {0.5f, std::nanf("")}}  // not a number
  };
  for (const HapticEnvelope& envelope : bad) {
    EXPECT_NE(haptics.DefinePreset(10, envelope), "");
    ASSERT_NE(haptics.Preset(10), nullptr);
    EXPECT_EQ(haptics.Preset(10)->times, kBuy.times);
  }
}

TEST(HapticsTest, EveryRequestReachesTheBackendWithFrameAndTime) {
  Runtime runtime;
  auto recording = std::make_unique<RecordingHaptics>();
  RecordingHaptics& log = *recording;
  runtime.haptics().SetBackend(std::move(recording));
  ASSERT_EQ(runtime.haptics().DefinePreset(10, kBuy), "");
  EXPECT_FALSE(runtime.haptics().last().has_value());

  runtime.Tick(0.125);
  runtime.haptics().Play(10);
  runtime.Tick(0.125);
  runtime.haptics().Play(3);   // a device preset the game leaves to the host
  runtime.haptics().Play(-1);  // "no haptic"

  const std::vector<HapticRequest> expected{{10, 1, 0.125}, {3, 2, 0.25}};
  EXPECT_EQ(log.requests, expected);
  ASSERT_TRUE(runtime.haptics().last().has_value());
  EXPECT_EQ(*runtime.haptics().last(), expected.back());
}

// The backend sees the envelope of a defined preset and none for the others.
TEST(HapticsTest, BackendGetsThePresetsEnvelope) {
  class ShapeProbe final : public HapticBackend {
   public:
    void Play(const HapticRequest&, const HapticEnvelope* envelope) override { shapes.push_back(envelope); }
    std::vector<const HapticEnvelope*> shapes;
  };
  Runtime runtime;
  auto probe = std::make_unique<ShapeProbe>();
  ShapeProbe& seen = *probe;
  runtime.haptics().SetBackend(std::move(probe));
  ASSERT_EQ(runtime.haptics().DefinePreset(9, {{0, 0.06f}, {1, 1}}), "");
  runtime.haptics().Play(9);
  runtime.haptics().Play(0);
  ASSERT_EQ(seen.shapes.size(), 2u);
  ASSERT_NE(seen.shapes[0], nullptr);
  EXPECT_FLOAT_EQ(seen.shapes[0]->Duration(), 0.06f);
  EXPECT_EQ(seen.shapes[1], nullptr);
}

}  // namespace
}  // namespace gemshaft
