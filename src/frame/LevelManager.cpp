/*
 * Turns the retry and next-level events into a delayed scene load. A next-level event raises the
 * stored counter first and a retry leaves it alone; both then run the same coroutine, which maps
 * the counter to a build index and opens that scene one second later.
 */
#include "frame/LevelManager.h"

#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void LevelManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  UIManager::OnRetry().AddListener(GameStatus::Of<&LevelManager::LoadSameLevel>(*this));
  UIManager::OnLoadNextLevel().AddListener(GameStatus::Of<&LevelManager::LoadNextLevel>(*this));
  runtime().DontDestroyOnLoad(gameObject());
  runtime().analytics().Report("main-menu-loaded");
}

void LevelManager::LoadNextLevel() {
  PrefStore& prefs = runtime().prefs();
  prefs.SetInt(Key::Level, prefs.GetInt(Key::Level) + 1);
  LoadLevel();
}

void LevelManager::LoadSameLevel() {
  LoadLevel();
}

void LevelManager::LoadLevel() {
  StartCoroutine(LoadAfterAWhile());
}

int LevelManager::SceneFor(int storedLevel, int sceneCount) {
  int levels = sceneCount - 1;
  if (levels < 1) return 0;
  if (storedLevel >= 2 && storedLevel <= levels) return storedLevel;
  // Past the last level the scenes repeat: with 4 scenes there are 3 levels, so stored level 7
  // gives scene 1, and 6 leaves remainder 0, which stands for scene 3.
  if (storedLevel > levels) {
    int scene = storedLevel % levels;
    return scene == 0 ? levels : scene;
  }
  return 1;
}

Routine LevelManager::LoadAfterAWhile() {
  PrefStore& prefs = runtime().prefs();
  SceneManager& scenes = runtime().scenes();
  int stored = prefs.GetInt(Key::Level);
  level = SceneFor(stored, scenes.sceneCount());
  // A build without a level scene has nothing to load; reloading the boot scene would loop forever.
  if (level == 0) co_return;
  // With 0 left in the store, the next increment would give 1 and repeat the first level.
  if (stored < 2) prefs.SetInt(Key::Level, 1);
  co_await WaitForSeconds{1.0f};
  scenes.LoadScene(level);
}

}  // namespace gemshaft
