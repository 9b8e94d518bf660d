/*
 * Hands out copies of the shelf's balls and hides the originals, which Update later shows again. A
 * ball's active flag is the shelf's only record of whether it has been taken.
 */
#include "player/BallDistributorManager.h"

namespace gemshaft {

namespace {
constexpr double kRefillTime = 6.0;
}  // namespace

void BallDistributorManager::Update() {
  double now = runtime().time().time;
  if (now - lastInstantiateTime < kRefillTime) return;
  for (auto it = rafBalls.rbegin(); it != rafBalls.rend(); ++it) {
    if (*it && !(*it)->activeSelf()) {
      (*it)->SetActive(true);
      // Each return restarts the six-second wait, so several empty places fill one at a time.
      lastInstantiateTime = now;
      return;
    }
  }
}

GameObject* BallDistributorManager::GetLastBall() {
  for (const Ref<GameObject>& ball : rafBalls) {
    if (!ball || !ball->activeSelf()) continue;
    GameObject& copy = runtime().Instantiate(*ball, ball->transform().position(), math::Identity());
    ball->SetActive(false);
    return &copy;
  }
  return nullptr;
}

}  // namespace gemshaft
