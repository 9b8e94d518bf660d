// What happens in the game when a step's point is reported, beside the sequence moving on: the truck starts
// buying diamonds (and comes to its own place), or melted diamonds, or, once the factory is bought, the step that
// sends the player to the mine counts at once when the player already carries mine objects.
#pragma once

#include "frame/OnboardingPoint.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class OnboardingAction : public Component {
 public:
  COMPONENT_BASE(OnboardingAction, Component);
  // Runs when the point on the same object reports completion, whether or not the sequence moved on.
  virtual void Action() = 0;
};

class DiamondOnboardingAction final : public OnboardingAction {
 public:
  void Action() override;
};

class MeltedDiamondOnboardingAction final : public OnboardingAction {
 public:
  void Action() override;
};

class BuyFactoryOnboardingAction final : public OnboardingAction {
 public:
  Ref<OnboardingPoint> findMineTutorial;  // the step that sends the player down for mine objects
  static void Fields(auto& f) { FIELD(findMineTutorial); }

  void Action() override;
};

}  // namespace gemshaft
