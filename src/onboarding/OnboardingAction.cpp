/*
 * Runs the side effect of a reported step on the truck or the sequence, looked up through the
 * registry on each call; when the lookup finds nothing, the action is silently skipped.
 */
#include "onboarding/OnboardingAction.h"

#include "customers/SellingTruck.h"
#include "customers/SellingTruckPositionCheck.h"
#include "frame/GameComponents.h"
#include "onboarding/Onboarding.h"

namespace gemshaft {

namespace {
SellingTruck* Truck() {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? registry->sellingTruck.get() : nullptr;
}
}  // namespace

void DiamondOnboardingAction::Action() {
  SellingTruck* truck = Truck();
  if (truck == nullptr) return;
  // The position check is optional: a truck without one still gets diamonds added to its items.
  if (auto* place = truck->GetComponent<SellingTruckPositionCheck>()) place->SetOwnPosition();
  truck->AddDiamondToItems();
}

void MeltedDiamondOnboardingAction::Action() {
  if (SellingTruck* truck = Truck()) truck->AddMeltedDiamondToItems();
}

void BuyFactoryOnboardingAction::Action() {
  GameComponents* registry = GameComponents::Instance();
  Onboarding* onboarding = registry != nullptr ? registry->onboardingManager.get() : nullptr;
  // Nothing is reported yet on return: SetNext starts a delayed check, and an empty back then
  // leaves the point unreported.
  if (onboarding != nullptr && findMineTutorial) onboarding->SetNext(*findMineTutorial);
}

}  // namespace gemshaft
