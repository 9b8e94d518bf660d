// Damaged saves by the hundred: bit flips, cuts, empty files, random bytes, tables of another shape, a folder in
// the save's place and bit flips in the log of a running game, each opened as the game opens its save. Every one
// must come out read unchanged (a log may lose its last commit, as a kill in its middle does), or restored from
// the backup with a notice, or kept aside with a fresh save that writes; never a crash, never a value silently
// changed. GEMSHAFT_DAMAGED_SAVES=1000 runs the full suite (scripts/save-faults); the
// default is the quick form the test suite runs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/prefs/sqlite/SqlitePrefStore.h"
#include "support/Files.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, PrefValue, std::less<>>;

using testing::ReadBytes;
using testing::WriteBytes;

void Fill(PrefStore& store, int generation) {
  for (int i = 0; i < 120; ++i) {
    const std::string key = "Key" + std::to_string(i);
    if (i % 3 == 0) store.SetInt(key, i * 1000 + generation);
    if (i % 3 == 1) store.SetFloat(key, static_cast<float>(i) / 7.0f + static_cast<float>(generation));
    if (i % 3 == 2) store.SetString(key, std::string(40 + i, static_cast<char>('a' + (i + generation) % 26)));
  }
}

enum class Outcome { kUnchanged, kRestored, kFresh, kSilentlyChanged, kUnsaved };

class DamagedSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gemshaft-damaged-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The originals: a closed save with a backup of an earlier state, and a save caught with its log in use.
    const fs::path origin = dir_ / "origin" / "save.sqlite3";
    std::string notice;
    {
      auto store = SqlitePrefStore::Open(origin.string(), &notice);
      ASSERT_NE(store, nullptr) << notice;
      Fill(*store, 1);
      ASSERT_TRUE(store->Commit());
      store->BackUpNow();
      backupValues_ = store->Values();
      Fill(*store, 2);
      ASSERT_TRUE(store->Commit());
      closedValues_ = store->Values();
    }
    closed_ = ReadBytes(origin);
    for (const auto& entry : fs::directory_iterator(origin.parent_path())) {
      if (entry.path().filename().string().starts_with("save.sqlite3.backup-")) backupName_ = entry.path().filename();
    }
    backup_ = ReadBytes(origin.parent_path() / backupName_);
    {
      auto store = SqlitePrefStore::Open(origin.string(), &notice);
      ASSERT_NE(store, nullptr) << notice;
      Fill(*store, 3);
      ASSERT_TRUE(store->Commit());
      store->WaitUntilWritten();  // frames a game's length apart: each written on its own, not with the next
      beforeLastValues_ = store->Values();
      store->SetInt("Last", 1);  // the last commit: a kill in its middle may cost it, and so may damage to it
      ASSERT_TRUE(store->Commit());
      loggedValues_ = store->Values();
      // Copied while the game runs, once the store has written what it was handed: as a kill would leave it.
      store->WaitUntilWritten();
      logged_ = ReadBytes(origin);
      loggedLog_ = ReadBytes(origin.string() + "-wal");
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Makes damaged save number `n` in its own folder and opens it as the game does.
  Outcome Try(int n, std::string& what) {
    std::mt19937 random(static_cast<unsigned>(n) * 2654435761u);
    const fs::path folder = dir_ / std::to_string(n);
    const fs::path save = folder / "save.sqlite3";
    fs::create_directories(folder);
    WriteBytes(folder / backupName_, backup_);
    std::string bytes = closed_;
    Table expected = closedValues_;
    const auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
    switch (n % 8) {
      case 0:
      case 1: {  // bit flips anywhere in the file
        const int flips = 1 + static_cast<int>(at(3));
        for (int i = 0; i < flips; ++i) bytes[at(bytes.size())] ^= static_cast<char>(1 << at(8));
        what = "bit flips";
        WriteBytes(save, bytes);
        break;
      }
      case 2:
        what = "cut short";
        WriteBytes(save, bytes.substr(0, at(bytes.size())));
        break;
      case 3:
        what = n % 16 == 3 ? "empty" : "random bytes";
        for (char& c : bytes) c = static_cast<char>(random());
        WriteBytes(save, n % 16 == 3 ? std::string() : bytes.substr(0, 512 + at(8192)));
        break;
      case 4: {
        static const char* const kShapes[] = {
            "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;",
            "CREATE TABLE extra (x);",
            "ALTER TABLE prefs ADD COLUMN extra NOT NULL DEFAULT 1;",
            "CREATE VIEW seen AS SELECT * FROM prefs;",
        };
        what = std::string("another shape: ") + kShapes[n / 8 % 4];
        WriteBytes(save, bytes);
        sqlite3* db = nullptr;
        sqlite3_open(save.c_str(), &db);
        sqlite3_exec(db, kShapes[n / 8 % 4], nullptr, nullptr, nullptr);
        sqlite3_close(db);
        break;
      }
      case 5:
        what = "a folder in its place";
        fs::create_directories(save / "inside");
        break;
      case 6:
      case 7: {  // the log of a running game, damaged
        what = "damaged log";
        std::string log = loggedLog_;
        const int flips = 1 + static_cast<int>(at(3));
        for (int i = 0; i < flips; ++i) log[at(log.size())] ^= static_cast<char>(1 << at(8));
        WriteBytes(save, logged_);
        WriteBytes(save.string() + "-wal", log);
        expected = loggedValues_;
        break;
      }
    }

    std::string notice;
    auto store = SqlitePrefStore::Open(save.string(), &notice);
    if (store == nullptr) return Outcome::kUnsaved;
    Outcome outcome;
    if (notice.empty()) {
      // Damage to the last commit's frames reads as a kill in its middle did: without the frame in flight.
      const bool lastCommitLost = n % 8 >= 6 && store->Values() == beforeLastValues_;
      outcome = store->Values() == expected || lastCommitLost ? Outcome::kUnchanged : Outcome::kSilentlyChanged;
    } else if (store->Values() == backupValues_ && notice.find("backup") != std::string::npos) {
      outcome = Outcome::kRestored;
    } else {
      outcome = Outcome::kFresh;
    }
    // Whatever came out must take the game's writes.
    store->SetInt("Written", n);
    if (!store->Commit()) return Outcome::kUnsaved;
    store.reset();
    store = SqlitePrefStore::Open(save.string(), &notice);
    if (store == nullptr || store->GetInt("Written", -1) != n) return Outcome::kUnsaved;
    store.reset();
    fs::remove_all(folder);
    return outcome;
  }

  fs::path dir_;
  std::string closed_, logged_, loggedLog_, backup_;
  fs::path backupName_;
  Table closedValues_, loggedValues_, beforeLastValues_, backupValues_;
};

TEST_F(DamagedSavesTest, EachIsReadUnchangedRestoredOrKeptAsideNeverSilentlyChanged) {
  const char* count = std::getenv("GEMSHAFT_DAMAGED_SAVES");
  const int files = count != nullptr ? std::atoi(count) : 48;
  int unchanged = 0, restored = 0, fresh = 0;
  for (int n = 0; n < files; ++n) {
    std::string what;
    switch (Try(n, what)) {
      case Outcome::kUnchanged:
        ++unchanged;
        break;
      case Outcome::kRestored:
        ++restored;
        break;
      case Outcome::kFresh:
        ++fresh;
        break;
      case Outcome::kSilentlyChanged:
        ADD_FAILURE() << "file " << n << " (" << what << "): read without a word, but its values changed";
        break;
      case Outcome::kUnsaved:
        ADD_FAILURE() << "file " << n << " (" << what << "): no save that takes the game's writes";
        break;
    }
  }
  std::printf("%d damaged saves: %d read unchanged, %d restored from the backup, %d kept aside for a new game\n", files,
              unchanged, restored, fresh);
}

}  // namespace
}  // namespace gemshaft
