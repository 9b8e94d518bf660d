#include "platform/prefs/sqlite/SqlitePrefStore.h"

#include "platform/prefs/sqlite/SaveKeeper.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <variant>

#include "platform/prefs/SaveNotices.h"

namespace gemshaft {

namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, PrefValue, std::less<>>;

// Marks the file as ours ("GEMS") and says which layout it has, so another program's database is recognised.
constexpr int32_t kApplicationId = 0x47454d53;
constexpr int kSchemaVersion = 2;  // 1: rows without their checksums (read, and given them at open)

// The stored type of a row; fixed numbers, they are part of the file format.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

enum class Verdict {
  kSave,         // our save, readable
  kEmpty,        // a new or empty file: nothing to lose, so it becomes the save
  kDamaged,      // bytes that are not a readable save: must be kept, never overwritten
  kUnavailable,  // the file is out of reach (permissions, locks, I/O): says nothing about its contents
};

// Errors that say the file is unreachable today (permissions, locks, I/O, a full disk) as opposed to bytes that
// are not a usable save. Only the latter justify moving the file aside: a save that is merely locked or unreadable
// today is fine tomorrow. Everything else the library says about a file it opened (not a database, damaged,
// an unsupported format, a schema it cannot parse) means it will never be usable as it is.
Verdict VerdictOfError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Verdict::kUnavailable;
    default:
      return Verdict::kDamaged;
  }
}

