// Keys built from object names are part of the save format: a changed spelling silently loses a player's progress.
#include <gtest/gtest.h>

#include <string>

#include "frame/Key.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

// Each case pins one full spelling, because a key that changes by a single letter reads as an
// entry that was not saved yet. The parts are joined bare, so IsBought("Machine", "Ring") gives
// the same text as IsBought("MachineRing") would.
TEST(KeyTest, NamePatternsJoinWithoutSeparators) {
  struct Case {
    std::string key;
    const char* expected;
  };
  const Case cases[] = {
      {Key::IsBought("RingArea"), "IsBoughtRingArea"},
      {Key::IsBought("Machine", "Ring"), "IsBoughtMachineRing"},
      {Key::NeedMoneyCount("SpeedArea"), "NeedMoneyCountSpeedArea"},
      {Key::LevelOf("SpeedArea"), "LevelSpeedArea"},
      {Key::ButtonLevel(1), "Button1_Level"},
      {Key::ButtonMoney(12), "Button12_Money"},
      {Key::MaterialNumber("SetOfSoil1"), "SetOfSoil1materialNumber"},
      {Key::TutorialFinished("SellMine"), "SellMineTutorialFinished"},
      {Key::IsShowed("Step3"), "IsShowedStep3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
  // The fixed constants and the pattern must spell the same key, or a step saved through one would
  // look unfinished through the other.
  EXPECT_EQ(Key::TutorialFinished("SellDiamond"), Key::SellDiamondTutorialFinished);
  EXPECT_EQ(Key::TutorialFinished("UpgradeOxygen"), Key::UpgradeOxygenTutorialFinished);
}

TEST(KeyTest, SoilNameWritesCoordinatesInTheGeneralNumberFormat) {
  struct Case {
    float x, z;
    const char* expected;
  };
  // Seven significant digits are kept: 1/3 becomes 0.3333333 and 16777216 becomes 1.677722E+07.
  // Negative zero loses its sign, so both zeros of the second case read as plain 0.
  const Case cases[] = {
      {2.0f, -1.5f, "Set12-1.5"},
      {0.0f, -0.0f, "Set100"},
      {1.0f / 3.0f, 10.25f, "Set10.333333310.25"},
      {-3.0f, 16777216.0f, "Set1-31.677722E+07"},
  };
  for (const Case& c : cases) EXPECT_EQ(Key::SoilName("Set1", c.x, c.z), c.expected) << c.x << ", " << c.z;
}

TEST(KeyTest, SoilNameOfABlockUsesItsParentAndLocalPosition) {
  Runtime runtime;
  GameObject& set = runtime.CreateGameObject("Set1");
  set.transform().SetPosition(Vector3(10.0f, -4.0f, 7.0f));
  GameObject& block = runtime.CreateGameObject("Soil", &set.transform());
  block.transform().SetLocalPosition(Vector3(2.0f, 0.5f, -1.5f));
  // World coordinates would give 12 and 5.5; the key holds the local 2 and -1.5, and y is left
  // out.
  EXPECT_EQ(Key::SoilName(block.transform()), "Set12-1.5");

  set.SetName("Set2");  // a renamed layer reads as never dug
  EXPECT_EQ(Key::SoilName(block.transform()), "Set22-1.5");
}

}  // namespace
}  // namespace gemshaft
