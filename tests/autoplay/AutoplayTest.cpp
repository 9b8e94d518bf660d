// The simulated player on the shipped level: from a fresh save it plays the guided first steps in their order and
// then buys every buyable thing within a bounded time, only through the joystick and taps; and a price no one can
// pay stops it with a stuck message that names what it waited for, instead of playing on for ever.
#include "autoplay/Autoplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "expansion/BuyNewThing.h"
#include "frame/Key.h"
#include "game/Boot.h"
#include "onboarding/Onboarding.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Screen.h"
#include "player/JoystickControl.h"
#include "support/TestSupport.h"

namespace gemshaft::autoplay {
namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.random().Seed(3);
    runtime.SetClock(std::make_unique<ManualClock>(clock::TicksFromCivil(2026, 6, 1, 12)));
    runtime.screen().width = 1080;
    runtime.screen().height = 2340;
    std::vector<std::string> errors = game::Boot(runtime, testing::SourcePath("data"));
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  // Plays until the player stops or `seconds` of game time have gone, looking at the game after every frame.
  Autoplayer::Status Play(Autoplayer& player, double seconds, const std::function<void()>& look = {}) {
    Autoplayer::Status status = Autoplayer::Status::Playing;
    for (int frame = 0; frame < static_cast<int>(seconds / testing::kFrame); ++frame) {
      if ((status = player.BeforeFrame()) != Autoplayer::Status::Playing) break;
      runtime.Tick(testing::kFrame);
      if (look) look();
    }
    return status;
  }

  Runtime runtime;
};

TEST_F(AutoplayTest, FollowsTheGuideThenBuysEveryBuyableThingOfTheShippedLevelWithinThreeHours) {
  Autoplayer player(runtime);
  // The guide accepts a step done out of its turn (a thing bought before its step shows); a player who follows it
  // does each step while it is the one on show, so the steps done are always the first ones of the list.
  Ref<Onboarding> guide;
  bool seen = false;
  std::string outOfTurn;
  // Where the player is, as the ground state says: the stair while it climbs, the top floor while it walks there
  // (a reading of "mine" there was once seen, and the oxygen, the hand and the camera follow this state).
  std::string misplaced;
  auto look = [&] {
    if (const GameObject* p = game::Player(runtime); p != nullptr && misplaced.empty()) {
      using Ground = JoystickControl::GroundStates;
      const auto* control = p->GetComponent<JoystickControl>();
      const bool onStair = control->state == JoystickControl::State::inStairs;
      const bool onTop = control->state == JoystickControl::State::inGround && control->moveable &&
                         p->transform().position().y >= 1.5f;
      if ((onStair && control->groundStates != Ground::Stair) || (onTop && control->groundStates != Ground::Top)) {
        for (const auto& [value, name] : EnumNames<Ground>::values) {
          if (value == control->groundStates) misplaced = std::string(name);
        }
        misplaced += std::string(onStair ? " on the stair" : " on the top floor") + " at " +
                     std::to_string(runtime.time().time) + " s";
      }
    }
    if (!seen) {
      GameObject* o = runtime.Find("Onboarding");
      guide = o != nullptr ? o->GetComponent<Onboarding>() : nullptr;
      seen = static_cast<bool>(guide);
    }
    if (!guide) return;  // not loaded yet, or gone with its last step
    bool gap = false;
    for (const Onboardings& step : guide->onboardings) {
      if (step.isShowed && gap && outOfTurn.empty()) outOfTurn = step.transform ? step.transform->name() : "?";
      gap = gap || !step.isShowed;
    }
  };
  ASSERT_EQ(Play(player, 3 * 3600, look), Autoplayer::Status::Finished) << player.message();
  const PlayLog& log = player.log();
  EXPECT_EQ(log.outcome, "finished");
  EXPECT_EQ(outOfTurn, "") << "a guided step done before the ones ahead of it";
  EXPECT_EQ(misplaced, "") << "the ground state misread where the player is";
  EXPECT_EQ(runtime.prefs().GetInt(Key::AllTutorialsDone), 1);
  for (const char* key : {"first dig", "first money truck", "purchase FactoryArea", "purchase MeltingMachineArea",
                          "purchase RingMakerArea", "first sale Ring", "guided sequence done", "shovel needed 2",
                          "shovel 2", "everything bought"}) {
    EXPECT_NE(log.Find(key), nullptr) << key;
  }
  // The guide is meant to end within twenty minutes of a new player's game.
  const PlayLog::Milestone* end = log.Find("guided sequence done");
  EXPECT_LT(end != nullptr ? end->time : 1e9, 20 * 60);
  // Every thing with a price sign was paid in full.
  int things = 0;
  for (Transform* root : runtime.activeScene().roots) {
    std::vector<BuyNewThing*> found;
    root->gameObject().GetComponentsInChildren<BuyNewThing>(found, true);
    for (BuyNewThing* t : found) {
      ++things;
      EXPECT_TRUE(t->IsBought()) << t->gameObject().name();
    }
  }
  EXPECT_GT(things, 0);
  // The milestones come in the order of play, and the time was spent on something.
  for (size_t i = 1; i < log.milestones.size(); ++i) EXPECT_LE(log.milestones[i - 1].time, log.milestones[i].time);
  EXPECT_GT(log.activitySeconds.at("digging"), 0);
  EXPECT_GT(log.EarnedBySource().at("customers"), 0);
}

TEST_F(AutoplayTest, APriceNoOneCanPayStopsItWithAStuckMessage) {
  BuyNewThing* factory = nullptr;
  for (int frame = 0; frame < 10 * 60 && factory == nullptr; ++frame) {  // the level loads after the boot screen
    runtime.Tick(testing::kFrame);
    if (GameObject* o = runtime.Find("Expansion/FactoryArea")) factory = o->GetComponent<BuyNewThing>();
  }
  ASSERT_NE(factory, nullptr);
  factory->cost = 10000000;
  Autoplayer player(runtime, {.idleLimitSeconds = 120, .patienceSeconds = 10 * 60});
  ASSERT_EQ(Play(player, 3600), Autoplayer::Status::Stuck);
  // Either nothing is bought for the patience given, or nothing is left to do (the mine objects dug have no
  // taker once the truck has moved on); the message names what it was waiting for.
  const std::string& said = player.message();
  EXPECT_EQ(said.rfind("stuck: nothing ", 0), 0u) << said;
  EXPECT_NE(said.find("waiting for money for "), std::string::npos) << said;
  EXPECT_NE(said.find(" to pay, "), std::string::npos) << said;
  EXPECT_EQ(player.log().outcome, player.message());
  EXPECT_FALSE(factory->IsBought());
  // It went on earning meanwhile: the truck bought what it dug.
  EXPECT_NE(player.log().Find("first money truck"), nullptr);
}

}  // namespace
}  // namespace gemshaft::autoplay
