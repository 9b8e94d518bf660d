// The save under kills: a process commits a frame's changes as fast as it can (a counter, the moment, a few
// values) and is killed with SIGKILL at a random moment, again and again on the same save. After each kill the
// save must open without a notice (nothing damaged) and hold the last commit the process reported, or the one it
// was making: a record kept by this process, which the kill cannot reach. GEMSHAFT_KILLS=200 runs the full loop
// (scripts/save-faults); the default is the quick form the test suite runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;

// Commits frame after frame from the stored counter on, writing each committed counter to `record`; never returns.
[[noreturn]] void PlayUntilKilled(const std::string& path, int record) {
  std::string notice;
  auto store = SqlitePrefStore::Open(path, &notice);
  if (store == nullptr || !notice.empty()) _exit(2);
  for (int32_t frame = store->GetInt("Frame") + 1;; ++frame) {
    store->SetInt("Frame", frame);
    store->SetFloat("Oxygen", static_cast<float>(frame % 100) / 100.0f);
    store->SetString("Moment", std::to_string(5251022078427387904ll + frame));
    store->SetString("Slot" + std::to_string(frame % 40), std::string(100 + frame % 300, 'x'));
    if (!store->Commit()) continue;  // refused for a moment: the same changes go with the next frame
    if (write(record, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(3);
  }
}

TEST(KillLoopTest, AKillAtAnyMomentDamagesNothingAndLosesAtMostTheCommitInFlight) {
  const char* count = std::getenv("GEMSHAFT_KILLS");
  const int kills = count != nullptr ? std::atoi(count) : 12;
  std::string pattern = (fs::temp_directory_path() / "gemshaft-kills-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/save.sqlite3";
  std::mt19937 random(kills);
  int damaged = 0, lost = 0, inFlightKept = 0;
  int32_t before = 0;  // what the save held when the round began
  for (int round = 0; round < kills; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      PlayUntilKilled(path, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    usleep(std::uniform_int_distribution<useconds_t>(2000, 60000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself with " << WEXITSTATUS(status);
    int32_t reported = before, frame = 0;  // a player killed before its first commit reported nothing
    while (read(pipeEnds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) reported = frame;
    close(pipeEnds[0]);

    std::string notice;
    auto store = SqlitePrefStore::Open(path, &notice);
    ASSERT_NE(store, nullptr) << notice;
    if (!notice.empty()) {
      ++damaged;
      ADD_FAILURE() << "kill " << round << ": " << notice;
      continue;
    }
    const int32_t stored = store->GetInt("Frame");
    if (stored < reported) {
      lost += reported - stored;
      ADD_FAILURE() << "kill " << kill << ": frame " << reported << " was committed, the save holds " << stored;
    }
    EXPECT_LE(stored, reported + 1) << "a commit the player never made";
    if (stored == reported + 1) ++inFlightKept;
    before = stored;
  }
  std::printf("%d kills: %d damaged, %d committed frames lost, %d commits in flight kept\n", kills, damaged, lost,
              inFlightKept);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace gemshaft
