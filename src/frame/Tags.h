// Tag texts: the player's trigger handling dispatches on the tag of the volume it touches, and stacks, machines,
// counters and the truck recognise an item's kind by its tag. Compared as plain strings.
#pragma once

#include <string_view>

namespace gemshaft {

struct Tags {
  Tags() = delete;

  static constexpr std::string_view Untagged = "Untagged";
  static constexpr std::string_view Money = "Money";
  static constexpr std::string_view MoneyTrigger = "MoneyTrigger";
  static constexpr std::string_view UpgradeSpeed = "UpgradeSpeed";
  static constexpr std::string_view Upgrade = "Upgrade";
  static constexpr std::string_view ShovelUpgrade = "ShovelUpgrade";
  static constexpr std::string_view NewArea = "NewArea";
  static constexpr std::string_view MachineIn = "MachineIn";
  static constexpr std::string_view MachineOut = "MachineOut";
  static constexpr std::string_view Reception = "Reception";
  static constexpr std::string_view SellingTruck = "SellingTruck";
  static constexpr std::string_view Soil = "Soil";
  static constexpr std::string_view EndOfStairs = "EndOfStairs";
  static constexpr std::string_view MinerTrigger = "MinerTrigger";
  static constexpr std::string_view DealerTrigger = "DealerTrigger";
  static constexpr std::string_view RafBallArea = "RafBallArea";
  static constexpr std::string_view Ball = "Ball";  // kept for level data that still carries it; nothing reacts
  // Item kinds.
  static constexpr std::string_view MineObject = "MineObject";
  static constexpr std::string_view Diamond = "Diamond";
  static constexpr std::string_view MeltedDiamond = "MeltedDiamond";
  static constexpr std::string_view Ring = "Ring";
  static constexpr std::string_view Necklace = "Necklace";
  static constexpr std::string_view Earring = "Earring";
};

}  // namespace gemshaft
