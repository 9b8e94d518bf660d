// The preference store: the whole save, a flat table of 32-bit ints, 32-bit floats and strings by key.
// Reads and writes hit the in-memory table at once; Commit() (end of every frame) hands the frame's changes to
// the durable backend, if any, in one batch. A value of another type under a key reads as absent. Writing a key
// that exists, with a value of its type, allocates nothing once the key has been written in an earlier frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gemshaft {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefStore {
 public:
  struct Change {
    std::string key;
    bool deleted = false;
    PrefValue value;
  };

  virtual ~PrefStore() = default;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes room for `count` keys the save does not hold yet (names of up to kKeyRoom characters), so that the
  // first write of such a key during play allocates nothing.
  static constexpr size_t kKeyRoom = 48;
  void ReserveKeys(size_t count);

  // Makes the changes since the last commit durable. Returns false when the backend failed (they stay pending).
  bool Commit();
  bool HasPendingChanges() const { return !pending_.empty(); }
  // Forgets the changes since the last commit: they never reach the backend (the in-memory table keeps them).
  void DropPendingChanges();

  const std::map<std::string, PrefValue, std::less<>>& Values() const { return values_; }

 protected:
  // Loads the table without marking anything as changed (used by durable stores when they open).
  void Load(std::map<std::string, PrefValue, std::less<>> values) { values_ = std::move(values); }
  // Writes one batch durably; the in-memory store has nothing to do.
  virtual bool Persist(const std::vector<Change>& changes);
  // Called by a commit with nothing new: a backend that writes on a thread of its own passes on what it could not
  // pass on before.
  virtual void Settle() {}

 private:
  template <class V>
  void Write(std::string_view key, V value);
  Change& PendingFor(std::string_view key);

  using Entries = std::map<std::string, PrefValue, std::less<>>;
  Entries::iterator Insert(std::string_view key);

  Entries values_;
  std::vector<Change> pending_;
  std::vector<Change> spare_;  // committed changes, one per key, whose strings keep their buffers for that key
  // Room for keys to come: table entries and changes made ahead, their names' buffers taken.
  std::vector<Entries::node_type> freshEntries_;
  std::vector<Change> freshChanges_;
};

// The store tests use: nothing leaves memory.
class MemoryPrefStore final : public PrefStore {};

}  // namespace gemshaft
