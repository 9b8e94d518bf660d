// Runs routines and delayed calls for one runtime: resumes each suspended routine in the frame phase its wait
// names, stops a component's routines when it is deactivated or destroyed, and fires delayed calls on time.
// Slots are reused, so a steady game starts routines and delayed calls without touching the heap.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/InplaceFunction.h"
#include "platform/core/SlotTable.h"
#include "platform/routine/Routine.h"

namespace gemshaft {

class Component;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Component& owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const { return entries_.LiveCount(); }
  // Makes room for `routines` routines and `calls` delayed calls at once, so starting them in play never grows
  // the tables.
  void Reserve(size_t routines, size_t calls) {
    entries_.Reserve(routines);
    calls_.Reserve(calls);
  }

  // Phases of the frame.
  void ResumeFixedStep();
  void ResumeAfterUpdate();  // delayed calls, then next-frame, timed and conditional waits
  void ResumeEndOfFrame();

  void Invoke(Component& owner, void (*thunk)(Component&, void*), const void* method, size_t size, double delay,
              double repeat);
  void CancelInvokes(Component& owner);
  size_t InvokeCount() const { return calls_.LiveCount(); }

  // Internal: used by the awaitables of the routine currently suspending.
  void SetWait(uint32_t entry, Routine::Handle leaf, WaitKind kind, double amount);
  void SetWaitUntil(uint32_t entry, Routine::Handle leaf, InplaceFunction<bool()> condition);
  void Finished(uint32_t entry);

 private:
  struct Entry {
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one to resume
    WaitKind wait = WaitKind::None;
    uint64_t frame = 0;  // frame in which the wait began
    double until = 0;
    InplaceFunction<bool()> condition;
    uint64_t serial = 0;  // the walk counter when the wait began
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
  };
  struct DelayedCall {
    Component* owner = nullptr;
    void (*thunk)(Component&, void*) = nullptr;
    alignas(16) unsigned char method[16] = {};
    double due = 0;
    double repeat = 0;
    uint64_t frame = 0;
  };

  void Resume(uint32_t index);
  void Free(uint32_t index);
  bool Due(const Entry& e) const;
  template <class Pred>
  void ResumeWhere(Pred pred);

  const Time& time_;
  SlotTable<Entry> entries_;
  uint32_t current_ = 0;  // the entry being resumed, if any
  uint64_t serial_ = 0;
  SlotTable<DelayedCall> calls_;
};

}  // namespace gemshaft
