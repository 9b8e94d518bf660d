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

std::unique_ptr<SaveKeeper> SaveKeeper::Start(sqlite3* frames, const std::string& path, Write write) {
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(path.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(own);
    return nullptr;
  }
  // Closing this connection must never checkpoint: the frames' connection does that when the game closes. It
  // waits a moment for the write lock should another process hold it.
  sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(own, 200);
  sqlite3_exec(own, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return std::unique_ptr<SaveKeeper>(new SaveKeeper(frames, own, path, std::move(write)));
}

SaveKeeper::SaveKeeper(sqlite3* frames, sqlite3* own, std::string path, Write write)
    : frames_(frames),
      db_(own),
      path_(std::move(path)),
      write_(std::move(write)),
      lastCommit_(std::chrono::steady_clock::now()) {
  // Our hook replaces the library's automatic checkpoint on the frames' connection.
  sqlite3_wal_hook(frames_, &SaveKeeper::OnCommit, this);
  for (std::vector<Change>* list : {&handed_, &returned_, &outbox_, &writing_}) list->reserve(kKeysAhead);
  spare_.reserve(4 * kKeysAhead);
  fresh_.resize(kKeysAhead);
  for (Change& change : fresh_) {
    change.key.reserve(PrefStore::kKeyRoom);
    change.value.emplace<std::string>().reserve(PrefStore::kKeyRoom);  // a text of a key's length or so: a moment
  }
  thread_ = std::thread([this] { Run(); });
}

SaveKeeper::~SaveKeeper() {
  Pass(true);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  done_.notify_all();
  thread_.join();
  // The frames' connection is the caller's again.
  sqlite3_wal_hook(frames_, nullptr, nullptr);
  sqlite3_close(db_);
}

int SaveKeeper::OnCommit(void* self, sqlite3*, const char*, int logPages) {
  // Runs inside the keeper's write of a hand-over: a clock reading, and a flag only when there is work.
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
    std::lock_guard lock(keeper.mutex_);
    keeper.due_ = keeper.due_ || logPages >= kCheckpointPages;
    keeper.backupDue_ = keeper.backupDue_ || backup;
  }
  return SQLITE_OK;
}

SaveKeeper::Change& SaveKeeper::OutboxFor(const std::string& key) {
  // A frame hands over a handful of keys, so linear searches beat an index that would allocate per key.
  const auto sameKey = [&](const Change& c) { return c.key == key; };
  auto waiting = std::find_if(outbox_.begin(), outbox_.end(), sameKey);
  if (waiting != outbox_.end()) return *waiting;
  auto spare = std::find_if(spare_.begin(), spare_.end(), sameKey);
  if (spare != spare_.end()) {
    outbox_.push_back(std::move(*spare));
    *spare = std::move(spare_.back());
    spare_.pop_back();
  } else if (!fresh_.empty() && key.size() <= fresh_.back().key.capacity()) {
    outbox_.push_back(std::move(fresh_.back()));
    fresh_.pop_back();
    outbox_.back().key.assign(key);
  } else {
    outbox_.push_back(Change{key, false, {}});
  }
  return outbox_.back();
}

void SaveKeeper::PassOn() {
  if (!outbox_.empty()) Pass(false);
}

bool SaveKeeper::HandOver(const std::vector<Change>& changes) {
  for (const Change& change : changes) {
    Change& waiting = OutboxFor(change.key);
    waiting.deleted = change.deleted;
    waiting.value = change.value;  // the same alternative assigns into the buffer it has
  }
  outboxUpTo_ = ++handedOver_;
  Pass(false);
  return !failed_;
}

void SaveKeeper::Pass(bool wait) {
  std::unique_lock lock(mutex_, std::defer_lock);
  if (wait) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return;
  }
  const bool passing = !outbox_.empty() && (handed_.empty() || wait);
  if (passing && handed_.empty()) {
    handed_.swap(outbox_);
  } else if (passing) {
    // Only as the game closes or waits for the file: the outbox's changes are the newer ones.
    for (Change& change : outbox_) {
      auto older = std::find_if(handed_.begin(), handed_.end(), [&](const Change& c) { return c.key == change.key; });
      if (older != handed_.end()) std::swap(*older, change);
      (older != handed_.end() ? spare_ : handed_).push_back(std::move(change));
    }
    outbox_.clear();
  }
  if (passing) handedUpTo_ = outboxUpTo_;
  for (Change& change : returned_) spare_.push_back(std::move(change));
  returned_.clear();
  lock.unlock();
  if (passing) wake_.notify_one();
}

void SaveKeeper::WaitUntilWritten() {
  Pass(true);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return written_ >= handedOver_ || failed_ || stop_; });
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
  // Passive: copies what no reader still needs and never waits for a reader or a writer.
  int logPages = 0, copied = 0;
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) != SQLITE_OK) return;
  // Another connection writing meanwhile (a second copy of the game on the same save) can keep the passive
  // checkpoint from ever reaching the log's end, and the log would grow without end. Past a length, the keeper
  // takes the write lock until the checkpoint is whole; the frames' changes wait in the hand-over meanwhile.
  if (copied < logPages && logPages >= kForcedCheckpointPages &&
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, &logPages, &copied) != SQLITE_OK) {
    return;
  }
  if (logPages <= 0 || copied < logPages) return;
  // All of the log is in the file, so the next write starts the log over, and the first write of a log syncs its
  // header to the disk: a millisecond or more. Make that write here, one that changes nothing (the header's
  // version number written again), so the next hand-over's write is not the one that pays for it.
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
    if (failed_) {
      // A disk that refused the last write (full, busy) is given a moment before the next try.
      wake_.wait_for(lock, kRetryAfter, [this] { return stop_; });
    } else {
      wake_.wait(lock, [this] { return !handed_.empty() || due_ || backupDue_ || stop_; });
    }
    // What was handed over before the game closed is written before the thread ends.
    const bool stopping = stop_;
    const uint64_t upTo = handedUpTo_;
    writing_.swap(handed_);
    const bool checkpoint = due_, backup = backupDue_;
    due_ = backupDue_ = false;
    lock.unlock();
    const bool wrote = writing_.empty() || write_(writing_);
    if (checkpoint) Checkpoint();
    if (backup) BackUp();
    lock.lock();
    if (!writing_.empty()) {
      failed_ = !wrote;
      if (wrote) written_ = upTo;
      for (Change& change : writing_) {
        // A change that failed waits to be written again, unless its key has been handed over anew since.
        const bool newer =
            std::any_of(handed_.begin(), handed_.end(), [&](const Change& c) { return c.key == change.key; });
        (wrote || newer ? returned_ : handed_).push_back(std::move(change));
      }
      writing_.clear();
    }
    if (backup) ++backups_;
    done_.notify_all();
    if (stopping) break;
  }
}

}  // namespace gemshaft
