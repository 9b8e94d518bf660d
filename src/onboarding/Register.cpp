/*
 * Adds the onboarding component types to the registry of the runtime's scene loader, then fills
 * two hooks that look up their components at call time. The hooks capture nothing, so they hold no
 * pointer to a scene object that might be gone by the time they run.
 */
#include "onboarding/Register.h"

#include "frame/GameComponents.h"
#include "onboarding/ItemPointer.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/TutorialManager.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void RegisterOnboarding(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<Onboarding>();
  components.Register<DiamondOnboardingAction>();
  components.Register<MeltedDiamondOnboardingAction>();
  components.Register<BuyFactoryOnboardingAction>();
  components.Register<TutorialManager>();
  components.Register<ItemPointer>();

  OnboardingHooks& hooks = runtime.Extension<OnboardingHooks>();
  // The point's own manager comes first, and the one held by GameComponents is used only when that
  // reference is null. With neither, the sequence stays where it is.
  hooks.pointDone = [](OnboardingPoint& point) {
    Onboarding* onboarding = point.onboardingManager.get();
    if (onboarding == nullptr) {
      GameComponents* registry = GameComponents::Instance();
      onboarding = registry != nullptr ? registry->onboardingManager.get() : nullptr;
    }
    if (onboarding != nullptr) onboarding->SetOnboardingShowed(point.gameObject());
    // The action runs whether or not the sequence moved on: what it switches in the game belongs to the report.
    if (auto* action = point.gameObject().GetComponent<OnboardingAction>()) action->Action();
  };
  hooks.openTutorial = [](Runtime& game, std::string_view name, float remaining, float starting) {
    // When Single yields no manager, the request does nothing.
    if (auto* hints = game.Single<TutorialManager>()) hints->OpenTutorial(name, remaining, starting);
  };
}

}  // namespace gemshaft
