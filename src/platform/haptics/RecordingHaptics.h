// Keeps every haptic request in order (preset, frame, time), so tests can check what the player would feel.
#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

namespace gemshaft {

class RecordingHaptics final : public HapticBackend {
 public:
  void Play(const HapticRequest& request, const HapticEnvelope*) override { requests.push_back(request); }
  std::vector<HapticRequest> requests;
};

}  // namespace gemshaft
