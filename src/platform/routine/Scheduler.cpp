/*
 * Drives coroutines and delayed calls from two slot tables, comparing the clock and counters in
 * time_ with what was stored when a wait began. An awaitable reaches SetWait(), which records the
 * suspending handle and its wait in the outermost routine's entry; a later ResumeWhere() walk
 * finds the entry due and Resume() continues that handle. A nested routine shares its parent's
 * entry and on ending passes control straight to the parent. The owner's routineCount_ and
 * invokeCount_ follow the tables, so StopAll() and CancelInvokes() can leave early.
 */
#include "platform/routine/Scheduler.h"

#include <cstring>

#include "platform/core/Component.h"
#include "platform/time/Time.h"

namespace gemshaft {
namespace {
// Frame times are sums of frame deltas; a wait of exactly n frames must not miss by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) return p.parent;
  if (p.scheduler != nullptr) p.scheduler->Finished(p.entry);
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.scheduler = awaiting.promise().scheduler;
  child.entry = awaiting.promise().entry;
  child.parent = awaiting;
  return handle_;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount) {
  Routine::promise_type& p = h.promise();
  if (p.scheduler != nullptr) p.scheduler->SetWait(p.entry, h, kind, amount);
}
void SetWaitUntil(Routine::Handle h, InplaceFunction<bool()> condition) {
  Routine::promise_type& p = h.promise();
  if (p.scheduler != nullptr) p.scheduler->SetWaitUntil(p.entry, h, std::move(condition));
}
}  // namespace detail

Scheduler::~Scheduler() {
  // The walk starts at 1, since index 0 in a RoutineId means no routine. Frames are destroyed
  // directly rather than through Free(), so no owner is touched here.
  for (uint32_t i = 1; i < entries_.end(); ++i) {
    if (entries_.Live(i) && entries_[i].root) entries_[i].root.destroy();
  }
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  Entry entry;
  entry.owner = &owner;
  entry.root = root;
  entry.leaf = root;
  const uint32_t index = entries_.Add(std::move(entry));
  // Both must be set before Resume(): the first wait reads them from the promise, and with a null
  // scheduler it would not be recorded.
  root.promise().scheduler = this;
  root.promise().entry = index;
  ++owner.routineCount_;
  // Taken before Resume(), because the routine runs at once to its first wait and may end there,
  // which frees the slot read here.
  RoutineId id{index, entries_.generation(index)};
  Resume(index);
  return id;
}

void Scheduler::Resume(uint32_t index) {
  // Resumes nest when a routine starts another, so the outer index is put back afterwards.
  uint32_t saved = current_;
  current_ = index;
  Routine::Handle leaf = entries_[index].leaf;
  entries_[index].wait = WaitKind::None;
  entries_[index].running = true;
  leaf.resume();
  current_ = saved;
  Entry& e = entries_[index];  // the resumed routine may have started others and moved the table
  e.running = false;
  if (e.finished || e.stopRequested) Free(index);
}

void Scheduler::Free(uint32_t index) {
  Routine::Handle root = entries_[index].root;
  Component* owner = entries_[index].owner;
  // The entry leaves the table before the frame is destroyed, so a destructor in that frame that
  // calls StopAll() no longer meets it.
  entries_.Remove(index);
  --owner->routineCount_;
  root.destroy();  // destroys nested routines held in its frame too
}

void Scheduler::Finished(uint32_t entry) {
  // Only a flag, because the coroutine is still inside leaf.resume(); Resume() frees the entry
  // once that call returns.
  entries_[entry].finished = true;
}

void Scheduler::Stop(RoutineId id) {
  if (!IsRunning(id)) return;
  Entry& e = entries_[id.index];
  if (e.running) {
    e.stopRequested = true;  // it is on the stack right now; it goes when it next suspends
  } else {
    Free(id.index);
  }
}

void Scheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (uint32_t i = 1; i < entries_.end() && owner.routineCount_ > 0; ++i) {
    if (!entries_.Live(i)) continue;
    Entry& e = entries_[i];
    if (e.owner != &owner || e.stopRequested) continue;
    if (e.running) {
      e.stopRequested = true;
    } else {
      Free(i);
    }
  }
}

bool Scheduler::IsRunning(RoutineId id) const {
  const Entry* e = entries_.Find(id.index, id.generation);
  return e != nullptr && !e->stopRequested && !e->finished;
}

