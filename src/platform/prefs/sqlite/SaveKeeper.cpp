#include "platform/prefs/sqlite/SaveKeeper.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace gemshaft {

namespace fs = std::filesystem;

std::string UtcStamp(std::time_t moment) {
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

std::unique_ptr<SaveKeeper> SaveKeeper::Start(sqlite3* frames, const std::string& path) {
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(path.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(own);
    return nullptr;
  }
  // Closing this connection must never checkpoint: the frames' connection does that when the game closes. It
  // waits for the write lock where the frames' connection is refused at once: the game waits for nothing.
  sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(own, 200);
  sqlite3_exec(own, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return std::unique_ptr<SaveKeeper>(new SaveKeeper(frames, own, path));
}

SaveKeeper::SaveKeeper(sqlite3* frames, sqlite3* own, std::string path)
    : frames_(frames), db_(own), path_(std::move(path)), lastCommit_(std::chrono::steady_clock::now()) {
  // Our hook replaces the library's automatic checkpoint on the frames' connection.
  sqlite3_wal_hook(frames_, &SaveKeeper::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
}

SaveKeeper::~SaveKeeper() {
  sqlite3_wal_hook(frames_, nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  done_.notify_all();
  thread_.join();
  sqlite3_close(db_);
}

int SaveKeeper::OnCommit(void* self, sqlite3*, const char*, int logPages) {
  // Runs inside the frame's commit: a clock reading, and a flag and a wake-up only when there is work.
  auto& keeper = *static_cast<SaveKeeper*>(self);
  const auto now = std::chrono::steady_clock::now();
  const double gap = std::chrono::duration<double>(now - keeper.lastCommit_).count();
  keeper.lastCommit_ = now;
  // The game commits at least twice a minute while it runs (the moment it was last seen running): a longer gap
  // is a game in the background, not play.
  if (gap < 60.0) keeper.playSinceBackup_ += gap;
  const bool backup = keeper.playSinceBackup_ >= kBackupSeconds;
  if (backup) keeper.playSinceBackup_ = 0;
  if (logPages >= kCheckpointPages || backup) {
    {
      std::lock_guard lock(keeper.mutex_);
      keeper.due_ = keeper.due_ || logPages >= kCheckpointPages;
      keeper.backupDue_ = keeper.backupDue_ || backup;
    }
    keeper.wake_.notify_one();
  }
  return SQLITE_OK;
}

void SaveKeeper::BackUpNow() {
  std::unique_lock lock(mutex_);
  const int target = backups_ + 1;
  backupDue_ = true;
  wake_.notify_one();
  done_.wait(lock, [&] { return backups_ >= target || stop_; });
}

std::vector<std::string> SaveKeeper::Backups(const std::string& path) {
  std::vector<std::string> found;
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  const std::string prefix = fs::path(path).filename().string() + ".backup-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Only finished copies: a stamp of 16 characters, nothing after it.
    if (name.size() == prefix.size() + 16 && name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file()) {
      found.push_back((fs::path(path).parent_path() / name).string());
    }
  }
  std::sort(found.rbegin(), found.rend());
  return found;
}

std::string SaveKeeper::BackupTime(const std::string& backup) {
  const std::string stamp = backup.substr(backup.size() - 16);  // 20261224T094000Z
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
         stamp.substr(11, 2) + " UTC";
}

void SaveKeeper::BackUp() {
  // A copy of the save as the last commit left it, read while the frames go on committing; written under a
  // temporary name and renamed when whole, so a copy cut short by a kill is never taken for a backup.
  const std::string partial = path_ + ".backup-new";
  std::error_code ec;
  fs::remove(partial, ec);
  sqlite3_stmt* copy = nullptr;
  bool written = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy, nullptr) == SQLITE_OK &&
                 sqlite3_bind_text(copy, 1, partial.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(copy) == SQLITE_DONE;
  sqlite3_finalize(copy);
  if (!written) {
    fs::remove(partial, ec);
    return;
  }
  std::string name = path_ + ".backup-" + UtcStamp(std::time(nullptr));
  fs::rename(partial, name, ec);
  if (ec) return;
  std::vector<std::string> backups = Backups(path_);
  for (size_t i = kBackupsKept; i < backups.size(); ++i) fs::remove(backups[i], ec);
}

void SaveKeeper::Checkpoint() {
  // Passive: copies what no reader still needs and never waits for the frames' connection, which goes on
  // appending to the log meanwhile.
  int logPages = 0, copied = 0;
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) != SQLITE_OK) return;
  // Commits that come faster than the disk syncs (a slow card, a busy machine) keep the passive checkpoint from
  // ever reaching the log's end, and the log would grow without end. Past a length, the keeper takes the write
  // lock until the checkpoint is whole: frames committing meanwhile are refused and try again, none waits.
  if (copied < logPages && logPages >= kForcedCheckpointPages &&
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, &logPages, &copied) != SQLITE_OK) {
    return;
  }
  if (logPages <= 0 || copied < logPages) return;
  // All of the log is in the file, so the next write starts the log over, and the first write of a log syncs its
  // header to the disk: a millisecond or more. Make that write here, one that changes nothing (the header's
  // version number written again), so no frame's commit is the one that pays for it. A frame that commits while
  // this holds the write lock is refused at once and tries again next frame.
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW) {
    version = sqlite3_column_int(read, 0);
  }
  sqlite3_finalize(read);
  if (version < 0) return;
  char sql[64];
  std::snprintf(sql, sizeof sql, "BEGIN IMMEDIATE; PRAGMA user_version = %d; COMMIT;", version);
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void SaveKeeper::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || backupDue_ || stop_; });
    if (stop_) break;
    const bool checkpoint = due_, backup = backupDue_;
    due_ = backupDue_ = false;
    lock.unlock();
    if (checkpoint) Checkpoint();
    if (backup) BackUp();
    lock.lock();
    if (backup) ++backups_;
    done_.notify_all();
  }
}

}  // namespace gemshaft
