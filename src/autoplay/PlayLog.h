// What one autoplay run measured, for the level designer: the moments that pace the game, money and depth over
// time, money earned per minute by where it came from, how the time went, and the level values behind it all.
// It reads and writes itself as JSON, so two runs of two versions of the level data can be compared.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/level/LoadContext.h"

namespace gemshaft::autoplay {

struct PlayLog {
  struct Milestone {
    double time = 0;   // game seconds after the start tap
    std::string kind;  // "first dig", "purchase", "upgrade", ...
    std::string what;  // the thing it names ("FactoryArea", "RingCounter", "band 2"), empty when none
    float money = 0;   // the balance just after
    int depth = 0;
    // The key two runs are matched on: the kind and the thing, numbered when they repeat.
    std::string key;
  };
  struct Sample {
    double time = 0;
    float money = 0;
    int depth = 0;
  };

  static constexpr const char* kSources[] = {"customers", "truck", "loose money", "rewards"};
  static constexpr const char* kActivities[] = {"idle", "walking", "digging", "waiting"};
  static constexpr double kSampleSeconds = 10;

  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  std::map<std::string, std::vector<float>> earnedPerMinute;  // source -> money earned in each minute of play
  std::map<std::string, double> activitySeconds;
  std::map<std::string, double> levelValues;  // "FactoryArea.cost", "JewelleryMachine.processTime", ...
  double playedSeconds = 0;                   // from the start tap to the end
  double simulatedSeconds = 0;                // the whole run, boot included
  double realSeconds = 0;
  std::string outcome;  // "finished", "out of time" or the stuck message

  // Adds a milestone numbered after earlier ones of the same kind and thing.
  void Add(Milestone m);
  void Earn(const std::string& source, double time, float amount);
  const Milestone* Find(const std::string& key) const;
  // Money earned in all by each source.
  std::map<std::string, float> EarnedBySource() const;

  Json ToJson() const;
  // Reads a report written by ToJson; on a malformed one returns nothing and says why.
  static std::optional<PlayLog> FromJson(const Json& json, std::string& error);
};

}  // namespace gemshaft::autoplay
