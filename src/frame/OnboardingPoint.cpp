/*
 * Keeps one guidance point's completion in two places, a flag for this run and a saved integer,
 * and treats either as done. A report passes only when the preceding point, if it still exists, is
 * done and this one is not; it then saves, flags and calls the guidance hook.
 */
#include "frame/OnboardingPoint.h"

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

const std::string& OnboardingPoint::FinishedKey() const {
  if (finishedKey_.empty()) finishedKey_ = Key::TutorialFinished(gameObject().name());
  return finishedKey_;
}

void OnboardingPoint::Start() {
  PrefStore& prefs = runtime().prefs();
  if (const std::string& key = FinishedKey(); !prefs.HasKey(key)) prefs.SetInt(key, 0);
  if (beforeTransform) beforeOnboardingPoint = beforeTransform->GetComponent<OnboardingPoint>();
  if (GameComponents* registry = GameComponents::Instance()) onboardingManager = registry->onboardingManager;
}

bool OnboardingPoint::Done() const {
  return isShowed || runtime().prefs().GetInt(FinishedKey()) != 0;
}

void OnboardingPoint::NextTutorial() {
  // A point before this one that is gone has been done: the guidance removes a step's point when it completes.
  if (beforeTransform) {
    // A report can arrive before Start has cached the component, so it is looked up directly then.
    OnboardingPoint* before =
        beforeOnboardingPoint ? beforeOnboardingPoint.get() : beforeTransform->GetComponent<OnboardingPoint>();
    if (before != nullptr && !before->Done()) return;
  }
  if (Done()) return;
  // Both marks are set before the hook runs, so a repeated report from inside it stops at Done.
  runtime().prefs().SetInt(FinishedKey(), 1);
  isShowed = true;
  if (auto done = runtime().Extension<OnboardingHooks>().pointDone) done(*this);
}

}  // namespace gemshaft