void Scheduler::SetWait(uint32_t entry, Routine::Handle leaf, WaitKind kind, double amount) {
  Entry& e = entries_[entry];
  e.leaf = leaf;
  e.wait = kind;
  e.serial = serial_;
  switch (kind) {
    case WaitKind::Seconds:
      e.frame = time_.frameCount;
      e.until = time_.time + amount;
      break;
    case WaitKind::SecondsRealtime:
      e.frame = time_.frameCount;
      e.until = time_.unscaledTime + amount;
      break;
    case WaitKind::FixedStep:
      // Counted in fixed steps, not frames: a wait begun at step 5 is due once the count reaches
      // 6.
      e.frame = time_.fixedStepCount;
      break;
    default:
      e.frame = time_.frameCount;
      break;
  }
}

void Scheduler::SetWaitUntil(uint32_t entry, Routine::Handle leaf, InplaceFunction<bool()> condition) {
  SetWait(entry, leaf, WaitKind::Until, 0);
  entries_[entry].condition = std::move(condition);
}

template <class Pred>
void Scheduler::ResumeWhere(Pred due) {
  // Raised first, so that waits set during this walk carry its number and are skipped: if serial_
  // was 7, older waits hold 7 or less and new ones get 8.
  uint64_t walk = ++serial_;
  // Routines started during the walk have already run to their first wait; they are not due in this walk.
  const uint32_t count = entries_.end();
  for (uint32_t i = 1; i < count; ++i) {
    if (!entries_.Live(i)) continue;
    const Entry& e = entries_[i];
    if (e.running || e.stopRequested || e.serial >= walk) continue;
    if (due(e)) Resume(i);
  }
}

void Scheduler::ResumeFixedStep() {
  ResumeWhere([&](const Entry& e) { return e.wait == WaitKind::FixedStep && e.frame < time_.fixedStepCount; });
}

void Scheduler::ResumeAfterUpdate() {
  // Delayed calls first; slots may be added by the calls themselves, so work on copies.
  const uint32_t callCount = calls_.end();
  for (uint32_t i = 1; i < callCount; ++i) {
    if (!calls_.Live(i) || calls_[i].frame >= time_.frameCount || time_.time + kTimeEpsilon < calls_[i].due) continue;
    DelayedCall call = calls_[i];
    if (call.repeat > 0) {
      // Added to the due time, not the present time, to keep the rhythm: due at 1.0 with repeat
      // 0.5 and fired at 1.1, it is next due at 1.5. The frame stamp allows one firing a frame, so
      // missed repeats catch up over later frames.
      calls_[i].due += call.repeat;
      calls_[i].frame = time_.frameCount;
    } else {
      // Removed and uncounted before the thunk runs, so a CancelInvokes() made by the called
      // method does not count this slot twice.
      calls_.Remove(i);
      --call.owner->invokeCount_;
    }
    call.thunk(*call.owner, call.method);
  }

  ResumeWhere([&](const Entry& e) {
    switch (e.wait) {
      case WaitKind::NextFrame:
        return e.frame < time_.frameCount;
      case WaitKind::Seconds:
        // The frame test makes even a wait of 0 seconds, begun in frame 10, last until frame 11.
        return e.frame < time_.frameCount && time_.time + kTimeEpsilon >= e.until;
      case WaitKind::SecondsRealtime:
        return e.frame < time_.frameCount && time_.unscaledTime + kTimeEpsilon >= e.until;
      case WaitKind::Until:
        // Not in the frame the wait began: a condition made true by a later Update of that frame counts next frame.
        return e.frame < time_.frameCount && e.condition();
      default:
        return false;
    }
  });
}

void Scheduler::ResumeEndOfFrame() {
  // Needs no frame test, as the wait is due in the frame it began; the serial check holds back
  // those begun during this walk.
  ResumeWhere([](const Entry& e) { return e.wait == WaitKind::EndOfFrame; });
}

void Scheduler::Invoke(Component& owner, void (*thunk)(Component&, void*), const void* method, size_t size,
                       double delay, double repeat) {
  DelayedCall c;
  c.owner = &owner;
  c.thunk = thunk;
  std::memcpy(c.method, method, size < sizeof(c.method) ? size : sizeof(c.method));
  c.due = time_.time + delay;
  c.repeat = repeat;
  c.frame = time_.frameCount;
  calls_.Add(c);
  ++owner.invokeCount_;
}

void Scheduler::CancelInvokes(Component& owner) {
  if (owner.invokeCount_ == 0) return;
  for (uint32_t i = 1; i < calls_.end() && owner.invokeCount_ > 0; ++i) {
    if (!calls_.Live(i) || calls_[i].owner != &owner) continue;
    calls_.Remove(i);
    --owner.invokeCount_;
  }
}

}  // namespace gemshaft
