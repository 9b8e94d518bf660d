// The seven-day calendar: offered on a day other than the last claim's, paid a day at a time whatever the days
// between, starting over after the seventh; the tiles' looks; the amount a tile shows paid whole.
#include <gtest/gtest.h>

#include <memory>

#include "economy/DailyRewardManager.h"
#include "economy/GemManager.h"
#include "economy/MoneyManager.h"
#include "frame/CanvasManager.h"
#include "frame/Key.h"
#include "platform/clock/DeviceClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Relaunch.h"

namespace gemshaft {
namespace {

// Each launch is a new game on the same save and the same device clock.
class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() : ticks(clock::TicksFromCivil(2026, 3, 1, 12)) {}

  // The returned manager, like money and gems, lives in the runtime made by this launch. Tests
  // therefore take the new reference after each launch and drop the old one.
  DailyRewardManager& Launch() {
    testing::Relaunch(runtime, ticks);
    Runtime& game = *runtime;
    game.CreateGameObject("CanvasManager").AddComponent<CanvasManager>();
    money = &game.CreateGameObject("MoneyManager").AddComponent<MoneyManager>();
    gems = &game.CreateGameObject("GemManager").AddComponent<GemManager>();
    GameObject& holder = game.CreateGameObject("DailyReward");
    // The holder stays inactive until the button, tiles and rewards are filled in, so the manager
    // first wakes with a complete calendar.
    holder.SetActive(false);
    GameObject& panel = game.CreateGameObject("Canvas", &holder.transform());
    panel.SetActive(false);
    auto& manager = holder.AddComponent<DailyRewardManager>();
    manager.claim = game.CreateGameObject("Claim", &panel.transform()).AddComponent<Button>();
    for (int i = 0; i < 7; ++i) {
      GameObject& tile = game.CreateGameObject("Day" + std::to_string(i + 1), &panel.transform());
      // These child names are the ones Looks searches for, and it dereferences each result, so a
      // renamed part breaks it.
      for (const char* part : {"DailyLockedBg", "DailyLockedGlow", "DailyUnLockedBg"}) {
        game.CreateGameObject(part, &tile.transform());
      }
      game.CreateGameObject("Day", &tile.transform()).AddComponent<Text>();
      game.CreateGameObject("RewardImageSize", &tile.transform()).AddComponent<Image>();
      game.CreateGameObject("RewardName", &tile.transform()).AddComponent<Text>();
      manager.days.emplace_back(tile);
      // Index 3, the fourth day, pays 5 gems; the others pay 250 plus their index in money, so the
      // seventh pays 256.
      manager.rewards.push_back({i == 3 ? RewardType::gem : RewardType::money, i == 3 ? 5 : 250 + i, {}});
    }
    holder.SetActive(true);
    Frames(1);
    return manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Tick(1.0 / 60.0);
  }
  void Claim(DailyRewardManager& m) {
    m.claim->onClick.Invoke();
    Frames(120);  // the coins land and the panel closes
  }
  // The holder is tested first, so the canvas is read only while the holder is active.
  bool Offered(DailyRewardManager& m) { return m.gameObject().activeSelf() && m.openableCanvas->activeSelf(); }
  // Gives one letter per tile in calendar order, so a whole week compares as one string: "bcnnnnn"
  // is day 1 claimed, day 2 on offer and five days still locked.
  std::string Looks(DailyRewardManager& m) {
    std::string out;
    for (const Ref<GameObject>& tile : m.days) {
      const bool locked = tile->transform().Find("DailyLockedBg")->gameObject().activeSelf();
      const bool glow = tile->transform().Find("DailyLockedGlow")->gameObject().activeSelf();
      const bool open = tile->transform().Find("DailyUnLockedBg")->gameObject().activeSelf();
      // The order of the tests matters: glow with the open background reads as c before b is
      // tried, so b means open without glow. A mix that fits no look gives a question mark and
      // fails the comparison.
      out += locked && !glow && !open ? 'n' : glow && open ? 'c' : !locked && open ? 'b' : '?';
    }
    return out;
  }

