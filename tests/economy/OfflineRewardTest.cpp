// Money for the time away: per full five minutes since the game was last seen running, paid as shown even where
// that is not a whole number of coins; a clock set backwards pays nothing and never moves the stored moment back; a
// kill while the reward is on offer keeps it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "economy/MoneyManager.h"
#include "economy/OfflineRewardManager.h"
#include "economy/TimerCanvas.h"
#include "frame/CanvasManager.h"
#include "frame/Key.h"
#include "platform/clock/DeviceClock.h"
#include "support/Relaunch.h"

namespace gemshaft {
namespace {

constexpr int64_t kMinute = 60 * clock::kTicksPerSecond;

// Each launch is a new game on the same save; the device clock runs with the frames.
class OfflineRewardTest : public ::testing::Test {
 protected:
  OfflineRewardManager& Launch() {
    clock = &testing::Relaunch(runtime, ticks);
    Runtime& game = *runtime;
    game.CreateGameObject("CanvasManager").AddComponent<CanvasManager>();
    money = &game.CreateGameObject("MoneyManager").AddComponent<MoneyManager>();
    GameObject& holder = game.CreateGameObject("OfflineReward");
    holder.SetActive(false);
    GameObject& panel = game.CreateGameObject("Canvas", &holder.transform());
    panel.SetActive(false);
    game.CreateGameObject("ClaimButton", &panel.transform()).AddComponent<Button>();
    GameObject& bg = game.CreateGameObject("ReardAmountBg", &panel.transform());
    game.CreateGameObject("RewardAmountText", &bg.transform()).AddComponent<Text>();
    auto& manager = holder.AddComponent<OfflineRewardManager>();
    holder.SetActive(true);
    Frames(1);
    return manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime->Tick(1.0 / 60.0);
      clock->Advance(1.0 / 60.0);
    }
    ticks = clock->UtcTicks();
  }
  bool Shown(OfflineRewardManager& m) { return m.openableCanvas->activeSelf(); }
  int64_t Stored() { return clock::FromBinary(std::stoll(runtime->prefs().GetString(Key::LastOfflineRewardTime))); }

  int64_t ticks = clock::TicksFromCivil(2026, 3, 1, 12);
  std::unique_ptr<Runtime> runtime;
  ManualClock* clock = nullptr;
  MoneyManager* money = nullptr;
};

TEST_F(OfflineRewardTest, PaysPerFullFiveMinutesAwayTheAmountItShows) {
  struct Case {
    int64_t away;  // ticks between the two launches, negative for a clock set backwards
    int amount;
    float credited;  // in coins of 20, and one coin for what is left over
  };
  const Case cases[] = {
      {4 * kMinute, 0, 0},    {5 * kMinute, 10, 10},  // less than one coin's worth, still paid
      {14 * kMinute, 20, 20}, {19 * kMinute, 30, 30}, {3 * 24 * 60 * kMinute, 8640, 8640},
      {-14 * kMinute, 0, 0},  // set backwards: nobody was away
  };
  for (const Case& c : cases) {
    runtime.reset();
    EXPECT_FALSE(Shown(Launch())) << "a first launch has nothing to pay";
    ticks += c.away;
    OfflineRewardManager& m = Launch();
    EXPECT_EQ(m.rewardAmount, c.amount) << c.away;
    EXPECT_EQ(Shown(m), c.amount > 0) << c.away;
    EXPECT_EQ(m.rewardAmountText->text(), std::to_string(c.amount) + "$");
    if (c.amount == 0) continue;
    m.claimBtn->onClick.Invoke();
    Frames(120);
    EXPECT_EQ(money->money, c.credited) << c.away;
    EXPECT_FALSE(Shown(m));
    EXPECT_EQ(Launch().rewardAmount, 0) << "paid once";
  }
}

TEST_F(OfflineRewardTest, AKillWhileTheRewardIsOfferedDoesNotForfeitIt) {
  Launch();
  ticks += 30 * kMinute;
  EXPECT_EQ(Launch().rewardAmount, 60);
  Frames(60 * 60);  // a minute with the panel open, then killed
  EXPECT_EQ(Launch().rewardAmount, 60) << "still on offer, the minute on top not yet a period";
}

// A phone kills a game in the background without a word: the time away is measured from the last moment the game
// was seen running, not from its start. An hour of play, a kill, an hour away pays one hour.
TEST_F(OfflineRewardTest, TimeAwayCountsFromTheLastMomentTheGameWasSeenRunning) {
  Launch();
  Frames(60 * 60 * 60);
  ticks += 60 * kMinute;
  EXPECT_EQ(Launch().rewardAmount, 12 * 10) << "killed after an hour of play, then an hour away";

  // Going to the background stores the moment at once, between the regular stores.
  runtime.reset();
  Launch();
  Frames(static_cast<int>((OfflineRewardManager::kStoreSeconds - 1) * 60));
  runtime->ApplicationPause(true);
  ticks += 5 * kMinute - 30 * clock::kTicksPerSecond;
  EXPECT_EQ(Launch().rewardAmount, 0) << "four and a half minutes since the game went to the background";

  // Quitting with the reward on offer keeps it on offer.
  ticks += 30 * kMinute;
  EXPECT_EQ(Launch().rewardAmount, 60);
  Frames(60 * 60);
  runtime->ApplicationQuit();
  EXPECT_EQ(Launch().rewardAmount, 60);
}

// Winding the clock back is not time away, and putting it right again pays only the time really away: the stored
// moment is never moved back, and play while the clock is behind moves it on by the time played.
TEST_F(OfflineRewardTest, AClockSetBackwardsPaysNothingAndThePutRightClockPaysOnlyTheTimeAway) {
  struct Case {
    int64_t back;      // how far the clock is wound back at the second launch
    int64_t played;    // play on that launch before a kill
    int64_t away;      // real time away after it, when the clock is put right
    int amount;        // paid at the launch after
    const char* told;  // in the one log line
  };
  const Case cases[] = {
      {14 * kMinute, 0, 30 * kMinute, 60, "14 minutes behind"},
      {2 * kMinute, 0, 5 * kMinute, 10, "2 minutes behind"},
      {3 * 24 * 60 * kMinute, 0, 12 * kMinute, 20, "3 days behind"},
      {5 * 60 * kMinute, 0, 0, 0, "5 hours behind"},  // put right at once: nothing
      // Ten minutes of play with the clock an hour behind are not time away when it is put right.
      {60 * kMinute, 10 * kMinute, 22 * kMinute, 40, "60 minutes behind"},
  };
  for (const Case& c : cases) {
    runtime.reset();
    Launch();
    const int64_t seen = Stored();
    ticks = seen - c.back;
    ::testing::internal::CaptureStderr();
    OfflineRewardManager& behind = Launch();
    Frames(static_cast<int>(c.played * 60 / clock::kTicksPerSecond));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(behind.rewardAmount, 0) << c.told;
    EXPECT_FALSE(Shown(behind)) << c.told;
    EXPECT_NE(log.find(c.told), std::string::npos) << log;
    EXPECT_EQ(log.find("behind"), log.rfind("behind")) << "said once: " << log;
    EXPECT_GE(Stored(), seen + c.played - clock::kTicksPerSecond * OfflineRewardManager::kStoreSeconds) << c.told;
    EXPECT_LE(Stored(), seen + c.played) << c.told;

    ticks = seen + c.played + c.away;
    OfflineRewardManager& right = Launch();
    EXPECT_EQ(right.rewardAmount, c.amount) << c.told;
    if (c.amount > 0) right.claimBtn->onClick.Invoke();
    Frames(120);
    EXPECT_EQ(Launch().rewardAmount, 0) << "paid once: " << c.told;
  }
}

// The clock wound back while the game runs: the moments stored meanwhile stay at or after the last one stored.
TEST_F(OfflineRewardTest, AClockSetBackwardsDuringPlayNeverMovesTheStoredMomentBack) {
  Launch();
  Frames(60 * 60);
  const int64_t seen = Stored();
  ::testing::internal::CaptureStderr();
  clock->Set(clock->UtcTicks() - 60 * kMinute);
  Frames(static_cast<int>(OfflineRewardManager::kStoreSeconds + 1) * 60);
  runtime->ApplicationQuit();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("minutes behind"), std::string::npos) << log;
  EXPECT_GT(Stored(), seen);
  ticks = Stored() + 7 * kMinute;  // the clock put right, seven minutes after the quit
  EXPECT_EQ(Launch().rewardAmount, 10);
}

