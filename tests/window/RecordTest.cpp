// A window session kept with --record replays in the simulator to the same save: the session here is driven by a
// script (the day's reward claimed, a coin collected, the window minimised and back, a stretch of free walking),
// as a player's fingers would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/prefs/sqlite/SqlitePrefStore.h"
#include "support/Files.h"
#include "window/ScratchDir.h"

namespace gemshaft {
namespace {

std::map<std::string, PrefValue, std::less<>> SaveAt(const std::string& path) {
  std::string notice;
  auto store = SqlitePrefStore::Open(path, &notice);
  EXPECT_NE(store, nullptr) << notice;
  return store != nullptr ? store->Values() : std::map<std::string, PrefValue, std::less<>>{};
}

TEST(Record, AWindowSessionReplaysInTheSimulatorToTheSameSave) {
  std::string dir = ScratchDir();
  std::string windowSave = dir + "gemshaft-rec-window.sqlite3", simSave = dir + "gemshaft-rec-sim.sqlite3";
  for (const std::string& save : {windowSave, simSave}) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((save + suffix).c_str());
  }
  std::string drive = dir + "gemshaft-rec-drive.txt", recording = dir + "gemshaft-rec.txt";
  std::ofstream(drive) << "set-save Gem float 3\n"  // before the game starts: the save the recording starts from
                          "wait 6.5\ntap DailyReward/Canvas/Card/Claim\nwait 1\ntap GameCanvas/TapToStart\n"
                          "walk-to tag:Money\n"
                          "pause on\nwait 0.4\npause off\n"  // as a minimised window: the game stores the moment
                          "stick 0.5 -0.8\nwait 0.7\nrelease\nwait 1.2\n";
  std::string window = std::string(GEMSHAFT_HOST_BINARY) + " --data " GEMSHAFT_SHIPPED_DATA " --save " + windowSave +
                       " --script " + drive + " --record " + recording + " --screenshot " + dir +
                       "gemshaft-rec.png --at 12.5 2>/dev/null";
  ASSERT_EQ(std::system(window.c_str()), 0);
  std::string sim = std::string(GEMSHAFT_SIM_BINARY) + " --data " GEMSHAFT_SHIPPED_DATA " --save " + simSave +
                    " --script " + recording;
  ASSERT_EQ(std::system(sim.c_str()), 0);
  // The pause is kept where it happened, between frames of the session.
  const std::string kept = testing::ReadBytes(recording);
  const size_t paused = kept.find("\npause on\n"), resumed = kept.find("\npause off\n");
  EXPECT_NE(paused, std::string::npos) << kept;
  EXPECT_NE(resumed, std::string::npos) << kept;
  EXPECT_LT(paused, resumed);

  auto played = SaveAt(windowSave), replayed = SaveAt(simSave);
  EXPECT_EQ(played, replayed);
  // The session did something worth replaying: the day's reward claimed (100) and the coin it walked to (20).
  ASSERT_TRUE(played.count("Money"));
  EXPECT_EQ(std::get<float>(played.at("Money")), 120.0f);
}

}  // namespace
}  // namespace gemshaft
