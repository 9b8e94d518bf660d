// Keeps every sound request in order (with its frame), so tests can check what the game asked to hear.
#pragma once

#include <vector>

#include "platform/audio/Audio.h"

namespace gemshaft {

class RecordingAudio final : public AudioBackend {
 public:
  void Requested(const AudioRequest& request) override { requests.push_back(request); }
  std::vector<AudioRequest> requests;
};

}  // namespace gemshaft
