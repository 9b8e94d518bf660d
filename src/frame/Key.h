// The save format: every preference-store key the game reads or writes. Fixed keys are constants whose names are
// their texts; keys built from scene-object names are formed only by the functions below, so that the component
// that writes a key and the one that reads it can never spell it differently.
#pragma once

#include <string>
#include <string_view>

namespace gemshaft {

class Transform;

struct Key {
  Key() = delete;

  static constexpr std::string_view Level = "Level";
  static constexpr std::string_view Money = "Money";
  static constexpr std::string_view Gem = "Gem";
  static constexpr std::string_view SpeedUpgrade = "SpeedUpgrade";
  static constexpr std::string_view StackCountUpgrade = "StackCountUpgrade";
  static constexpr std::string_view OxygenLevel = "OxygenLevel";
  static constexpr std::string_view isJoystickOpen = "isJoystickOpen";
  static constexpr std::string_view isVibrationOpen = "isVibrationOpen";
  static constexpr std::string_view isMusicOpen = "isMusicOpen";
  static constexpr std::string_view isSoundEffectsOpen = "isSoundEffectsOpen";
  static constexpr std::string_view FirstOpenGameDay = "FirstOpenGameDay";
  static constexpr std::string_view LastOfflineRewardTime = "LastOfflineRewardTime";
  static constexpr std::string_view LastCollectedDayText = "LastCollectedDayText";
  static constexpr std::string_view LastDayOfTimeText = "LastDayOfTimeText";
  static constexpr std::string_view Depth = "Depth";
  static constexpr std::string_view JumpedMineOnce = "JumpedMineOnce";
  static constexpr std::string_view SoilChangedOnce = "SoilChangedOnce";
  static constexpr std::string_view ShovelLevel = "ShovelLevel";
  static constexpr std::string_view SetOfSoilLevel = "SetOfSoilLevel";
  static constexpr std::string_view CharacterCanDigCurrentSoil = "CharacterCanDigCurrentSoil";
  static constexpr std::string_view AllTutorialsDone = "AllTutorialsDone";

  // Onboarding-point keys that other components read by their full text: the level must hold onboarding points
  // named "SellDiamond", "SellMeltedDiamond", "SellMine" and "UpgradeOxygen" for these to be written.
  static constexpr std::string_view SellDiamondTutorialFinished = "SellDiamondTutorialFinished";
  static constexpr std::string_view SellMeltedDiamondTutorialFinished = "SellMeltedDiamondTutorialFinished";
  static constexpr std::string_view SellMineTutorialFinished = "SellMineTutorialFinished";
  static constexpr std::string_view UpgradeOxygenTutorialFinished = "UpgradeOxygenTutorialFinished";

  // Keys built from an object's name: renaming the object in the level loses what was saved under the old name.
  // A soil layer's height is saved under its plain name.
  static std::string IsBought(std::string_view areaName);                              // a bought floor area
  static std::string IsBought(std::string_view thingName, std::string_view saveName);  // money paid into a thing
  static std::string NeedMoneyCount(std::string_view areaName);                        // next upgrade-area price
  static std::string LevelOf(std::string_view areaName);                               // upgrade-area level
  static std::string ButtonLevel(int row);  // row: 1-based position in the upgrade panel
  static std::string ButtonMoney(int row);
  static std::string MaterialNumber(std::string_view setOfSoilName);
  static std::string TutorialFinished(std::string_view onboardingPointName);
  static std::string IsShowed(std::string_view onboardingStepName);
  static std::string PickedUp(std::string_view pickUpName);  // a loose money pick-up collected for good
  // Whether a soil block still stands: its parent's name, then its local x and z as general number texts. Moving a
  // block or renaming its parent therefore makes it read as never dug.
  static std::string SoilName(std::string_view parentName, float localX, float localZ);
  static std::string SoilName(const Transform& soil);
};

}  // namespace gemshaft
