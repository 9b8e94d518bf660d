// A shared pointer that threads may load and compare-and-swap, as std::atomic<std::shared_ptr<T>> does. That
// specialisation is missing from the browser build's standard library, so the two operations the game-state
// events need are written here over a spin lock, the same on every build.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace gemshaft {

template <class T>
class AtomicShared {
 public:
  explicit AtomicShared(std::shared_ptr<T> value) : value_(std::move(value)) {}
  AtomicShared(const AtomicShared&) = delete;
  AtomicShared& operator=(const AtomicShared&) = delete;

  std::shared_ptr<T> load() const {
    Hold hold(lock_);
    return value_;
  }
  // Stores `desired` if the pointer is still `expected`; otherwise `expected` becomes the current pointer.
  bool compare_exchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::shared_ptr<T> replaced;  // released after the lock, so a last owner's destructor runs unlocked
    Hold hold(lock_);
    if (value_ != expected) {
      expected = value_;
      return false;
    }
    replaced = std::exchange(value_, std::move(desired));
    return true;
  }

 private:
  class Hold {
   public:
    explicit Hold(std::atomic_flag& flag) : flag_(flag) {
      while (flag_.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Hold() { flag_.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    std::atomic_flag& flag_;
  };

  mutable std::atomic_flag lock_;
  std::shared_ptr<T> value_;
};

}  // namespace gemshaft
