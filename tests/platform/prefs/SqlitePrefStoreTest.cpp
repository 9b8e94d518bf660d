#include "platform/prefs/sqlite/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "alloc_counter/AllocationCounter.h"
#include "platform/prefs/sqlite/SaveKeeper.h"
#include "support/Files.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

// Runs SQL on a database file with a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real save with enough rows to span many pages, closed in an orderly way (the log checkpointed away).
void WriteLargeSave(const fs::path& file) {
  std::string notice;
  auto store = SqlitePrefStore::Open(file.string(), &notice);
  ASSERT_NE(store, nullptr) << notice;
  for (int i = 0; i < 400; ++i) store->SetString("Key" + std::to_string(i), std::string(200, char('a' + i % 26)));
  ASSERT_TRUE(store->Commit());
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gemshaft-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / "nested" / "save.sqlite3";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opens the save, expecting it to open; `notice` gets the message for the player.
  std::unique_ptr<SqlitePrefStore> Open(std::string& notice) {
    auto store = SqlitePrefStore::Open(path_.string(), &notice);
    EXPECT_NE(store, nullptr) << notice;
    return store;
  }

  // Files next to the save whose names begin with `prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // The copies of damaged saves kept beside the save, without the log and shared-memory files kept with them.
  std::vector<fs::path> KeptCopies() const {
    std::vector<fs::path> kept = FilesStartingWith("save.sqlite3.damaged-");
    std::erase_if(
        kept, [](const fs::path& file) { return file.string().ends_with("-wal") || file.string().ends_with("-shm"); });
    return kept;
  }

  // The one damaged save kept aside (empty when there is none): it holds `bytes` as they were, and the one line
  // `notice` names where it went.
  fs::path ExpectKeptAside(const std::string& bytes, const std::string& notice) const {
    const std::vector<fs::path> kept = KeptCopies();
    EXPECT_EQ(kept.size(), 1u);
    if (kept.empty()) return {};
    EXPECT_EQ(ReadBytes(kept.front()), bytes);
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_NE(notice.find(kept.front().string()), std::string::npos) << notice;
    return kept.front();
  }

  // The save opens again without a word to the player and holds the money last written (and the gem, when
  // named): after damage, the fresh save is a save like any other.
  void ExpectReopensHolding(int32_t money, const char* gem = nullptr) {
    std::string notice;
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("Money"), money);
    if (gem != nullptr) {
      EXPECT_EQ(store->GetString("Gem"), gem);
    }
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveAReopenExactly) {
  const std::map<std::string, PrefValue, std::less<>> expected = {
      {"Money", int32_t{-42}},
      {"Min", std::numeric_limits<int32_t>::min()},
      {"Max", std::numeric_limits<int32_t>::max()},
      {"Oxygen", 0.1f},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Name", std::string("Ru\"by' ünd \0nul", 15)},
      {"Empty", std::string()},
      {"'); DROP TABLE prefs; --", int32_t{1}},  // keys are bound, never spliced into SQL
  };
  std::string notice = "stale";
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(fs::exists(path_));
    store->SetInt("Deleted", 5);
    store->SetString("Retyped", "text");
    ASSERT_TRUE(store->Commit());
    store->DeleteKey("Deleted");
    store->SetInt("Retyped", 3);
    for (const auto& [key, value] : expected) {
      if (auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
    ASSERT_TRUE(store->Commit());
  }
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(notice, "");
  auto withRetyped = expected;
  withRetyped.emplace("Retyped", int32_t{3});
  EXPECT_EQ(store->Values(), withRetyped);
  EXPECT_FALSE(store->HasPendingChanges());  // loading is not a change
}

TEST_F(SqlitePrefStoreTest, ClosingCommitsWhatIsPendingAndNaNSurvives) {
  std::string notice;
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    store->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->HasKey("Speed"));
  EXPECT_TRUE(std::isnan(store->GetFloat("Speed")));
}

