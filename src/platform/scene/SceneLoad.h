// A scene load under way, as the caller of a non-blocking load watches it: progress from 0 to 1 and a done flag,
// and the problems of a load that failed (the old scene then stays as it was).
#pragma once

#include <string>
#include <vector>

namespace gemshaft {

class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  std::vector<std::string> errors_;
};

}  // namespace gemshaft
