/*
 * Ties the round's state to the UIManager's success and fail events and polls the pointer for the
 * start.
 */
#include "frame/CurrentGameState.h"

#include "frame/UIManager.h"
#include "platform/input/Input.h"

namespace gemshaft {

void CurrentGameState::Awake() {
  UIManager::OnSuccess().AddListener(GameStatus::Of<&CurrentGameState::Succes>(*this));
  UIManager::OnFail().AddListener(GameStatus::Of<&CurrentGameState::Fail>(*this));
}

void CurrentGameState::Update() {
  // The Stop check keeps a later release from turning Succes or Fail back into Play.
  if (state == GameState::Stop && runtime().input().GetMouseButtonUp(0)) StartGame();
}

}  // namespace gemshaft
