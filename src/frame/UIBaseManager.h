// The game canvas's manager: finds the start button, the level text and the two full-screen panels below its
// object, binds the buttons and shows the start button. The steps are virtual so that a manager can add to them
// (UIManager raises the game-state events after each).
#pragma once

#include "frame/GameStatus.h"
#include "frame/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class UIBaseManager : public Singleton<UIBaseManager> {
 public:
  COMPONENT_BASE(UIBaseManager, Component);
  using GameStatus = gemshaft::GameStatus;

  // Found by InitObjects.
  Ref<Button> tapToStartBtn;
  Ref<Button> tapToRetryBtn;
  Ref<Button> tapToContinue;
  Ref<GameObject> successPanel;
  Ref<GameObject> failPanel;
  Ref<Text> levelText;

  virtual void TapToContinue();
  virtual void TapToRetry();
  virtual void TapToStart();
  virtual void SuccesGame();
  virtual void FailGame();
  virtual void InitObjects();
  virtual void AddListeners();

 protected:
  void Start() override;
};

}  // namespace gemshaft