// The phone's system may kill the game at any moment; what the store has reported written must be there afterwards.
TEST_F(SqlitePrefStoreTest, ACommittedFrameSurvivesAKilledProcess) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string notice;
    auto store = SqlitePrefStore::Open(path_.string(), &notice);
    if (!store) _exit(1);
    store->SetInt("Money", 1234);
    store->SetString("Gem", "emerald");
    if (!store->Commit()) _exit(2);
    store->WaitUntilWritten();
    store->SetInt("Money", 99);  // the next frame, never committed
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The values live only in the log: nothing closed the file in an orderly way.
  EXPECT_TRUE(fs::exists(path_.string() + "-wal"));
  ExpectReopensHolding(1234, "emerald");
}

// A frame's commit only hands its changes over. When the file refuses them (here another program holds its write
// lock), the frames learn it from their commits and the changes are not dropped: once the file takes writes again
// they are all in it, the latest value of each key winning over the one that failed first.
TEST_F(SqlitePrefStoreTest, ChangesTheFileRefusedAreWrittenWhenItTakesWritesAgain) {
  std::string notice;
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("Money", 1);
  store->SetString("Gem", "ruby");
  // Handed over; the keeper's thread may take it and be refused before the commit returns, which then says so.
  store->Commit();
  store->WaitUntilWritten();  // returns on the refusal
  EXPECT_EQ(store->commitsWritten(), 0u);
  store->SetInt("Money", 2);
  EXPECT_FALSE(store->Commit()) << "a refused write reads as success";
  EXPECT_TRUE(store->HasPendingChanges());

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The frames go on committing, as the game does every frame, until the commits stop failing and all is in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!store->Commit() || store->commitsWritten() < store->commitsHandedOver()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the refused changes are never written";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(store->HasPendingChanges());
  store.reset();
  ExpectReopensHolding(2, "ruby");
}

// Handing a frame over allocates nothing on the frame once its keys have been written, nor for a key never
// written before with room taken for it, however busy the store's own thread is meanwhile.
TEST_F(SqlitePrefStoreTest, AFramesCommitAllocatesNothingOnTheFrame) {
  std::string notice;
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  store->ReserveKeys(4);
  const auto frame = [&](int i) {
    store->SetInt("Money", i);
    char moment[24];
    std::snprintf(moment, sizeof moment, "%lld", 5251022078427387904ll + i);
    store->SetString("LastOfflineRewardTime", moment);
    return store->Commit();
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame(i));
  store->WaitUntilWritten();
  alloc::CountAllocations counter;
  bool committed = true;
  for (int i = 3; i < 300; ++i) committed = frame(i) && committed;
  store->SetInt("Bought_Workshop/EastFloorArea", 1);
  committed = store->Commit() && committed;
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(committed);
  store->WaitUntilWritten();
  EXPECT_EQ(store->commitsWritten(), store->commitsHandedOver());
}

// The log is folded back into the file on the keeper's thread, never inside a frame's commit: it stays short however
// long the game plays, and what it held is all in the file afterwards. Each frame waits until its changes are
// written, so that each adds to the log whatever the machine's load: handed over back to back, frames are written
// together, in fewer writes the slower the keeper's thread is to run, and the log would grow less for that alone.
TEST_F(SqlitePrefStoreTest, TheLogIsFoldedIntoTheFileAsTheGamePlays) {
  std::string notice;
  constexpr int kFrames = 4000;  // a page or more of log each: twenty times the length at which it is folded
  // Folded once it passes kCheckpointPages, it never reaches twice that (pages of 4 KiB and a frame header each).
  constexpr uintmax_t kLongest = 2 * SaveKeeper::kCheckpointPages * uintmax_t{4096 + 24};
  const fs::path log = path_.string() + "-wal";
  uintmax_t longest = 0;
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    for (int frame = 1; frame <= kFrames; ++frame) {
      store->SetInt("Money", frame);
      store->SetString("Frame" + std::to_string(frame % 50), std::string(300, 'x'));
      ASSERT_TRUE(store->Commit());
      store->WaitUntilWritten();
      ASSERT_EQ(store->commitsWritten(), store->commitsHandedOver());
      longest = std::max(longest, fs::file_size(log));
    }
  }
  EXPECT_LT(longest, kLongest) << "the log is never folded into the file";
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Money"), kFrames);
}

