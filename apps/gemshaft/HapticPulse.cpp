#include "gemshaft/HapticPulse.h"

#include <algorithm>
#include <cstdio>

#include "gemshaft/TextRenderer.h"
#include "gemshaft/UiBatch.h"

namespace gemshaft {

void HapticPulse::Play(const HapticRequest& request, const HapticEnvelope* envelope) {
  start_ = now_;
  preset_ = request.preset;
  shaped_ = envelope != nullptr;
  if (shaped_) envelope_ = *envelope;
  duration_ = std::max(kMinimumShow, shaped_ ? envelope_.Duration() : 0.0f);
}

void HapticPulse::Draw(UiBatch& batch, TextRenderer& text, double now, int width, int height, float pixelRatio) const {
  if (start_ < 0) return;
  float age = static_cast<float>(now - start_);
  if (age < 0 || age > duration_) return;
  // Follow the envelope's strength while it lasts, then fade out over the rest of the showing time.
  float strength = shaped_ && age <= envelope_.Duration() ? envelope_.AmplitudeAt(age) : 1.0f - age / duration_;
  strength = std::clamp(strength, 0.15f, 1.0f);
  float r = (18 + 14 * age / duration_) * pixelRatio;
  float cx = static_cast<float>(width) - 40 * pixelRatio, cy = static_cast<float>(height) - 120 * pixelRatio;
  Color ring{1.0f, 0.55f, 0.25f, 0.9f * strength};
  batch.Ring(cx, cy, r, 5 * pixelRatio, ring);
  batch.Rect(cx - 8 * pixelRatio, cy - 8 * pixelRatio, 16 * pixelRatio, 16 * pixelRatio, ring, 8 * pixelRatio);
  char label[16];
  std::snprintf(label, sizeof label, "%d", preset_);
  text.Draw(batch, label, cx - 40 * pixelRatio, cy - r - 20 * pixelRatio, 80 * pixelRatio, 16 * pixelRatio,
            13 * pixelRatio, 0.5f, 0.5f, true, Color(0.45f, 0.2f, 0.05f, strength));
}

}  // namespace gemshaft
