// Shared assets of a runtime (materials, sprites, sound clips, ...), kept by kind and name. Level data names an
// asset; an Asset<T> field holds the name and the asset it resolved to. Each asset class names its kind in
// `static constexpr const char* kAssetKind` ("material", "sprite", "clip"), which error messages use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace gemshaft {

class Assets {
 public:
  template <class T>
  T& Add(std::string name, std::shared_ptr<T> asset) {
    T& ref = *asset;
    items_[{std::type_index(typeid(T)), std::move(name)}] = std::move(asset);
    return ref;
  }
  template <class T>
  T* Get(std::string_view name) const {
    auto it = items_.find({std::type_index(typeid(T)), std::string(name)});
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T, class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& [key, asset] : items_) {
      if (key.first == std::type_index(typeid(T))) fn(key.second, *static_cast<T*>(asset.get()));
    }
  }

 private:
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> items_;
};

// A level-data field naming a shared asset.
template <class T>
struct Asset {
  std::string name;
  T* asset = nullptr;

  T* get() const { return asset; }
  T* operator->() const { return asset; }
  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace gemshaft
