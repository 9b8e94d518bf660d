/*
 * Adds the game-state event to each step of the base manager. Every override runs the base step
 * first and invokes its event second, so listeners run after the base step has finished.
 */
#include "frame/UIManager.h"

#include "frame/GameStatusEvents.h"

namespace gemshaft {

namespace {
// Needs a current runtime: the pointer is dereferenced untested, so the events can be asked for
// only while a game exists.
GameStatusEvents& Events() {
  return GameStatusEvents::Of(*Runtime::Current());
}
}  // namespace

GameEvent& UIManager::OnStart() {
  return Events().OnStart;
}
GameEvent& UIManager::OnSuccess() {
  return Events().OnSuccess;
}
GameEvent& UIManager::OnFail() {
  return Events().OnFail;
}
GameEvent& UIManager::OnRetry() {
  return Events().OnRetry;
}
GameEvent& UIManager::OnLoadNextLevel() {
  return Events().OnLoadNextLevel;
}

void UIManager::TapToStart() {
  UIBaseManager::TapToStart();
  OnStart().Invoke();
}

void UIManager::TapToContinue() {
  UIBaseManager::TapToContinue();
  OnLoadNextLevel().Invoke();
}

void UIManager::TapToRetry() {
  UIBaseManager::TapToRetry();
  OnRetry().Invoke();
}

void UIManager::SuccesGame() {
  UIBaseManager::SuccesGame();
  OnSuccess().Invoke();
}

void UIManager::FailGame() {
  UIBaseManager::FailGame();
  OnFail().Invoke();
}

}  // namespace gemshaft