// A save that cannot be read costs the play since the newest backup that reads, not the whole game; three backups
// are kept, and one that is itself damaged is passed over.
TEST_F(SqlitePrefStoreTest, ADamagedSaveIsReplacedByTheNewestBackupThatReads) {
  std::string notice, line;
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    store->SetInt("Money", 1);
    ASSERT_TRUE(store->Commit());
    store->BackUpNow();
    const auto first = FilesStartingWith("save.sqlite3.backup-");
    ASSERT_EQ(first.size(), 1u);
    // Older backups of earlier days, the middle one damaged.
    fs::copy_file(first.front(), path_.string() + ".backup-20261201T080000Z");
    WriteBytes(path_.string() + ".backup-20261202T080000Z", "damaged backup");
    fs::copy_file(first.front(), path_.string() + ".backup-20261203T080000Z");
    fs::rename(first.front(), path_.string() + ".backup-20261204T080000Z");
    store->SetInt("Money", 2);
    ASSERT_TRUE(store->Commit());
    store->BackUpNow();  // today's: the newest, and the oldest of the earlier ones goes
    store->SetInt("Money", 3);
  }
  auto backups = FilesStartingWith("save.sqlite3.backup-");
  ASSERT_EQ(backups.size(), 3u);
  EXPECT_EQ(backups[0].filename(), "save.sqlite3.backup-20261203T080000Z");

  // Today's backup damaged too: the one of 4 December is the newest that reads.
  WriteBytes(backups[2], "damaged too");
  WriteBytes(path_, "a damaged save");
  fs::remove(path_.string() + "-wal");
  {
    auto store = SqlitePrefStore::Open(path_.string(), &notice, &line);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(store->GetInt("Money"), 1);
    EXPECT_NE(notice.find("backup of 2026-12-04 08:00 UTC was restored"), std::string::npos) << notice;
    EXPECT_NE(line.find("2026-12-04 08:00 UTC"), std::string::npos) << line;
    store->SetInt("Money", 4);
  }
  EXPECT_EQ(KeptCopies().size(), 1u);
  ExpectReopensHolding(4);
}

// A save written before rows carried checksums reads as it stands, gets them, and from then on a changed value in
// it is found.
TEST_F(SqlitePrefStoreTest, ASaveWithoutChecksumsGetsThemAndIsCheckedFromThenOn) {
  fs::create_directories(path_.parent_path());
  RunSql(path_,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; "
         "PRAGMA application_id = 1195724115; PRAGMA user_version = 1; "
         "INSERT INTO prefs VALUES ('Money', 0, 250), ('Name', 2, 'Ruby'), ('Speed', 1, 1.5);");
  std::string notice;
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("Money"), 250);
    EXPECT_EQ(store->GetString("Name"), "Ruby");
    EXPECT_EQ(store->GetFloat("Speed"), 1.5f);
  }
  RunSql(path_, "UPDATE prefs SET value = 999999 WHERE key = 'Money';");
  auto store = Open(notice);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(notice.find("checksum"), std::string::npos) << notice;
  EXPECT_FALSE(store->HasKey("Money"));
}

struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSaveTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Whatever is wrong with the file, it is kept byte for byte (with its log) and the game starts a fresh save.
TEST_P(DamagedSaveTest, IsMovedAsideIntactAndAFreshSaveStarts) {
  fs::create_directories(path_.parent_path());
  GetParam().make(path_);
  const std::string bytes = ReadBytes(path_);
  const bool hasLog = fs::exists(path_.string() + "-wal");
  const std::string logBytes = hasLog ? ReadBytes(path_.string() + "-wal") : "";

  std::string notice;
  {
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Values().empty());
    store->SetInt("Money", 7);
  }
  const fs::path moved = ExpectKeptAside(bytes, notice);
  ASSERT_FALSE(moved.empty());
  // Looking inside may have created an empty log; a log that was there is kept as it was.
  if (hasLog || fs::exists(moved.string() + "-wal")) {
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), logBytes);
  }
  ExpectReopensHolding(7);
}