std::string ReasonOfError(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_NOTADB) return "it is not a save file";
  if (VerdictOfError(rc) == Verdict::kDamaged) {
    return std::string("it is damaged: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

int QueryInt(sqlite3* db, const char* sql, int64_t& value) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Each row's checksum: FNV-1a over the key, the type and the value's bits (a NaN counted as the one NaN the
// store reads back). The library checks the file's structure but not its values: a flipped bit in a page changes
// a number without a word, and this is what finds it.
int64_t RowSum(std::string_view key, const PrefValue& value) {
  uint64_t hash = 1469598103934665603ull;
  const auto add = [&](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  add(key.data(), key.size());
  const unsigned char type = static_cast<unsigned char>(value.index());
  add(&type, 1);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    add(i, sizeof *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    const float canonical = std::isnan(*f) ? std::numeric_limits<float>::quiet_NaN() : *f;
    add(&canonical, sizeof canonical);
  } else {
    const auto& text = std::get<std::string>(value);
    add(text.data(), text.size());
  }
  return static_cast<int64_t>(hash);
}

// Reads the rows into `values`. In a save of the first layout (no checksums), a row whose value does not fit its
// stored type is skipped: it reads as absent, like a value of the wrong type. With checksums such a row, or one
// whose checksum does not match, is damage: `mismatch` is set and reading stops.
int LoadRows(sqlite3* db, Table& values, bool checked, bool& mismatch) {
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v2(db, checked ? "SELECT key, type, value, sum FROM prefs" : "SELECT key, type, value FROM prefs",
                         -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!keyText) {
      mismatch = checked;
      if (checked) break;
      continue;
    }
    std::string key(keyText, sqlite3_column_bytes(stmt, 0));
    const size_t before = values.size();
    const int storage = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int(stmt, 1)) {
      case kInt: {
        const int64_t value = sqlite3_column_int64(stmt, 2);
        if (storage == SQLITE_INTEGER && value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
          values.emplace(std::move(key), static_cast<int32_t>(value));
        }
        break;
      }
      case kFloat:
        // SQLite stores a NaN as NULL.
        if (storage == SQLITE_NULL) {
          values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
          values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        }
        break;
      case kString:
        if (storage == SQLITE_TEXT) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
          values.emplace(std::move(key), std::string(text, sqlite3_column_bytes(stmt, 2)));
        }
        break;
      default:
        break;
    }
    if (checked) {
      const auto row = values.find(keyText == nullptr ? std::string_view() : std::string_view(keyText));
      if (values.size() == before || sqlite3_column_type(stmt, 3) != SQLITE_INTEGER ||
          sqlite3_column_int64(stmt, 3) != RowSum(row->first, row->second)) {
        mismatch = true;
        break;
      }
    }
  }
  sqlite3_finalize(stmt);
  if (mismatch) return SQLITE_OK;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The one table a save holds, as the file records it. A table of another shape (an extra column that must be
// filled, no unique key), a view or a trigger in its place takes writes wrongly or not at all.
constexpr char kCreateTable[] =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum INTEGER) WITHOUT ROWID";
// The first layout, as a save of it records it; giving it the checksum column makes it the one above.
constexpr char kCreateFirstTable[] =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Why a save that reads well cannot take the game's writes, or "" when nothing is seen against it. Reads only.
std::string WriteProblem(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return "it is read-only";
  sqlite3_stmt* stmt = nullptr;
  int rows = 0;
  bool ours = false;
  int rc = sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master", -1, &stmt, nullptr);
  while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    ours = sql != nullptr && (std::string_view(sql) == kCreateTable || std::string_view(sql) == kCreateFirstTable);
  }
  sqlite3_finalize(stmt);
  return rows == 1 && ours ? "" : "its table is not the save's";
}

// A write undone at once, so a save that would refuse the first real one is found while the game starts.
std::string ProbeWrite(sqlite3* db) {
  const int rc = sqlite3_exec(db,
                              "SAVEPOINT probe; INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('', 0, 0); "
                              "ROLLBACK TO probe; RELEASE probe;",
                              nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  std::string reason = sqlite3_errmsg(db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return reason;
}

// Whether the write-ahead log next to a save was damaged, which the library does not say: it replays the log up
// to the first frame whose checksum fails and drops the rest, with the log itself, rolling the save back without a
// word. A kill in the middle of a commit leaves a torn last frame, and nothing after it of the same log; a frame of
// the same log (its salts) after a failing one, or a header that fails, is damage.
bool LogIsDamaged(const std::string& path) {
  std::ifstream in(path + "-wal", std::ios::binary);
  if (!in) return false;
  const std::string log{std::istreambuf_iterator<char>(in), {}};
  if (log.size() < 32) return false;  // a header cut short: no frame was ever behind it
  const auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(log[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 3]));
  };
  const uint32_t magic = word(0);
  if (magic != 0x377f0682 && magic != 0x377f0683) return true;
  const bool bigEndian = magic == 0x377f0683;
  const auto native = [&](size_t at) {
    const uint32_t w = word(at);
    return bigEndian ? w : __builtin_bswap32(w);
  };
  uint32_t s0 = 0, s1 = 0;
  const auto sum = [&](size_t at, size_t size) {
    for (size_t i = at; i < at + size; i += 8) {
      s0 += native(i) + s1;
      s1 += native(i + 4) + s0;
    }
  };
  sum(0, 24);
  if (s0 != word(24) || s1 != word(28)) return true;
  const uint32_t pageSize = word(8), salt0 = word(16), salt1 = word(20);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return true;
  const size_t frame = 24 + pageSize;
  bool broken = false;
  for (size_t at = 32; at + frame <= log.size(); at += frame) {
    const bool ours = word(at + 8) == salt0 && word(at + 12) == salt1;
    if (broken) {
      if (ours) return true;
      continue;
    }
    if (!ours) {
      broken = true;
      continue;
    }
    sum(at, 8);
    sum(at + 24, pageSize);
    if (s0 != word(at + 16) || s1 != word(at + 20)) broken = true;
  }
  return false;
}

// Decides what the open file is, reading only: nothing may change in a file that might have to be kept.
Verdict Inspect(sqlite3* db, Table& values, std::string& reason) {
  int64_t applicationId = 0, version = 0, objects = 0;
  int rc = QueryInt(db, "PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
  if (rc != SQLITE_OK) {
    reason = ReasonOfError(db, rc);
    return VerdictOfError(rc);
  }
  if (applicationId == 0 && version == 0 && objects == 0) return Verdict::kEmpty;
  if (applicationId != kApplicationId || version < 1 || version > kSchemaVersion) {
    reason = "it is not a gemshaft save";
    return Verdict::kDamaged;
  }

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const bool healthy =
      rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW && VerdictOfError(rc) == Verdict::kUnavailable) {
    reason = ReasonOfError(db, rc);
    return Verdict::kUnavailable;
  }
  if (!healthy) {
    reason = "it is damaged";
    return Verdict::kDamaged;
  }

  bool mismatch = false;
  rc = LoadRows(db, values, version >= 2, mismatch);
  // A table edited into another shape has lost its checksums: its values are read as they stand, and the shape
  // then keeps the file from being written (see WriteProblem).
  if (version >= 2 && (rc & 0xff) == SQLITE_ERROR) {
    values.clear();
    rc = LoadRows(db, values, false, mismatch);
  }
  if (mismatch) {
    values.clear();
    reason = "a value does not match its checksum";
    return Verdict::kDamaged;
  }
  if (rc != SQLITE_OK) {
    values.clear();
    // Our marker but no readable table: the layout is not ours after all.
    reason = (rc & 0xff) == SQLITE_ERROR ? "it is not a gemshaft save" : ReasonOfError(db, rc);
    return VerdictOfError(rc);
  }
  return Verdict::kSave;
}

Verdict OpenAndInspect(const std::string& path, sqlite3*& db, Table& values, std::string& reason) {
  // Something other than a file in the save's place (a folder, a socket) can never become the save.
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    reason = "it is not a file";
    return Verdict::kDamaged;
  }
  if (LogIsDamaged(path)) {
    reason = "its log is damaged";
    return Verdict::kDamaged;
  }
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = ReasonOfError(db, rc);
    return VerdictOfError(rc);
  }
  // Closing a connection normally checkpoints the log into the main file; a file that turns out damaged or foreign
  // must be moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return Inspect(db, values, reason);
}

