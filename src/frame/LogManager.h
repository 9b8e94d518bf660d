// The analytics front: reports the level events (started with the level counter, completed, failed) as the
// game-state events happen.
#pragma once

#include "frame/Singleton.h"

namespace gemshaft {

class LogManager : public Singleton<LogManager> {
 public:
  void LevelStarted();
  void Success();
  void Fail();

 protected:
  void Awake() override;
};

}  // namespace gemshaft
