// A point of the first-time guidance: gameplay code that holds one in its level data reports it done with
// NextTutorial when its action happens (a machine gives its first diamond, a thing is bought). Only the first
// report counts, so holders report on every occurrence. The guidance itself lives in a folder above every holder
// and hears of reports through the runtime's OnboardingHooks.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class Onboarding;
class OnboardingPoint;

// Filled by the guidance when it registers; an empty hook means this game has no guidance.
struct OnboardingHooks {
  // A point has just been reported done for the first time (its key is written, `isShowed` set).
  void (*pointDone)(OnboardingPoint& point) = nullptr;
  // Shows the named gesture hint for `remaining` seconds, after `starting` seconds.
  void (*openTutorial)(Runtime& runtime, std::string_view name, float remaining, float starting) = nullptr;
};

class OnboardingPoint final : public Component {
 public:
  // Level data: a point that must be done before this one counts.
  Ref<GameObject> beforeTransform;
  static void Fields(auto& f) { FIELD(beforeTransform); }

  // Found when the point starts.
  Ref<OnboardingPoint> beforeOnboardingPoint;
  Ref<Onboarding> onboardingManager;

  // Run-time state: this point has reported completion (the guidance sets it when it restores its steps).
  bool isShowed = false;
  static void StateFields(auto& f) { FIELD(isShowed); }

  // Reports this point done. Ignored while the point before it is not done, and after the first report.
  void NextTutorial();
  // Whether this point has reported completion, in this run or a saved one.
  bool Done() const;

 protected:
  void Start() override;

 private:
  // The point's saved flag; its name is fixed for its life, so the key is spelled once, and reports during play
  // allocate nothing.
  const std::string& FinishedKey() const;
  mutable std::string finishedKey_;
};

}  // namespace gemshaft
