#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace gemshaft {

namespace {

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
  PrefValue v = value;
  Record(key, &v);
}

void PrefStore::SetFloat(std::string_view key, float value) {
  PrefValue v = value;
  Record(key, &v);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  PrefValue v = std::string(value);
  Record(key, &v);
}

bool PrefStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
  if (HasKey(key)) Record(key, nullptr);
}

void PrefStore::DeleteAll() {
  // Every key that may exist durably must be deleted: the keys still in the table, and those already deleted this
  // frame (their pending deletions). Pending writes are all keys of the table, so they are replaced, not doubled.
  std::erase_if(pending_, [](const Change& change) { return !change.deleted; });
  for (const auto& [key, value] : values_) pending_.push_back({key, true, {}});
  values_.clear();
}

bool PrefStore::Commit() {
  if (pending_.empty()) return true;
  if (!Persist(pending_)) return false;
  pending_.clear();
  return true;
}

bool PrefStore::Persist(const std::vector<Change>&) {
  return true;
}

void PrefStore::Record(std::string_view key, const PrefValue* value) {
  if (value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), *value);
    } else {
      it->second = *value;
    }
  } else {
    values_.erase(values_.find(key));
  }

  // Only the last change of a key matters durably. A frame touches a handful of keys, so a linear search over the
  // pending list beats an index that would allocate per key.
  auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const Change& c) { return c.key == key; });
  if (pending == pending_.end()) {
    pending_.push_back({std::string(key), false, {}});
    pending = pending_.end() - 1;
  }
  pending->deleted = value == nullptr;
  pending->value = value ? *value : PrefValue{};
}

}  // namespace gemshaft