INSTANTIATE_TEST_SUITE_P(
    SqlitePrefStore, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"RandomBytes",
                    [](const fs::path& file) {
                      std::mt19937 random(7);
                      std::string bytes(8192, '\0');
                      for (char& c : bytes) c = static_cast<char>(random());
                      WriteBytes(file, bytes);
                    }},
        DamagedCase{"ShortText", [](const fs::path& file) { WriteBytes(file, "hello\n"); }},
        DamagedCase{"AnotherProgramsDatabase",
                    [](const fs::path& file) {
                      RunSql(file,
                             "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
                    }},
        DamagedCase{"SameTableNameWithoutOurMarker",
                    [](const fs::path& file) {
                      RunSql(file,
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value);"
                             "INSERT INTO prefs VALUES ('Money', 0, 5);");
                    }},
        DamagedCase{"OurMarkerWithoutOurTable",
                    [](const fs::path& file) {
                      RunSql(file,
                             "CREATE TABLE other (x); PRAGMA application_id = 1195724115; PRAGMA user_version = 1;");
                    }},
        DamagedCase{"AnotherProgramsDatabaseWithAnUncheckpointedLog",
                    [](const fs::path& file) {
                      // Opening and closing it the usual way would fold the log into the file.
                      sqlite3* db = nullptr;
                      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                      ASSERT_EQ(
                          sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);",
                                       nullptr, nullptr, nullptr),
                          SQLITE_OK);
                      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                      sqlite3_close(db);
                      ASSERT_TRUE(fs::exists(file.string() + "-wal"));
                    }},
        DamagedCase{"UnsupportedSchemaFormat",
                    [](const fs::path& file) {
                      WriteLargeSave(file);
                      std::string bytes = ReadBytes(file);
                      bytes[47] = 9;  // the schema format number: the library knows 1 to 4
                      WriteBytes(file, bytes);
                    }},
        DamagedCase{"TruncatedSave",
                    [](const fs::path& file) {
                      WriteLargeSave(file);
                      fs::resize_file(file, fs::file_size(file) / 2);
                    }},
        DamagedCase{"SaveWithOverwrittenPages",
                    [](const fs::path& file) {
                      WriteLargeSave(file);
                      std::string bytes = ReadBytes(file);
                      std::mt19937 random(11);
                      for (size_t i = 4096 * 3; i < 4096 * 3 + 2000; ++i) bytes[i] = static_cast<char>(random());
                      WriteBytes(file, bytes);
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

struct UnwritableCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;  // of a save holding Money = 5
};

// A save that reads but would refuse or mangle the game's writes is found at open: it is kept aside, the player
// is told, and the game goes on from its values in a fresh save that does write.
TEST_F(SqlitePrefStoreTest, ASaveThatCannotBeWrittenIsKeptAsideAndPlayGoesOnInAFreshSave) {
  const std::vector<UnwritableCase> cases = {
      {"header that opens it read-only",
       [](const fs::path& file) {
         std::string bytes = ReadBytes(file);
         bytes[18] = 3;  // the write version: newer than the library writes
         WriteBytes(file, bytes);
       }},
      {"extra column that must be filled",
       [](const fs::path& file) {
         RunSql(file,
                "DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
                "extra NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('Money', 0, 5, 1);");
       }},
      {"trigger that refuses writes",
       [](const fs::path& file) {
         RunSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
       }},
      {"table without a unique key",
       [](const fs::path& file) {
         RunSql(file,
                "DROP TABLE prefs; CREATE TABLE prefs (key TEXT, type INTEGER, value); "
                "INSERT INTO prefs VALUES ('Money', 0, 5);");
       }},
      {"view in the table's place",
       [](const fs::path& file) {
         RunSql(file,
                "DROP TABLE prefs; CREATE TABLE data (key, type, value); INSERT INTO data VALUES ('Money', 0, 5); "
                "CREATE VIEW prefs AS SELECT * FROM data;");
       }},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path_.parent_path());
    std::string notice;
    {
      auto store = Open(notice);
      ASSERT_NE(store, nullptr);
      store->SetInt("Money", 5);
    }
    c.spoil(path_);
    const std::string bytes = ReadBytes(path_);
    {
      auto store = Open(notice);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("Money"), 5);
      store->SetInt("Money", 6);
    }
    ExpectKeptAside(bytes, notice);
    EXPECT_NE(notice.find("could not be written"), std::string::npos) << notice;
    ExpectReopensHolding(6);
  }
}

