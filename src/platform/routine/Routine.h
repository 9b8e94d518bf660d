// Routines: sequences of steps that wait between them, written as coroutines returning `Routine`.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5f); } }
// Waits: WaitForSeconds (scaled game time), WaitForSecondsRealtime, NextFrame, EndOfFrame, NextFixedStep,
// WaitUntil(condition), and `co_await OtherRoutine()` to run a nested routine to its end.
// Start one with Component::StartCoroutine; the scheduler resumes it in the phase of the frame its wait names.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/InplaceFunction.h"
#include "platform/routine/Coroutine.h"
#include "platform/routine/FramePool.h"

namespace gemshaft {

class Scheduler;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until };

// Identifies a started routine (slot index plus generation); stale ids are ignored.
struct RoutineId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t entry = 0;  // the scheduler slot of the outermost routine
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(size_t size) { return frame_pool::Allocate(size); }
    static void operator delete(void* p, size_t size) { frame_pool::Release(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
// Sets the wait of the routine that is suspending; the scheduler resumes it when the wait is over.
void SetWait(Routine::Handle h, WaitKind kind, double amount);
void SetWaitUntil(Routine::Handle h, InplaceFunction<bool()> condition);
}  // namespace detail

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::SecondsRealtime, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0); }
  void await_resume() const noexcept {}
};

// Holds at once if the condition is already true; otherwise checked after the updates of each later frame, and the
// routine resumes in the first of them in which it holds.
struct WaitUntil {
  InplaceFunction<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h, std::move(condition)); }
  void await_resume() const noexcept {}
};

}  // namespace gemshaft
