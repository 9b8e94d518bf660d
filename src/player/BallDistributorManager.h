// A shelf of balls the player takes one at a time into the hand; a taken ball comes back on the shelf after a
// few seconds.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class BallDistributorManager final : public Component {
 public:
  std::vector<Ref<GameObject>> rafBalls;  // the balls on the shelf
  static void Fields(auto& f) { FIELD(rafBalls); }

  double lastInstantiateTime = 0;  // when a ball last came back

  // A copy of the first ball still on the shelf, which leaves the shelf; null when the shelf is empty.
  GameObject* GetLastBall();

 protected:
  void Update() override;
};

}  // namespace gemshaft
