// The seven-day reward calendar: at a level start on a day other than that of the last claim its panel opens with
// the seven day tiles; a claim pays the next day's reward with the fly-to-counter effect and the calendar moves
// on one day, whatever the days between claims, starting over after the seventh.
#pragma once

#include <vector>

#include "frame/Singleton.h"
#include "platform/core/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

enum class RewardType { gem = 0, money = 1 };
enum class DaysType { currentDay = 0, beforeDay = 1, nextDay = 2 };

ENUM_NAMES(RewardType, gem, money);
ENUM_NAMES(DaysType, currentDay, beforeDay, nextDay);

struct Reward {
  RewardType rewardType = RewardType::money;
  int value = 0;         // money, or a number of gems
  Asset<Sprite> sprite;  // the tile's picture of the reward
  static void Fields(auto& f) {
    FIELD(rewardType);
    FIELD(value, kNonNegative);
    FIELD(sprite);
  }
};

class DailyRewardManager final : public Component {
 public:
  static constexpr int kDays = 7;

  // Level data.
  Ref<Button> claim;
  std::vector<Ref<GameObject>> days;  // the tiles, day 1 first
  std::vector<Reward> rewards;        // in the same order
  static void Fields(auto& f) {
    FIELD(claim);
    FIELD(days);
    FIELD(rewards);
  }
  static void Check(const DailyRewardManager& m, LevelChecks& problems) {
    if (m.days.size() != kDays) problems.push_back({"days", "must list exactly seven day tiles"});
    if (m.rewards.size() != kDays) problems.push_back({"rewards", "must list exactly seven rewards"});
  }

  // Found at start: the panel is the child "Canvas".
  Ref<GameObject> openableCanvas;
  // Run-time state: the next day to claim (0..6), the number of days claimed this week.
  int lastCollectedDay = 0;
  static void StateFields(auto& f) { FIELD(lastCollectedDay); }

  void Claim();
  // The look of one tile.
  static void SetDay(GameObject& day, DaysType type);

 protected:
  void Start() override;

 private:
  Routine CloseAfterAWhile();
};

}  // namespace gemshaft
