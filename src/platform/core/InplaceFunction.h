// A move-only callable with inline storage: callbacks of tweens, waits and delayed calls live inside their pooled
// slots, so keeping a callback allocates nothing. Captures larger than the buffer fail to compile.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace gemshaft {

// With the default 48 bytes, six captured 8-byte pointers fit and a seventh fails to compile.
template <class Signature, size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // Leaving out the class itself sends moves to the move constructor instead of wrapping one
  // callable in another.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, F&, Args...>)
      InplaceFunction(F&& f) {  // NOLINT(google-explicit-constructor)
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "capture too large for an inline callback");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (storage_) Fn(std::forward<F>(f));
    // Lambdas without captures become plain function pointers, which still know Fn once the
    // object's type is forgotten.
    invoke_ = [](void* s, Args... args) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(args)...); };
    // Does two jobs: with a null dst it only destroys src, otherwise it first moves src into dst.
    manage_ = [](void* dst, void* src) {
      if (dst != nullptr) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
      static_cast<Fn*>(src)->~Fn();
    };
  }
  InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  // Must not be called while empty, as invoke_ is null then; test with operator bool first.
  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }
  void Reset() {
    if (manage_ != nullptr) manage_(nullptr, storage_);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  // Expects this to hold nothing, since storage_ is overwritten without a destructor call. Leaves
  // other empty, so its Reset won't destroy the callable twice.
  void MoveFrom(InplaceFunction& other) {
    if (other.manage_ == nullptr) return;
    other.manage_(storage_, other.storage_);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  // Mutable so that the const call operator can run a callable that changes its captures.
  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  R (*invoke_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*) = nullptr;
};

}  // namespace gemshaft