  int64_t ticks;
  std::unique_ptr<Runtime> runtime;
  MoneyManager* money = nullptr;
  GemManager* gems = nullptr;
};

TEST_F(DailyRewardTest, AWeekIsPaidADayAtATimeAndStartsOver) {
  DailyRewardManager* m = &Launch();
  ASSERT_TRUE(Offered(*m)) << "a first launch offers day 1";
  EXPECT_EQ(Looks(*m), "cnnnnnn");
  EXPECT_EQ(m->days[0]->transform().Find("RewardName")->gameObject().GetComponent<Text>()->text(), "250$");
  EXPECT_EQ(m->days[3]->transform().Find("RewardName")->gameObject().GetComponent<Text>()->text(), "5");
  EXPECT_EQ(m->days[4]->transform().Find("Day")->gameObject().GetComponent<Text>()->color.r, 198 / 255.0f);
  Claim(*m);
  EXPECT_EQ(money->money, 250) << "250 in coins of 20: 12 coins and one of 10, as the tile promised";
  EXPECT_FALSE(m->openableCanvas->activeSelf()) << "the panel closes after the claim";

  m = &Launch();
  EXPECT_FALSE(Offered(*m)) << "claimed today already";
  // Here day is the zero-based tile index, which equals the number of days already claimed: on the
  // second day lastCollectedDay is 1. Index 3 is the gem day, so it checks the gem balance.
  for (int day = 1; day < 7; ++day) {
    // The LL suffix keeps the product in 64 bits, since a day in ticks can exceed a 32-bit int.
    ticks += 86400LL * clock::kTicksPerSecond;
    m = &Launch();
    ASSERT_TRUE(Offered(*m)) << "day " << day + 1;
    EXPECT_EQ(m->lastCollectedDay, day);
    if (day == 3) {
      Claim(*m);
      EXPECT_EQ(gems->currencyAmount, 5);
      continue;
    }
    Claim(*m);
  }
  EXPECT_EQ(runtime->prefs().GetInt(Key::LastCollectedDayText), 0) << "after the seventh day the week starts over";
  ticks += 86400LL * clock::kTicksPerSecond * 3;  // three days away: the next day of the calendar, not a reset
  m = &Launch();
  ASSERT_TRUE(Offered(*m));
  EXPECT_EQ(Looks(*m), "cnnnnnn");
  Claim(*m);
  // The first claim of the new week leaves day 1 collected, so two days later the offer is on day
  // 2.
  ticks += 86400LL * clock::kTicksPerSecond * 2;
  m = &Launch();
  EXPECT_EQ(Looks(*m), "bcnnnnn");
}

TEST_F(DailyRewardTest, TheOfferFollowsTheDayOfTheYear) {
  struct Case {
    int64_t claimed;
    int64_t launched;
    bool offered;
  };
  const Case cases[] = {
      {clock::TicksFromCivil(2026, 12, 31, 12), clock::TicksFromCivil(2027, 1, 1, 12), true},  // day 365 -> 1
      {clock::TicksFromCivil(2026, 3, 1, 12), clock::TicksFromCivil(2027, 3, 1, 12), false},   // a year on
      {clock::TicksFromCivil(2026, 3, 1, 8), clock::TicksFromCivil(2026, 3, 1, 23), false},    // later that day
  };
  // Only the day number counts, not the year: 1 March is day 60 in both 2026 and 2027, so the
  // second case offers nothing.
  for (const Case& c : cases) {
    // Relaunch reaches the previous game through this pointer, so emptying it keeps one case's
    // claim out of the next.
    runtime.reset();
    ticks = c.claimed;
    Claim(Launch());
    ticks = c.launched;
    EXPECT_EQ(Offered(Launch()), c.offered) << c.launched;
  }
}

// Valid stored values are 0 to 6, the tile indexes; 7 is the first one past the end.
TEST_F(DailyRewardTest, AStoredDayOutsideTheWeekStartsItOver) {
  for (int stored : {7, -3, 1000}) {
    runtime.reset();
    DailyRewardManager& first = Launch();
    // The first launch only provides a save to write to, and the second reads the bad value back.
    // Nothing was claimed in between, so day 1 is still on offer.
    runtime->prefs().SetInt(Key::LastCollectedDayText, stored);
    (void)first;
    DailyRewardManager& m = Launch();
    EXPECT_EQ(m.lastCollectedDay, 0) << stored;
    EXPECT_EQ(Looks(m), "cnnnnnn") << stored;
  }
}

}  // namespace
}  // namespace gemshaft
