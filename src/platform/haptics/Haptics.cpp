/*
 * Keeps envelopes that pass their own check by preset number, and stamps play requests with frame
 * and game time.
 */
#include "platform/haptics/Haptics.h"

namespace gemshaft {

std::string Haptics::DefinePreset(int number, HapticEnvelope envelope) {
  std::string problem = envelope.Problem();
  if (problem.empty()) presets_[number] = std::move(envelope);
  return problem;
}

const HapticEnvelope* Haptics::Preset(int number) const {
  auto it = presets_.find(number);
  return it == presets_.end() ? nullptr : &it->second;
}

void Haptics::Play(int presetNumber) {
  if (presetNumber < 0) return;
  // Recorded before the backend is looked at, so last() works without one.
  last_ = HapticRequest{presetNumber, time_.frameCount, time_.time};
  if (backend_ != nullptr) backend_->Play(*last_, Preset(presetNumber));
}

}  // namespace gemshaft
