/*
 * Forwards the start, success and fail events to analytics as they fire; only the start report
 * carries a value, the stored level counter. Waking up also turns multi-touch off for the whole
 * runtime.
 */
#include "frame/LogManager.h"

#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void LogManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  // Subscribing only after registration keeps a duplicate from reporting events a second time.
  UIManager::OnStart().AddListener(GameStatus::Of<&LogManager::LevelStarted>(*this));
  UIManager::OnSuccess().AddListener(GameStatus::Of<&LogManager::Success>(*this));
  UIManager::OnFail().AddListener(GameStatus::Of<&LogManager::Fail>(*this));
  runtime().input().multiTouchEnabled = false;
}

void LogManager::LevelStarted() {
  runtime().analytics().Report("level-started", runtime().prefs().GetInt(Key::Level));
}

void LogManager::Success() {
  runtime().analytics().Report("level-completed");
}

void LogManager::Fail() {
  runtime().analytics().Report("level-failed");
}

}  // namespace gemshaft
