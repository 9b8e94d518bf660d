// Work on the save that no frame waits for, on a thread of its own: writing each frame's changes, which the frame
// only hands over; folding the write-ahead log back into the file, which the library would otherwise do inside a
// commit now and then, syncing the disk while the frame waits; and the backups, a copy of the save every five
// minutes of play, three kept.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefStore.h"

struct sqlite3;

namespace gemshaft {

class SaveKeeper {
 public:
  using Change = PrefStore::Change;
  // Writes a batch of changes in one transaction on `frames`; false when it was not written.
  using Write = std::function<bool(const std::vector<Change>&)>;

  // Takes the writes and the checkpoints off the frames: from now on only the keeper's thread uses `frames`, the
  // connection the changes are written on, through `write`; it checkpoints with a connection of its own to the
  // save at `path`. Null when that connection cannot be opened: the frames then write and the library
  // checkpoints on the frame as it does by default.
  static std::unique_ptr<SaveKeeper> Start(sqlite3* frames, const std::string& path, Write write);

  // Writes what was handed over, finishes the checkpoint under way, if any, and closes its connection. Call
  // before closing `frames`.
  ~SaveKeeper();
  SaveKeeper(const SaveKeeper&) = delete;
  SaveKeeper& operator=(const SaveKeeper&) = delete;

  // The log's length, in pages, at which a checkpoint is started.
  static constexpr int kCheckpointPages = 200;
  // The length past which the keeper holds the frames off until the checkpoint has reached the log's end.
  static constexpr int kForcedCheckpointPages = 1000;
  // Play between two backups (time between commits less than a minute apart), and how many are kept.
  static constexpr double kBackupSeconds = 300;
  static constexpr size_t kBackupsKept = 3;

  // The backups of the save at `path`, newest first: "<path>.backup-<UTC time>".
  static std::vector<std::string> Backups(const std::string& path);
  // When a backup was written, as "2026-12-24 09:40 UTC", from its name.
  static std::string BackupTime(const std::string& backup);

  // Writes a backup now and waits for it (as the game quits, and for tests).
  void BackUpNow();

  // Takes a copy of a frame's changes for the keeper's thread to write, and returns at once: the frame waits for
  // no disk and for no lock (when the keeper's thread holds the hand-over for a moment, the changes go with the
  // next frame's). Changes handed over while the keeper is still writing are written together next, the latest
  // of a key winning. False while the keeper's last write failed: its changes are kept and written again shortly.
  // Allocates nothing for a key it has seen before, nor for the first `kKeysAhead` keys of up to
  // PrefStore::kKeyRoom characters holding numbers or texts as long. On the frames' thread only, as are the next
  // three.
  bool HandOver(const std::vector<Change>& changes);
  static constexpr size_t kKeysAhead = 128;
  // Passes on what an earlier hand-over could not, for the frames that have nothing new to hand over.
  void PassOn();
  // Waits until everything handed over so far is in the file, or the keeper's last write failed.
  void WaitUntilWritten();
  // Hand-overs so far; written() of them are in the file (a prefix: they are written in order).
  uint64_t handedOver() const { return handedOver_; }
  uint64_t written() const { return written_; }

  // How long a failed write waits before it is tried again.
  static constexpr std::chrono::milliseconds kRetryAfter{50};

 private:
  SaveKeeper(sqlite3* frames, sqlite3* own, std::string path, Write write);
  static int OnCommit(void* self, sqlite3* db, const char* name, int logPages);
  void Run();
  void Checkpoint();
  void BackUp();
  // The outbox's change of `key`, one per key, its buffers taken from an earlier change of that key if any.
  Change& OutboxFor(const std::string& key);
  // Passes the outbox to the keeper's thread when that thread has taken the last one, and takes back the buffers
  // of changes written meanwhile. Without `wait`, only when the lock is free at once.
  void Pass(bool wait);

  sqlite3* frames_;
  sqlite3* db_;
  std::string path_;
  Write write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool due_ = false;
  bool backupDue_ = false;
  bool stop_ = false;
  int backups_ = 0;                  // written so far, for BackUpNow
  std::atomic<bool> failed_{false};  // the keeper's last write failed; its changes wait to be written again
  std::atomic<uint64_t> written_{0};
  // Under the lock: the changes waiting for the keeper's thread, one per key, and up to which hand-over; changes
  // written, whose buffers the frames take back.
  std::vector<Change> handed_;
  uint64_t handedUpTo_ = 0;
  std::vector<Change> returned_;
  // On the frames' thread only: changes not yet passed on (the keeper's thread had the last ones still), and
  // changes kept for their buffers, at most a few per key, and made ahead with room for a key's name.
  std::vector<Change> outbox_;
  uint64_t handedOver_ = 0, outboxUpTo_ = 0;
  std::vector<Change> spare_;
  std::vector<Change> fresh_;
  std::vector<Change> writing_;  // on the keeper's thread only, outside the lock
  // On the keeper's thread only.
  std::chrono::steady_clock::time_point lastCommit_;
  double playSinceBackup_ = 0;
  std::thread thread_;
};

// A moment as "20261224T094000Z": sorts as it reads, and fits in a file name.
std::string UtcStamp(std::time_t moment);

}  // namespace gemshaft
