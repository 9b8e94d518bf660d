// The game canvas's manager as the level uses it: each step of UIBaseManager, then the game-state event that
// goes with it. The events belong to the running game, not to this object (see GameStatusEvents), so listeners
// may subscribe before the canvas exists and keep their subscription across scene loads.
#pragma once

#include "frame/GameEvent.h"
#include "frame/UIBaseManager.h"

namespace gemshaft {

class UIManager : public UIBaseManager {
 public:
  // The events of the running game (Runtime::Current()).
  static GameEvent& OnStart();
  static GameEvent& OnSuccess();
  static GameEvent& OnFail();
  static GameEvent& OnRetry();
  static GameEvent& OnLoadNextLevel();

  void TapToContinue() override;
  void TapToRetry() override;
  void TapToStart() override;
  void SuccesGame() override;
  void FailGame() override;
};

}  // namespace gemshaft
