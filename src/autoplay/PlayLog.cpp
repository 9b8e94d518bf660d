/*
 * Gathers the milestones and earnings of one run and converts the whole log to and from JSON. Add
 * gives each milestone the key that Find later looks up, so new milestones should go through it
 * and not straight into the vector. FromJson restores keys as they were stored and does not number
 * them again.
 */
#include "autoplay/PlayLog.h"

#include <cmath>

namespace gemshaft::autoplay {

// Overwrites any key already set. Three upgrades of the same thing get "upgrade X", "upgrade X #2"
// and "upgrade X #3", so the order of the calls decides the numbers.
void PlayLog::Add(Milestone m) {
  std::string base = m.what.empty() ? m.kind : m.kind + " " + m.what;
  int same = 0;
  for (const Milestone& earlier : milestones) {
    if (earlier.kind == m.kind && earlier.what == m.what) ++same;
  }
  m.key = same == 0 ? base : base + " #" + std::to_string(same + 1);
  milestones.push_back(std::move(m));
}

void PlayLog::Earn(const std::string& source, double time, float amount) {
  std::vector<float>& minutes = earnedPerMinute[source];
  // 125 seconds falls in index 2, the third minute. Times at or below zero go to the first minute,
  // since a negative value must not be cast to size_t.
  size_t minute = time <= 0 ? 0 : static_cast<size_t>(time / 60.0);
  // Skipped minutes are filled with zero. A source's list ends at its last minute with an entry,
  // so lists can differ in length.
  if (minutes.size() <= minute) minutes.resize(minute + 1, 0.0f);
  minutes[minute] += amount;
}

// The pointer leads into `milestones`, so adding another milestone may invalidate it.
const PlayLog::Milestone* PlayLog::Find(const std::string& key) const {
  for (const Milestone& m : milestones) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

std::map<std::string, float> PlayLog::EarnedBySource() const {
  std::map<std::string, float> total;
  for (const auto& [source, minutes] : earnedPerMinute) {
    for (float f : minutes) total[source] += f;
  }
  return total;
}

Json PlayLog::ToJson() const {
  Json out = Json::object();
  out["outcome"] = outcome;
  out["playedSeconds"] = playedSeconds;
  out["simulatedSeconds"] = simulatedSeconds;
  out["realSeconds"] = realSeconds;
  Json ms = Json::array();
  for (const Milestone& m : milestones) {
    ms.push_back(
        {{"time", m.time}, {"kind", m.kind}, {"what", m.what}, {"key", m.key}, {"money", m.money}, {"depth", m.depth}});
  }
  out["milestones"] = std::move(ms);
  Json ss = Json::array();
  // Samples are stored as bare arrays, which FromJson reads by position: both sides must keep the
  // order time, money, depth.
  for (const Sample& s : samples) ss.push_back({s.time, s.money, s.depth});
  out["samples"] = std::move(ss);
  out["earnedPerMinute"] = earnedPerMinute;
  out["activitySeconds"] = activitySeconds;
  out["levelValues"] = levelValues;
  return out;
}

std::optional<PlayLog> PlayLog::FromJson(const Json& json, std::string& error) {
  try {
    PlayLog log;
    log.outcome = json.at("outcome").get<std::string>();
    log.playedSeconds = json.at("playedSeconds").get<double>();
    // These two may be absent and then read as 0; the fields read with at() throw when missing,
    // which ends in the handler below.
    log.simulatedSeconds = json.value("simulatedSeconds", 0.0);
    log.realSeconds = json.value("realSeconds", 0.0);
    for (const Json& m : json.at("milestones")) {
      Milestone one;
      one.time = m.at("time").get<double>();
      one.kind = m.at("kind").get<std::string>();
      one.what = m.at("what").get<std::string>();
      one.key = m.at("key").get<std::string>();
      one.money = m.at("money").get<float>();
      one.depth = m.at("depth").get<int>();
      log.milestones.push_back(std::move(one));
    }
    for (const Json& s : json.at("samples")) {
      log.samples.push_back({s.at(0).get<double>(), s.at(1).get<float>(), s.at(2).get<int>()});
    }
    log.earnedPerMinute = json.at("earnedPerMinute").get<std::map<std::string, std::vector<float>>>();
    log.activitySeconds = json.at("activitySeconds").get<std::map<std::string, double>>();
    log.levelValues = json.at("levelValues").get<std::map<std::string, double>>();
    return log;
  } catch (const Json::exception& e) {
    error = std::string("not an autoplay report: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace gemshaft::autoplay
