// The analytics facility: named events with an optional whole number, handed to a backend.
// The game reports level events through it; the simulator prints them, tests record them.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemshaft {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Report(std::string_view event, std::optional<int> value = std::nullopt) = 0;
};

// Drops every event (a runtime without a backend).
class NullAnalytics final : public Analytics {
 public:
  void Report(std::string_view, std::optional<int>) override {}
};

// Keeps every event in order, for tests.
class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    std::optional<int> value;
    bool operator==(const Event&) const = default;
  };
  void Report(std::string_view event, std::optional<int> value) override {
    events.push_back({std::string(event), value});
  }
  std::vector<Event> events;
};

// Writes one JSON object a line: {"t":12.35,"event":"level-started","value":1}; `t` comes from `now`.
class JsonLinesAnalytics final : public Analytics {
 public:
  JsonLinesAnalytics(std::FILE* out, std::function<double()> now) : out_(out), now_(std::move(now)) {}
  void Report(std::string_view event, std::optional<int> value) override;

 private:
  std::FILE* out_;
  std::function<double()> now_;
};

}  // namespace gemshaft
