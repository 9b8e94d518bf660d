#include "gemshaft/HapticPulse.h"

#include <algorithm>
#include <cstdio>

#include "gemshaft/TextRenderer.h"
#include "gemshaft/UiBatch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gemshaft {
namespace {

constexpr int kDeviceTapMs = 30;
constexpr float kStepSeconds = 0.01f;

#ifdef __EMSCRIPTEN__
// The browser's vibrator: only on a touch screen, as desktop browsers accept the call and stay still. True when
// it vibrates.
// clang-format off
EM_JS(int, BrowserVibrate, (const int* pattern, int count), {
  if (!navigator.vibrate || !(navigator.maxTouchPoints > 0)) return 0;
  var times = Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count));
  try {
    return navigator.vibrate(times) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
#endif

}  // namespace

std::vector<int> HapticPulse::VibrationPattern(const HapticEnvelope* envelope) {
  if (envelope == nullptr) return {kDeviceTapMs};
  float peak = 0;
  for (float a : envelope->amplitudes) peak = std::max(peak, a);
  std::vector<int> pattern;
  if (peak <= 0) return pattern;
  bool on = true;  // the pattern's first entry is an "on" time, maybe of zero
  int run = 0;
  for (int step = 0; static_cast<float>(step) * kStepSeconds < envelope->Duration(); ++step) {
    bool wanted = envelope->AmplitudeAt(static_cast<float>(step) * kStepSeconds) >= 0.5f * peak;
    if (wanted != on) {
      pattern.push_back(run);
      run = 0;
      on = wanted;
    }
    run += static_cast<int>(kStepSeconds * 1000);
  }
  if (on) pattern.push_back(run);
  return pattern;
}

void HapticPulse::Play(const HapticRequest& request, const HapticEnvelope* envelope) {
#ifdef __EMSCRIPTEN__
  std::vector<int> pattern = VibrationPattern(envelope);
  if (!pattern.empty() && BrowserVibrate(pattern.data(), static_cast<int>(pattern.size())) != 0) return;
#endif
  start_ = now_;
  preset_ = request.preset;
  shaped_ = envelope != nullptr;
  if (shaped_) envelope_ = *envelope;
  duration_ = std::max(kMinimumShow, shaped_ ? envelope_.Duration() : 0.0f);
}

void HapticPulse::Draw(UiBatch& batch, TextRenderer& text, double now, int width, float pixelRatio) const {
  if (start_ < 0) return;
  float age = static_cast<float>(now - start_);
  if (age < 0 || age > duration_) return;
  // Follow the envelope's strength while it lasts, then fade out over the rest of the showing time.
  float strength = shaped_ && age <= envelope_.Duration() ? envelope_.AmplitudeAt(age) : 1.0f - age / duration_;
  strength = std::clamp(strength, 0.15f, 1.0f);
  float r = (18 + 14 * age / duration_) * pixelRatio;
  // The bottom right corner, clear of every control: the top right holds the level and the settings button, the
  // middle of the bottom the gesture hints, the bottom left the debug overlay; the ring and its number stay
  // above the strip a phone keeps for its home bar.
  float cx = static_cast<float>(width) - 40 * pixelRatio, cy = 92 * pixelRatio;
  Color ring{1.0f, 0.55f, 0.25f, 0.9f * strength};
  batch.Ring(cx, cy, r, 5 * pixelRatio, ring);
  batch.Rect(cx - 8 * pixelRatio, cy - 8 * pixelRatio, 16 * pixelRatio, 16 * pixelRatio, ring, 8 * pixelRatio);
  char label[16];
  std::snprintf(label, sizeof label, "%d", preset_);
  text.Draw(batch, label, cx - 40 * pixelRatio, cy - r - 20 * pixelRatio, 80 * pixelRatio, 16 * pixelRatio,
            13 * pixelRatio, 0.5f, 0.5f, true, Color(0.45f, 0.2f, 0.05f, strength));
}

}  // namespace gemshaft