// Reads a save the game cannot write where it lies (in a read-only folder the library cannot even read it, having
// nowhere to make the log's index file). Only a save with no log beside it: the file alone then holds everything
// committed, and the library is told that nothing will change it while it reads.
bool ReadInPlace(const std::string& path, Table& values) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::exists(path + "-wal", ec)) return false;
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789abcdef";
      uri += {'%', kHex[static_cast<unsigned char>(c) >> 4], kHex[c & 0xf]};
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  std::string reason;
  const bool read = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                    Inspect(db, values, reason) == Verdict::kSave;
  sqlite3_close(db);
  if (!read) values.clear();
  return read;
}

// Makes the connection our save: creates the table in a new file, then write-ahead logging.
//
// synchronous=NORMAL: with the log, a committed transaction is in the operating system's hands when COMMIT
// returns, so a killed process (the phone reclaiming the game, a crash) loses nothing committed and the file
// never corrupts. Only a power cut can drop the last few commits (never the file's consistency). FULL would
// add a flush to storage on every commit, that is on every frame that changed something: milliseconds on phone
// flash, for a protection the save does not need.
bool Initialise(sqlite3* db, bool fresh, std::string& reason) {
  const std::string create = std::string("BEGIN; ") + kCreateTable +
                             "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
  int rc = fresh ? sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) : SQLITE_OK;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

// Makes a new save with its table under a temporary name and renames it into place when whole: the library writes
// nothing to a new file before its first transaction, so a kill in between would leave an empty file, which the
// next start could not tell from a save that lost everything.
void CreateAtomically(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return;
  const std::string partial = path + ".new";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(partial + suffix, ec);
  sqlite3* db = nullptr;
  std::string reason;
  bool made = sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              Initialise(db, true, reason);
  sqlite3_close(db);  // folds the log into the file and removes it
  if (made && !fs::exists(partial + "-wal", ec)) fs::rename(partial, path, ec);
  fs::remove(partial, ec);
}

// Renames the file and its log and index files together, keeping their names paired so the kept copy still opens
// with its uncheckpointed log. Never replaces an earlier kept copy.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& reason) {
  const std::string base = path + ".damaged-" + UtcStamp(std::time(nullptr));
  movedTo = base;
  for (int n = 2; fs::exists(movedTo) || fs::exists(movedTo + "-wal"); ++n) movedTo = base + "-" + std::to_string(n);
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (*suffix && !fs::exists(path + suffix)) continue;
    fs::rename(path + suffix, movedTo + suffix, ec);
    if (ec) {
      reason = ec.message();
      return false;
    }
  }
  return true;
}

// Puts the newest backup that reads as a whole save in the save's place; returns its name, or "" when none does.
std::string RestoreNewestBackup(const std::string& path) {
  for (const std::string& backup : SaveKeeper::Backups(path)) {
    sqlite3* db = nullptr;
    Table values;
    std::string reason;
    const Verdict verdict = OpenAndInspect(backup, db, values, reason);
    sqlite3_close(db);
    std::error_code ec;
    if (verdict == Verdict::kSave && fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec)) {
      return backup;
    }
  }
  return {};
}

