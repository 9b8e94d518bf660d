// The window's haptics: in a phone's browser the vibrator, where the browser has one; elsewhere each preset that
// plays shows as a brief pulse on screen (a ring that swells and fades in the bottom right corner, with the preset's
// number), so a player and a screenshot can see it.
#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

namespace gemshaft {

class TextRenderer;
class UiBatch;

class HapticPulse final : public HapticBackend {
 public:
  void Play(const HapticRequest& request, const HapticEnvelope* envelope) override;

  // Adds the pulse, if one is showing at `now` (seconds of the host's clock), to the 2D layer of a screen `width`
  // pixels wide.
  void Draw(UiBatch& batch, TextRenderer& text, double now, int width, float pixelRatio) const;
  // The host's clock, read when a preset plays.
  void SetNow(double now) { now_ = now; }

  // A vibrator's on and off times in milliseconds, on first (the form browsers take): on while the envelope is at
  // least half its peak. A preset without an envelope is the device's own short tap.
  static std::vector<int> VibrationPattern(const HapticEnvelope* envelope);

 private:
  static constexpr float kMinimumShow = 0.35f;  // seconds; short envelopes would flash by unseen

  double now_ = 0;
  double start_ = -1;
  float duration_ = 0;
  int preset_ = 0;
  HapticEnvelope envelope_;
  bool shaped_ = false;
};

}  // namespace gemshaft
