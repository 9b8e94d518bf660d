// The game-state events of one running game (start, success, fail, retry, load next level). They belong to the
// running game rather than to any scene, so they sit on a hidden object that survives scene loads, made on
// first use; two runtimes in one process each have their own.
#pragma once

#include "frame/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class GameStatusEvents final : public Component {
 public:
  GameEvent OnStart;
  GameEvent OnSuccess;
  GameEvent OnFail;
  GameEvent OnRetry;
  GameEvent OnLoadNextLevel;

  // The events of `runtime`, made the first time they are asked for.
  static GameStatusEvents& Of(Runtime& runtime);
};

}  // namespace gemshaft
