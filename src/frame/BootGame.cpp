#include "frame/BootGame.h"

#include <algorithm>

#include "platform/analytics/Analytics.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void BootGame::Start() {
  StartCoroutine(Boot());
}

void BootGame::Fill(float amount) {
  if (loadingBar) loadingBar->fillAmount = amount;
}

Routine BootGame::Boot() {
  Runtime& game = runtime();
  game.mutableTime().targetFrameRate = kFrameRate;
  game.input().multiTouchEnabled = false;

  for (float t = 0; t < timeout;) {
    t += game.time().unscaledDeltaTime;
    Fill(std::min(t / timeout, 1.0f) * 0.5f);  // the frame that passes the timeout must not overshoot half
    co_await NextFrame{};
  }
  Fill(0.5f);

  co_await EndOfFrame{};
  std::shared_ptr<const SceneLoad> load = game.scenes().LoadSceneAsync(game.scenes().activeSceneIndex() + 1);
  // The load replaces the boot scene before it reports done; this object stays to see it through.
  GameObject& root = transform().root().gameObject();
  game.DontDestroyOnLoad(root);
  for (;;) {
    co_await EndOfFrame{};
    if (load->isDone()) break;
    Fill(0.5f + load->progress() * 0.5f);
  }
  // A level that failed to load is reported by the host (SceneManager::loadErrors), not as a started game.
  if (!load->failed()) game.analytics().Report("gameplay-started");
  game.Destroy(root);
}

}  // namespace gemshaft
