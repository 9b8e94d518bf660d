// The enabled components of one class, kept by their OnEnable and OnDisable in a table of the runtime, so those
// who need them all (the main camera, the canvases to lay out and draw) read a short list instead of walking
// every object. Read back in scene order, sorted again only after the hierarchy changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Runtime.h"

namespace gemshaft {

template <class T>
class EnabledList {
 public:
  // The list of `runtime`'s enabled components of class T.
  static EnabledList& Of(Runtime& runtime) { return runtime.Extension<EnabledList>(); }
  // Those components in scene order; none while no list was made, and asking (which frames do) makes none.
  static const std::vector<T*>& EnabledIn(const Runtime& runtime) {
    static const std::vector<T*> kNone;
    EnabledList* list = runtime.FindExtension<EnabledList>();
    return list != nullptr ? list->InSceneOrder(runtime) : kNone;
  }

  void Add(T& component) {
    items_.push_back(&component);
    sorted_ = false;
  }
  void Remove(T& component) { std::erase(items_, &component); }  // the others keep their order

  // The same components in the order they were enabled, for a visit that needs no order.
  const std::vector<T*>& Unordered() const { return items_; }
  // Only enabled components of active objects, possibly of objects destroyed this frame.
  const std::vector<T*>& InSceneOrder(const Runtime& runtime) {
    if (!sorted_ || sortedAt_ != runtime.hierarchyVersion()) {
      // Insertion sort: the list is nearly in order after most changes, and it takes no buffer.
      for (size_t i = 1; i < items_.size(); ++i) {
        T* item = items_[i];
        size_t j = i;
        for (; j > 0 && runtime.SceneOrderBefore(item->transform(), items_[j - 1]->transform()); --j) {
          items_[j] = items_[j - 1];
        }
        items_[j] = item;
      }
      sorted_ = true;
      sortedAt_ = runtime.hierarchyVersion();
    }
    return items_;
  }

 private:
  std::vector<T*> items_;
  bool sorted_ = true;
  uint64_t sortedAt_ = 0;
};

}  // namespace gemshaft
