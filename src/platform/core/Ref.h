// Ref<T>: a reference to an object or component that may outlive its target. It reads as null once the target
// has been destroyed, so "a destroyed reference counts as none" holds everywhere without extra bookkeeping.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace gemshaft {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null converts like a pointer
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      table_ = target->handleTable();
      handle_ = target->handle();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : table_(other.table_), handle_(other.handle_) {}  // NOLINT

  T* get() const { return table_ != nullptr ? static_cast<T*>(table_->Get(handle_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }
  Handle handle() const { return handle_; }

 private:
  template <class U>
  friend class Ref;
  HandleTable* table_ = nullptr;
  Handle handle_;
};

}  // namespace gemshaft
