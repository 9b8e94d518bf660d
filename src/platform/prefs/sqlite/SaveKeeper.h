// Work on the save that no frame waits for, on a thread of its own with a connection of its own: folding the
// write-ahead log back into the file, which the library would otherwise do inside a commit now and then, syncing
// the disk while the frame waits; and the backups, a copy of the save every five minutes of play, three kept.
#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace gemshaft {

class SaveKeeper {
 public:
  // Takes the checkpoints of the log off `frames`, the connection the frames commit on, with a connection of its
  // own to the save at `path`. Null when that connection cannot be opened: the library then checkpoints on the
  // frame as it does by default.
  static std::unique_ptr<SaveKeeper> Start(sqlite3* frames, const std::string& path);

  // Finishes the checkpoint under way, if any, and closes its connection. Call before closing `frames`.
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

 private:
  SaveKeeper(sqlite3* frames, sqlite3* own, std::string path);
  static int OnCommit(void* self, sqlite3* db, const char* name, int logPages);
  void Run();
  void Checkpoint();
  void BackUp();

  sqlite3* frames_;
  sqlite3* db_;
  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool due_ = false;
  bool backupDue_ = false;
  bool stop_ = false;
  int backups_ = 0;  // written so far, for BackUpNow
  // On the frames' thread only.
  std::chrono::steady_clock::time_point lastCommit_;
  double playSinceBackup_ = 0;
  std::thread thread_;
};

// A moment as "20261224T094000Z": sorts as it reads, and fits in a file name.
std::string UtcStamp(std::time_t moment);

}  // namespace gemshaft
