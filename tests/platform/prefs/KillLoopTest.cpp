// The save under kills: a process commits a frame's changes (a counter, the moment, a few values) and is killed
// with SIGKILL at a random moment, again and again on the same save. Every other round commits as fast as it can,
// so that kills land inside the file's writes as often as possible; the rounds between commit sixty frames a
// second, as the game does, and show what a player can lose: the frames handed over to the save's own thread and
// not yet written when the kill came. After each kill the save must open without a notice (nothing damaged) and
// hold at least the last frame the store had reported as written, and at most the last frame handed over: a record
// kept in memory shared with this process, which the kill cannot reach. GEMSHAFT_KILLS=200 runs the full loop
// (scripts/save-faults); the default is the quick form the test suite runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;

// What the player has done so far, as it goes: the last frame handed over and the last one in the file.
struct Record {
  std::atomic<int32_t> handedOver{0};
  std::atomic<int32_t> written{0};
};

// Commits frame after frame from the stored counter on, back to back or sixty a second, keeping `record` up to
// date; never returns.
[[noreturn]] void PlayUntilKilled(const std::string& path, Record& record, bool paced) {
  std::string notice;
  auto store = SqlitePrefStore::Open(path, &notice);
  if (store == nullptr || !notice.empty()) _exit(2);
  const int32_t first = store->GetInt("Frame") + 1;
  auto nextFrame = std::chrono::steady_clock::now();
  for (int32_t frame = first;; ++frame) {
    store->SetInt("Frame", frame);
    store->SetFloat("Oxygen", static_cast<float>(frame % 100) / 100.0f);
    store->SetString("Moment", std::to_string(5251022078427387904ll + frame));
    store->SetString("Slot" + std::to_string(frame % 40), std::string(100 + frame % 300, 'x'));
    // Every frame changes the save, so every commit is one hand-over, refused or not (a refused one goes again
    // with the next frame's).
    store->Commit();
    record.handedOver.store(frame);
    const auto written = static_cast<int32_t>(store->commitsWritten());
    if (written > 0) record.written.store(first + written - 1);
    if (paced) {
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
    }
  }
}

TEST(KillLoopTest, AKillAtAnyMomentDamagesNothingAndLosesNothingTheStoreHadWritten) {
  const char* count = std::getenv("GEMSHAFT_KILLS");
  const int kills = count != nullptr ? std::atoi(count) : 12;
  std::string pattern = (fs::temp_directory_path() / "gemshaft-kills-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/save.sqlite3";
  std::mt19937 random(kills);
  int damaged = 0, lost = 0, pacedUnwritten = 0, pacedMost = 0, pacedKills = 0;
  int32_t before = 0;  // what the save held when the round began
  for (int round = 0; round < kills; ++round) {
    const bool paced = round % 2 == 1;
    void* shared = mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    // A player killed before it got anywhere leaves the save as the round found it.
    Record& record = *new (shared) Record;
    record.handedOver = record.written = before;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayUntilKilled(path, record, paced);
    // Paced rounds live longer: a few frames' worth, the kill at any moment of a frame.
    usleep(std::uniform_int_distribution<useconds_t>(2000, paced ? 150000 : 60000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself with " << WEXITSTATUS(status);
    const int32_t written = record.written, handedOver = record.handedOver;
    munmap(shared, sizeof(Record));

    std::string notice;
    auto store = SqlitePrefStore::Open(path, &notice);
    ASSERT_NE(store, nullptr) << notice;
    if (!notice.empty()) {
      ++damaged;
      ADD_FAILURE() << "kill " << round << ": " << notice;
      continue;
    }
    const int32_t stored = store->GetInt("Frame");
    if (stored < written) {
      lost += written - stored;
      ADD_FAILURE() << "kill " << round << ": frame " << written << " was written, the save holds " << stored;
    }
    // The frame being handed over as the kill came may be in, too.
    EXPECT_LE(stored, handedOver + 1) << "a commit the player never made";
    if (paced) {
      const int unwritten = std::max(0, handedOver - stored);
      pacedUnwritten += unwritten;
      pacedMost = std::max(pacedMost, unwritten);
      ++pacedKills;
    }
    before = stored;
  }
  std::printf(
      "%d kills: %d damaged, %d written frames lost; of the %d kills at sixty frames a second, %d frames handed "
      "over and not yet written in all, at most %d at one kill\n",
      kills, damaged, lost, pacedKills, pacedUnwritten, pacedMost);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace gemshaft
