// The durable save on desktops: the preference table in one SQLite file in write-ahead-log mode, each frame's
// changes committed in one transaction. A file that is not a usable save is moved aside, never overwritten.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gemshaft {

class SaveKeeper;

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens the save at `path`, creating it and its folders when missing. When the file is not a usable save (not
  // a database, another program's database, damaged pages, a table of another shape, a file the library would
  // only read, a folder in its place) it is renamed to "<path>.damaged-<UTC time>" with its log, and play goes on
  // from the newest backup that reads, else in a fresh save (carrying on the values of one that read well but
  // could not be written); `notice` gets one line with the file names for the terminal, `screenLine` one short
  // line for the player. Otherwise both are cleared.
  // A save that reads but can be neither written nor moved aside (a read-only folder) is played on from what it
  // holds, nothing written to it, every commit failing, and both lines say that progress will not be kept.
  // Returns null, with the reason in both, when no save can be opened or read at all (no permission, the folder
  // cannot be made, ...): the game then has to run without one.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string* notice,
                                               std::string* screenLine = nullptr);

  // Writes a backup of what is committed and waits for it. The store writes one by itself every five minutes of
  // play, off the frame, and keeps the last three ("<path>.backup-<UTC time>"); a save that cannot be read at
  // open is replaced by the newest backup that can, and `notice` says from when.
  void BackUpNow();

  // A frame's commit hands its changes to the store's own thread, which writes them to the file: the frame never
  // waits for the disk. A kill loses what was handed over and not yet written, the last frame's changes as a
  // rule. Commit() returns false while that thread's last write failed; its changes are tried again.
  // Waits until every commit so far is in the file (or the last write failed).
  void WaitUntilWritten();
  // Commits handed to the store's thread so far, and how many of them are in the file.
  uint64_t commitsHandedOver() const;
  uint64_t commitsWritten() const;

  // $XDG_DATA_HOME/gemshaft/save.sqlite3, else ~/.local/share/gemshaft/save.sqlite3; empty without a home folder.
  static std::string DefaultSavePath();

  // Commits what is still pending, then closes the file.
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

 protected:
  bool Persist(const std::vector<Change>& changes) override;
  void Settle() override;

 private:
  explicit SqlitePrefStore(sqlite3* db);
  bool Prepare();
  bool Write(const std::vector<Change>& changes);  // one transaction, on the thread that holds the connection

  sqlite3* db_;
  std::unique_ptr<SaveKeeper> keeper_;  // writes the changes and checkpoints the log off the frame
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace gemshaft
