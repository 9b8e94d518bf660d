// The runtime's haptics front: the game plays presets by number; a preset may carry an amplitude envelope (the
// game's own presets do), otherwise the host plays its device's preset of that number. The backend is the host's
// vibrator or on-screen pulse; the last request stays readable for a debug overlay.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/haptics/HapticEnvelope.h"
#include "platform/time/Time.h"

namespace gemshaft {

struct HapticRequest {
  int preset;
  uint64_t frame;
  double time;  // game time
  bool operator==(const HapticRequest&) const = default;
};

class HapticBackend {
 public:
  virtual ~HapticBackend() = default;
  // `envelope` is null for a preset the game did not define.
  virtual void Play(const HapticRequest& request, const HapticEnvelope* envelope) = 0;
};

class Haptics {
 public:
  explicit Haptics(const Time& time) : time_(time) {}

  // Gives `number` the shape `envelope`, replacing any earlier one. A malformed envelope is refused (nothing
  // changes) and the reason returned; empty means defined.
  std::string DefinePreset(int number, HapticEnvelope envelope);
  const HapticEnvelope* Preset(int number) const;

  // Negative numbers are "no haptic" and play nothing.
  void Play(int presetNumber);
  const std::optional<HapticRequest>& last() const { return last_; }

  void SetBackend(std::unique_ptr<HapticBackend> backend) { backend_ = std::move(backend); }
  HapticBackend* backend() const { return backend_.get(); }

 private:
  const Time& time_;
  std::map<int, HapticEnvelope> presets_;
  std::unique_ptr<HapticBackend> backend_;
  std::optional<HapticRequest> last_;
};

}  // namespace gemshaft