// What a player who may not write there gets from opening a save holding Money = 5, then setting it to 9.
struct OpenedWithoutPermission {
  bool canWriteFolder = false;  // what the player could do there: proves the modes bit
  bool canWriteFile = false;
  bool opened = false;
  int money = 0;
  bool committed = false;
  std::string line;
};

// Opens the save in a child process as a player whom the file's and folder's modes bind: as root (whom no
// permission stops, as when the tests run in a container) the child first takes the unprivileged id 65534, which
// owns the test's files; as anyone else it stays who it is, the files being theirs.
OpenedWithoutPermission OpenWithoutPermission(const fs::path& save) {
  OpenedWithoutPermission result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    std::string report;
    report += access(save.parent_path().c_str(), W_OK) == 0 ? '1' : '0';
    report += access(save.c_str(), W_OK) == 0 ? '1' : '0';
    std::string notice, line;
    if (auto store = SqlitePrefStore::Open(save.string(), &notice, &line)) {
      report += '1';
      report += std::to_string(store->GetInt("Money")) + ' ';
      store->SetInt("Money", 9);
      report += store->Commit() ? '1' : '0';
    } else {
      report += "00 0";
    }
    report += line;
    const bool sent = write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 2);
  }
  close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const size_t space = report.find(' ');
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.size() < 3 || space == std::string::npos) {
    ADD_FAILURE() << "the child reported nothing usable: " << report;
    return result;
  }
  result.canWriteFolder = report[0] == '1';
  result.canWriteFile = report[1] == '1';
  result.opened = report[2] == '1';
  result.money = std::atoi(report.c_str() + 3);
  result.committed = report[space + 1] == '1';
  result.line = report.substr(space + 2);
  return result;
}

// Permissions never drop progress without a word nor lose a file. A read-only save in a folder the player may
// write is kept aside and play goes on from its values in a fresh save that writes. Where the folder itself may
// not be written, nothing can be kept aside or made: the game plays on from the save as it stands, every commit
// fails, the player is told, and the folder is left exactly as it was.
TEST_F(SqlitePrefStoreTest, ASaveThePlayerMayNotWriteIsPlayedOnAndNeverLost) {
  struct Case {
    const char* name;
    bool readOnlyFile, readOnlyFolder;
  };
  for (const Case& c : {Case{"read-only file", true, false}, Case{"read-only folder", false, true},
                        Case{"read-only file in a read-only folder", true, true}}) {
    SCOPED_TRACE(c.name);
    const fs::path folder = path_.parent_path();
    fs::remove_all(folder);
    {
      std::string notice;
      auto store = Open(notice);
      ASSERT_NE(store, nullptr);
      store->SetInt("Money", 5);
    }
    const std::string bytes = ReadBytes(path_);
    if (geteuid() == 0) {
      for (const fs::path& p : {dir_, folder, path_}) ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0) << p;
    }
    if (c.readOnlyFile) fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (c.readOnlyFolder) {
      fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }

    const OpenedWithoutPermission opened = OpenWithoutPermission(path_);
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(opened.canWriteFolder, !c.readOnlyFolder);
    EXPECT_EQ(opened.canWriteFile, !c.readOnlyFile);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.money, 5);
    EXPECT_NE(opened.line, "");
    EXPECT_EQ(opened.line.find('/'), std::string::npos) << "the player's line names no files: " << opened.line;

    std::vector<fs::path> kept = FilesStartingWith("save.sqlite3.damaged-");
    std::erase_if(
        kept, [](const fs::path& file) { return file.string().ends_with("-wal") || file.string().ends_with("-shm"); });
    if (c.readOnlyFolder) {
      EXPECT_FALSE(opened.committed);
      EXPECT_NE(opened.line.find("not be kept"), std::string::npos) << opened.line;
      EXPECT_EQ(FilesStartingWith(""), std::vector<fs::path>{path_});
      EXPECT_EQ(ReadBytes(path_), bytes);
    } else {
      EXPECT_TRUE(opened.committed);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(ReadBytes(kept.front()), bytes);
      std::string notice;
      auto store = Open(notice);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->GetInt("Money"), 9);
    }
  }
}

