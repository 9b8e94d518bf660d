#include "platform/prefs/sqlite/SaveKeeper.h"

#include <sqlite3.h>

#include <cstdio>

namespace gemshaft {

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
  return std::unique_ptr<SaveKeeper>(new SaveKeeper(frames, own));
}

SaveKeeper::SaveKeeper(sqlite3* frames, sqlite3* own) : frames_(frames), db_(own) {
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
  thread_.join();
  sqlite3_close(db_);
}

int SaveKeeper::OnCommit(void* self, sqlite3*, const char*, int logPages) {
  // Runs inside the frame's commit: only a flag and a wake-up, and those only once the log is long.
  if (logPages >= kCheckpointPages) {
    auto& keeper = *static_cast<SaveKeeper*>(self);
    {
      std::lock_guard lock(keeper.mutex_);
      keeper.due_ = true;
    }
    keeper.wake_.notify_one();
  }
  return SQLITE_OK;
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
    wake_.wait(lock, [this] { return due_ || stop_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    Checkpoint();
    lock.lock();
  }
}

}  // namespace gemshaft