bool Step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string* notice,
                                                       std::string* screenLine) {
  std::string scratch, screenScratch;
  std::string& message = notice ? *notice : scratch;
  std::string& line = screenLine ? *screenLine : screenScratch;
  message.clear();
  line.clear();
  const auto cannotSave = [&](const std::string& why) {
    message += (message.empty() ? "" : " ") + why + "; progress will not be saved.";
    line = save_notice::kCannotSave;
    return nullptr;
  };
  // A save that reads but can be neither written nor replaced here is played on as it stands, so the player
  // meets their own game, and told that nothing from now on is kept; every commit fails, which the host also
  // shows. The file is left exactly as it was.
  const auto playOn = [&](Table values, const std::string& why) {
    message += (message.empty() ? "" : " ") + why + "; the game goes on from it, but progress will not be saved.";
    line = "Your save cannot be written here: play goes on from it, but progress will not be kept.";
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(nullptr));
    store->Load(std::move(values));
    return store;
  };

  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return cannotSave("Cannot create the save folder " + folder.string() + " (" + ec.message() + ")");

  // A file that is there but empty held a save once (a disk that filled up, a copy cut short): nothing is left
  // to keep, but the player hears why their game starts again.
  const bool wasEmptyFile =
      fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !fs::exists(path + "-wal", ec);

  Table values;
  std::string reason;
  sqlite3* db = nullptr;
  CreateAtomically(path);
  Verdict verdict = OpenAndInspect(path, db, values, reason);
  // A save that reads but cannot be written would drop every frame from now on without a word: it is kept aside
  // like a damaged one, and what it holds goes on in the fresh save.
  Table carried, rewritten;
  bool unwritable = false;
  if (verdict == Verdict::kSave) {
    std::string problem = WriteProblem(db);
    if (problem.empty() && !Initialise(db, false, problem)) problem = "it cannot be prepared for writing: " + problem;
    if (problem.empty()) problem = ProbeWrite(db);
    // A save of the first layout gets its checksums here: the column now, every row written again below.
    int64_t version = kSchemaVersion;
    if (problem.empty() && QueryInt(db, "PRAGMA user_version", version) == SQLITE_OK && version < kSchemaVersion) {
      const std::string migrate = "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN sum INTEGER; PRAGMA user_version = " +
                                  std::to_string(kSchemaVersion) + "; COMMIT;";
      if (sqlite3_exec(db, migrate.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        rewritten = values;
      } else {
        problem = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      }
    }
    if (!problem.empty()) {
      reason = problem;
      carried = std::move(values);
      values.clear();
      unwritable = true;
      verdict = Verdict::kDamaged;
    }
  }
  const bool fresh = verdict != Verdict::kSave;
  if (verdict == Verdict::kDamaged) {
    if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // kept as found
    sqlite3_close(db);
    db = nullptr;
    std::string movedTo;
    if (!MoveAside(path, movedTo, reason)) {
      if (unwritable) {
        return playOn(std::move(carried),
                      "The save " + path + " cannot be written and cannot be moved aside (" + reason + ")");
      }
      return cannotSave("The save " + path + " cannot be read and cannot be moved aside (" + reason + ")");
    }
    // A save that cannot be read costs the play since the newest backup that can, not the whole game.
    const std::string backup = unwritable ? std::string() : RestoreNewestBackup(path);
    if (unwritable) {
      message = "The save could not be written (" + reason + "); it was kept as " + movedTo +
                " and the game goes on in a new save.";
      line = "Your save could not be written: it was kept aside and play goes on in a new one.";
    } else if (!backup.empty()) {
      const std::string when = SaveKeeper::BackupTime(backup);
      message = "The save could not be read (" + reason + "); it was kept as " + movedTo + " and the backup of " +
                when + " was restored.";
      line = "Your save could not be read: the backup of " + when + " was restored.";
    } else {
      message = save_notice::UnreadableKeptAside(reason, movedTo);
      line = save_notice::kUnreadableNewGame;
    }
    if (backup.empty()) CreateAtomically(path);
    verdict = OpenAndInspect(path, db, values, reason);
    const bool asExpected = verdict == Verdict::kSave ? backup.empty() ? values.empty() : true
                                                      : verdict == Verdict::kEmpty && backup.empty();
    if (!asExpected || (verdict == Verdict::kSave && !Initialise(db, false, reason))) verdict = Verdict::kUnavailable;
  } else if (verdict == Verdict::kEmpty && wasEmptyFile) {
    message = "The save " + path + " was an empty file; a new game begins.";
    line = "Your save was empty: a new game begins.";
  }
  if (verdict == Verdict::kEmpty && (!Initialise(db, true, reason) || !(reason = ProbeWrite(db)).empty())) {
    verdict = Verdict::kUnavailable;
  }
  if (verdict == Verdict::kUnavailable) {
    sqlite3_close(db);
    Table readable;
    if (ReadInPlace(path, readable))
      return playOn(std::move(readable), "Cannot write the save " + path + " (" + reason + ")");
    return cannotSave("Cannot open the save " + path + " (" + reason + ")");
  }

  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(db));
  if (!store->Prepare()) return cannotSave("Cannot use the save " + path + " (" + sqlite3_errmsg(db) + ")");
  store->Load(std::move(values));
  for (const Table* table : {&carried, &rewritten}) {
    for (const auto& [key, value] : *table) {
      std::visit(
          [&, &key = key](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t>) store->SetInt(key, v);
            if constexpr (std::is_same_v<V, float>) store->SetFloat(key, v);
            if constexpr (std::is_same_v<V, std::string>) store->SetString(key, v);
          },
          value);
    }
  }
  if ((fresh || !rewritten.empty()) && !store->Commit()) {
    return cannotSave("The new save " + path + " cannot be written");
  }
  store->keeper_ = SaveKeeper::Start(
      db, path, [raw = store.get()](const std::vector<Change>& changes) { return raw->Write(changes); });
  return store;
}

