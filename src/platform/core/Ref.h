// Ref<T>: a reference to an object or component that may outlive its target. It reads as null once the target
// has been destroyed, so "a destroyed reference counts as none" holds everywhere without extra bookkeeping.
// A Ref<T> to a class that is only declared can be held, loaded, copied and dumped; reading it needs the class.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace gemshaft {

template <class M>
struct FieldCodec;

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
  explicit operator bool() const { return object() != nullptr; }
  bool operator==(const Ref& other) const { return object() == other.object(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }
  Handle handle() const { return handle_; }
  // The target as the runtime holds it, for code that does not need to know the class.
  Object* object() const { return table_ != nullptr ? table_->Get(handle_) : nullptr; }

 private:
  template <class U>
  friend class Ref;
  // Level data binds references to targets it has already checked to be a T.
  friend struct FieldCodec<Ref<T>>;
  friend class GameObject;
  void Bind(Object* target) {
    table_ = target != nullptr ? target->handleTable() : nullptr;
    handle_ = target != nullptr ? target->handle() : Handle{};
  }
  HandleTable* table_ = nullptr;
  Handle handle_;
};

}  // namespace gemshaft
