// The host loop on the shipped level: it boots, runs frames, and notices when the save stops taking the frames'
// changes, so a host can tell the player.
#include "host/Session.h"
#include "platform/clock/DeviceClock.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace gemshaft::host {
namespace {

// A save whose disk can be made to refuse every write.
class FlakyStore final : public PrefStore {
 public:
  bool refuse = true;

 protected:
  bool Persist(const std::vector<Change>&) override { return !refuse; }
};

SessionOptions ShippedLevel() {
  SessionOptions options;
  options.dataDir = testing::SourcePath("data");
  options.now = "2026-12-23T08:00:00Z";
  return options;
}

TEST(SessionTest, SaysOnceTheSaveKeepsRefusingWritesAndStopsSayingItOnceItTakesThem) {
  Session session({"test", false, false});
  ASSERT_TRUE(session.Start(ShippedLevel()));
  auto store = std::make_unique<FlakyStore>();
  FlakyStore& flaky = *store;
  session.runtime().SetPrefs(std::move(store));
  ASSERT_TRUE(session.Frame(1.0 / 60.0));
  EXPECT_FALSE(session.saveFailing());  // nothing to write yet

  // A refusal for a moment is tried again next frame without a word; one that lasts is said.
  session.runtime().prefs().SetInt("Level", 2);
  ASSERT_TRUE(session.Frame(1.0 / 60.0));
  EXPECT_FALSE(session.saveFailing());
  for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(session.Frame(1.0 / 60.0));
  EXPECT_TRUE(session.saveFailing());
  EXPECT_TRUE(session.runtime().prefs().HasPendingChanges());  // the change is still waiting for the disk

  flaky.refuse = false;
  ASSERT_TRUE(session.Frame(1.0 / 60.0));
  EXPECT_FALSE(session.saveFailing());
  EXPECT_EQ(session.Finish(), 0);
}

TEST(SessionTest, TheDeviceClockRunsWithTheFrames) {
  Session session({"test", false, false});
  ASSERT_TRUE(session.Start(ShippedLevel()));
  int64_t start = session.runtime().clock().UtcTicks();
  for (int i = 0; i < 90; ++i) ASSERT_TRUE(session.Frame(1.0 / 60.0));
  EXPECT_NEAR(static_cast<double>(session.runtime().clock().UtcTicks() - start), 1.5e7, 90.0);
}

}  // namespace
}  // namespace gemshaft::host
