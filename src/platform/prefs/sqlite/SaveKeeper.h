// Work on the save that no frame waits for, on a thread of its own with a connection of its own: folding the
// write-ahead log back into the file, which the library would otherwise do inside a commit now and then, syncing
// the disk while the frame waits.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

 private:
  SaveKeeper(sqlite3* frames, sqlite3* own);
  static int OnCommit(void* self, sqlite3* db, const char* name, int logPages);
  void Run();
  void Checkpoint();

  sqlite3* frames_;
  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace gemshaft
