// A dictionary of dictionaries: K1 -> (K2 -> V). Indexing by K1 creates the inner dictionary on demand; the
// two-key test never creates anything, so asking does not grow the table.
#pragma once

#include <cstddef>
#include <unordered_map>

namespace gemshaft {

template <class K1, class K2, class V>
class MultiKeyDictionary {
 public:
  using Inner = std::unordered_map<K2, V>;

  Inner& operator[](const K1& key1) { return outer_[key1]; }
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto it = outer_.find(key1);
    return it != outer_.end() && it->second.contains(key2);
  }
  std::size_t size() const { return outer_.size(); }  // inner dictionaries made so far

 private:
  std::unordered_map<K1, Inner> outer_;
};

}  // namespace gemshaft
