#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace gemshaft {

namespace {

// Stores into a slot without giving up a string buffer it already has.
void Assign(PrefValue& slot, int32_t value) {
  slot = value;
}
void Assign(PrefValue& slot, float value) {
  slot = value;
}
void Assign(PrefValue& slot, std::string_view value) {
  if (auto* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
}

template <typename T>
const T* Find(const std::map<std::string, PrefValue, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int32_t PrefStore::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* value = Find<int32_t>(values_, key);
  return value ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(values_, key);
  return value ? *value : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(values_, key);
  return value ? *value : std::string(fallback);
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
  Write(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, value);
}

bool PrefStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  PendingFor(key).deleted = true;  // before the erase: `key` may be a view of the table's own key
  values_.erase(it);
}

void PrefStore::DeleteAll() {
  // Every key that may exist durably must be deleted: the keys still in the table, and those already deleted this
  // frame (their pending deletions). Pending writes are all keys of the table, so they are replaced, not doubled.
  std::erase_if(pending_, [](const Change& change) { return !change.deleted; });
  for (const auto& [key, value] : values_) pending_.push_back({key, true, {}});
  values_.clear();
}

bool PrefStore::Commit() {
  if (pending_.empty()) {
    Settle();
    return true;
  }
  if (!Persist(pending_)) return false;
  for (Change& change : pending_) spare_.push_back(std::move(change));
  pending_.clear();
  return true;
}

void PrefStore::DropPendingChanges() {
  for (Change& change : pending_) spare_.push_back(std::move(change));
  pending_.clear();
}

bool PrefStore::Persist(const std::vector<Change>&) {
  return true;
}

void PrefStore::ReserveKeys(size_t count) {
  Entries maker;
  while (freshEntries_.size() < count) {
    maker.emplace(std::string(), PrefValue{});
    freshEntries_.push_back(maker.extract(maker.begin()));
    freshEntries_.back().key().reserve(kKeyRoom);
  }
  while (freshChanges_.size() < count) {
    freshChanges_.emplace_back();
    freshChanges_.back().key.reserve(kKeyRoom);
  }
  // Each key is pending at most once and has at most one spare change.
  pending_.reserve(values_.size() + count);
  spare_.reserve(values_.size() + spare_.size() + count);
}

PrefStore::Entries::iterator PrefStore::Insert(std::string_view key) {
  if (freshEntries_.empty() || key.size() > freshEntries_.back().key().capacity()) {
    return values_.emplace(std::string(key), PrefValue{}).first;
  }
  Entries::node_type entry = std::move(freshEntries_.back());
  freshEntries_.pop_back();
  entry.key().assign(key);
  return values_.insert(std::move(entry)).position;
}

template <class V>
void PrefStore::Write(std::string_view key, V value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = Insert(key);
  Assign(it->second, value);
  Change& change = PendingFor(key);
  change.deleted = false;
  Assign(change.value, value);
}

PrefStore::Change& PrefStore::PendingFor(std::string_view key) {
  // Only the last change of a key matters durably. A frame touches a handful of keys, so a linear search over the
  // pending list beats an index that would allocate per key.
  auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const Change& c) { return c.key == key; });
  if (pending != pending_.end()) return *pending;
  // A key's own earlier change has buffers of the right sizes, so a key written every so often reuses them; a
  // change is never handed to another key, whose longer name or text would need a new buffer in a steady frame.
  auto spare = std::find_if(spare_.begin(), spare_.end(), [&](const Change& c) { return c.key == key; });
  if (spare == spare_.end() && !freshChanges_.empty() && key.size() <= freshChanges_.back().key.capacity()) {
    pending_.push_back(std::move(freshChanges_.back()));
    freshChanges_.pop_back();
  } else if (spare == spare_.end()) {
    pending_.emplace_back();
  } else {
    std::swap(*spare, spare_.back());
    pending_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  pending_.back().key.assign(key);
  return pending_.back();
}

}  // namespace gemshaft