TEST_F(SqlitePrefStoreTest, AnEarlierKeptCopyIsNeverReplaced) {
  fs::create_directories(path_.parent_path());
  std::string notice;
  for (const char* bytes : {"first damaged save", "second damaged save"}) {
    WriteBytes(path_, bytes);
    auto store = Open(notice);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(notice, "");
  }
  std::vector<std::string> keptBytes;
  for (const fs::path& file : KeptCopies()) keptBytes.push_back(ReadBytes(file));
  std::sort(keptBytes.begin(), keptBytes.end());
  EXPECT_EQ(keptBytes, (std::vector<std::string>{"first damaged save", "second damaged save"}));
}

TEST_F(SqlitePrefStoreTest, AnEmptyFileBecomesTheSaveWithANotice) {
  fs::create_directories(path_.parent_path());
  WriteBytes(path_, "");
  std::string notice, line;
  {
    auto store = SqlitePrefStore::Open(path_.string(), &notice, &line);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(notice.find("empty"), std::string::npos) << notice;
    EXPECT_NE(line.find("empty"), std::string::npos) << line;
    EXPECT_TRUE(FilesStartingWith("save.sqlite3.damaged-").empty());
    store->SetInt("Money", 3);
  }
  auto store = SqlitePrefStore::Open(path_.string(), &notice, &line);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(notice + line, "");
  EXPECT_EQ(store->GetInt("Money"), 3);
}

// A folder in the save's place will never be a save: it is moved aside whole and a fresh save starts.
TEST_F(SqlitePrefStoreTest, AFolderInThePlaceOfTheSaveIsMovedAside) {
  fs::create_directories(path_);
  WriteBytes(path_ / "inside", "kept");
  std::string notice, line;
  {
    auto store = SqlitePrefStore::Open(path_.string(), &notice, &line);
    ASSERT_NE(store, nullptr) << notice;
    store->SetInt("Money", 4);
  }
  const auto kept = FilesStartingWith("save.sqlite3.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept.front() / "inside"), "kept");
  EXPECT_NE(notice.find(kept.front().string()), std::string::npos) << notice;
  EXPECT_NE(line, "");
  EXPECT_EQ(line.find('/'), std::string::npos) << "the player's line names no files: " << line;
  ExpectReopensHolding(4);
}

// A save that cannot be reached at all is reported, to the player too, and nothing is moved.
TEST_F(SqlitePrefStoreTest, ASaveThatCannotBeReachedIsReportedAndNothingIsMoved) {
  WriteBytes(dir_ / "nested", "a file where the save's folder should be");
  std::string notice, line;
  EXPECT_EQ(SqlitePrefStore::Open(path_.string(), &notice, &line), nullptr);
  EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
  EXPECT_NE(line, "");
  EXPECT_EQ(ReadBytes(dir_ / "nested"), "a file where the save's folder should be");
}

TEST(SqlitePrefStoreDefaultPath, FollowsTheDataHomeRules) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  const auto dataHome = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");

  setenv("HOME", "/home/miner", 1);
  setenv("XDG_DATA_HOME", "/data/miner", 1);
  EXPECT_EQ(SqlitePrefStore::DefaultSavePath(), "/data/miner/gemshaft/save.sqlite3");
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(SqlitePrefStore::DefaultSavePath(), "/home/miner/.local/share/gemshaft/save.sqlite3");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SqlitePrefStore::DefaultSavePath(), "/home/miner/.local/share/gemshaft/save.sqlite3");

  restore("XDG_DATA_HOME", dataHome);
  restore("HOME", home);
}

}  // namespace
}  // namespace gemshaft