std::string SqlitePrefStore::DefaultSavePath() {
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/gemshaft/save.sqlite3";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/gemshaft/save.sqlite3";
  return {};
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db) : db_(db) {}

void SqlitePrefStore::BackUpNow() {
  if (keeper_ != nullptr) keeper_->BackUpNow();
}

void SqlitePrefStore::WaitUntilWritten() {
  if (keeper_ != nullptr) keeper_->WaitUntilWritten();
}

uint64_t SqlitePrefStore::commitsHandedOver() const {
  return keeper_ != nullptr ? keeper_->handedOver() : 0;
}

uint64_t SqlitePrefStore::commitsWritten() const {
  return keeper_ != nullptr ? keeper_->written() : 0;
}

SqlitePrefStore::~SqlitePrefStore() {
  Commit();
  keeper_.reset();  // its connection closes first, so closing ours folds the whole log into the file
  for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool SqlitePrefStore::Prepare() {
  const auto prepare = [this](const char* sql, sqlite3_stmt*& stmt) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
         prepare("INSERT OR REPLACE INTO prefs (key, type, value, sum) VALUES (?1, ?2, ?3, ?4)", upsert_) &&
         prepare("DELETE FROM prefs WHERE key = ?1", delete_);
}

bool SqlitePrefStore::Persist(const std::vector<Change>& changes) {
  if (db_ == nullptr) return false;  // a save played on where it cannot be written
  return keeper_ != nullptr ? keeper_->HandOver(changes) : Write(changes);
}

void SqlitePrefStore::Settle() {
  if (keeper_ != nullptr) keeper_->PassOn();
}

bool SqlitePrefStore::Write(const std::vector<Change>& changes) {
  if (!Step(begin_)) return false;
  for (const Change& change : changes) {
    sqlite3_stmt* stmt = change.deleted ? delete_ : upsert_;
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (!change.deleted) {
      if (const auto* i = std::get_if<int32_t>(&change.value)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&change.value)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const auto& text = std::get<std::string>(change.value);
        sqlite3_bind_int(stmt, 2, kString);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      sqlite3_bind_int64(stmt, 4, RowSum(change.key, change.value));
    }
    const bool written = Step(stmt);
    sqlite3_clear_bindings(stmt);
    if (!written) {
      Step(rollback_);
      return false;
    }
  }
  if (!Step(commit_)) {
    Step(rollback_);
    return false;
  }
  return true;
}

}  // namespace gemshaft
