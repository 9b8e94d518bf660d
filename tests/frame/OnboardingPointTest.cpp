// Onboarding points: only the first report counts, a point waits for the one before it, a saved point stays done,
// and the guidance hears of each counted report through its runtime's hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Key.h"
#include "frame/OnboardingPoint.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

std::vector<std::string> gReports;

class OnboardingPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    gReports.clear();
    runtime.Extension<OnboardingHooks>().pointDone = [](OnboardingPoint& p) {
      gReports.push_back(p.gameObject().name());
    };
  }
  OnboardingPoint& Point(const char* name) { return runtime.CreateGameObject(name).AddComponent<OnboardingPoint>(); }
  void Frame() { runtime.Tick(1.0 / 60.0); }
  int Finished(const char* name) { return runtime.prefs().GetInt(Key::TutorialFinished(name), -1); }

  Runtime runtime;
};

TEST_F(OnboardingPointTest, StartCreatesTheKeyAndOnlyTheFirstReportCounts) {
  runtime.prefs().SetInt(Key::TutorialFinished("Saved"), 1);
  OnboardingPoint& sell = Point("SellMine");
  OnboardingPoint& saved = Point("Saved");
  Frame();
  EXPECT_EQ(Finished("SellMine"), 0);
  EXPECT_EQ(Finished("Saved"), 1);

  sell.NextTutorial();
  sell.NextTutorial();
  saved.NextTutorial();  // done in an earlier run
  EXPECT_EQ(Finished("SellMine"), 1);
  EXPECT_TRUE(sell.isShowed);
  EXPECT_FALSE(saved.isShowed);
  EXPECT_EQ(gReports, std::vector<std::string>{"SellMine"});
}

TEST_F(OnboardingPointTest, APointWaitsForThePointBeforeIt) {
  OnboardingPoint& first = Point("First");
  OnboardingPoint& second = Point("Second");
  second.beforeTransform = first.gameObject();
  OnboardingPoint& third = Point("Third");
  GameObject& gone = Point("Gone").gameObject();
  third.beforeTransform = gone;
  Frame();

  second.NextTutorial();  // too early: changes nothing, and a later report still counts
  EXPECT_EQ(Finished("Second"), 0);
  first.NextTutorial();
  second.NextTutorial();
  EXPECT_EQ(Finished("Second"), 1);

  runtime.Destroy(gone);  // the guidance removes a point once its step is done
  Frame();
  third.NextTutorial();
  EXPECT_EQ(gReports, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(OnboardingPointTest, WithoutGuidanceAReportStillMarksThePoint) {
  Runtime other;
  other.MakeCurrent();
  OnboardingPoint& point = other.CreateGameObject("Lonely").AddComponent<OnboardingPoint>();
  other.Tick(1.0 / 60.0);
  point.NextTutorial();
  EXPECT_EQ(other.prefs().GetInt(Key::TutorialFinished("Lonely")), 1);
  EXPECT_TRUE(gReports.empty());  // the hook of the other runtime is not this one's
  runtime.MakeCurrent();
}

}  // namespace
}  // namespace gemshaft