TEST_F(OfflineRewardTest, ADamagedMomentOrAnAbsurdOneNeverWrapsTheAmount) {
  for (const char* damage : {"not a moment", "", "12 ", "9223372036854775807", "99999999999999999999"}) {
    runtime.reset();
    Launch();
    runtime->prefs().SetString(Key::LastOfflineRewardTime, damage);
    ::testing::internal::CaptureStderr();
    OfflineRewardManager& damaged = Launch();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << damage;
    EXPECT_EQ(damaged.rewardAmount, 0) << damage;
    EXPECT_FALSE(Shown(damaged)) << damage;
    EXPECT_GE(Stored(), ticks - clock::kTicksPerSecond) << "replaced by the moment of the launch: " << damage;
  }
  EXPECT_EQ(OfflineRewardManager::AmountFor(std::numeric_limits<int64_t>::max() / 2, 10),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(OfflineRewardManager::AmountFor(9, 10), 10);
  EXPECT_EQ(OfflineRewardManager::AmountFor(1'000'000, 0), 0);
  EXPECT_EQ(OfflineRewardManager::AmountFor(-60, 10), 0);
}

TEST(TimerCanvasTest, CountsDownASecondAtATimeAndHidesAtZero) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& widget = runtime.CreateGameObject("Timer");
  auto& timer = widget.AddComponent<TimerCanvas>();
  timer.timerText = runtime.CreateGameObject("Text", &widget.transform()).AddComponent<Text>();
  timer.SetTimer(75);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 60 * 80 && widget.activeSelf(); ++frame) {
    runtime.Tick(1.0 / 60.0);
    if (shown.empty() || shown.back() != timer.timerText->text()) shown.push_back(timer.timerText->text());
  }
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "");
  EXPECT_EQ(shown[1], "01:15");
  EXPECT_EQ(shown[2], "01:14");
  EXPECT_EQ(shown[shown.size() - 2], "00:01");
  EXPECT_EQ(shown.back(), "00:00");
  EXPECT_FALSE(widget.activeSelf());
  EXPECT_EQ(timer.counterTime, -1);
  EXPECT_EQ(timer.Format(125, 3), "125:03");
}

}  // namespace
}  // namespace gemshaft
