/*
 * Builds the keys that depend on an area, a row, a tutorial step or a soil piece by joining fixed
 * words to names. The texts must stay the same between releases, since a value stored under an old
 * spelling is not found under a new one.
 */
#include "frame/Key.h"

#include "platform/core/GameObject.h"
#include "platform/text/Format.h"

namespace gemshaft {
namespace {

std::string Join(std::string_view a, std::string_view b) {
  std::string key;
  key.reserve(a.size() + b.size());
  key.append(a).append(b);
  return key;
}

}  // namespace

std::string Key::IsBought(std::string_view areaName) {
  return Join("IsBought", areaName);
}

std::string Key::IsBought(std::string_view thingName, std::string_view saveName) {
  // The thing comes before the save name: "Ring" and "A" give "IsBoughtRingA".
  return Join(IsBought(thingName), saveName);
}

std::string Key::PickedUp(std::string_view pickUpName) {
  return Join("PickedUp", pickUpName);
}

std::string Key::NeedMoneyCount(std::string_view areaName) {
  return Join("NeedMoneyCount", areaName);
}

std::string Key::LevelOf(std::string_view areaName) {
  return Join(Level, areaName);
}

std::string Key::ButtonLevel(int row) {
  return "Button" + std::to_string(row) + "_Level";
}

std::string Key::ButtonMoney(int row) {
  return "Button" + std::to_string(row) + "_Money";
}

std::string Key::MaterialNumber(std::string_view setOfSoilName) {
  // Here the name leads and the fixed word follows, so "Soil3" gives "Soil3materialNumber".
  return Join(setOfSoilName, "materialNumber");
}

std::string Key::TutorialFinished(std::string_view onboardingPointName) {
  return Join(onboardingPointName, "TutorialFinished");
}

std::string Key::IsShowed(std::string_view onboardingStepName) {
  return Join("IsShowed", onboardingStepName);
}

std::string Key::SoilName(std::string_view parentName, float localX, float localZ) {
  // Height is left out, so two pieces under one parent that differ only in y share a key.
  return Join(parentName, text::General(localX) + text::General(localZ));
}

std::string Key::SoilName(const Transform& soil) {
  const Transform* parent = soil.parent();
  std::string_view parentName = parent != nullptr ? std::string_view(parent->gameObject().name()) : "";
  // Local coordinates keep the key unchanged when the whole parent moves; moving the piece within
  // its parent, or renaming the parent, gives it a new key.
  Vector3 local = soil.localPosition();
  return SoilName(parentName, local.x, local.z);
}

}  // namespace gemshaft
