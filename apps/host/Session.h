// One game as a host runs it, the same in the window and in the simulator: opening the save (and saying what
// became of it), the random seed and the device clock, the play-script, the boot from the level data with its sound
// recipes checked, then frame after frame the script's commands, the tick and the check that a level loaded. A host
// adds only what it shows and hears (a window, a renderer, audio) or prints (the simulator's dumps).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/SessionOptions.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/script/ScriptRunner.h"

namespace gemshaft {

class ManualClock;

namespace host {

class Session {
 public:
  struct Host {
    const char* program;       // the name that starts each message
    bool playerSaveByDefault;  // without --save: the player's save file (else a save in memory)
    bool machineTimeZone;      // without --utc-offset: the machine's zone (else UTC)
    // Heap allocations so far (a counting allocator's), so each tick's own can be told; null: not counted.
    size_t (*allocationCount)() = nullptr;
  };

  explicit Session(Host host);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Runtime& runtime() { return runtime_; }
  const Runtime& runtime() const { return runtime_; }

  // Opens the save, sets the seed and the clock, reads the script and boots the game. Prints what the player must
  // know on the way; false when the game cannot start, its reason printed first.
  bool Start(const SessionOptions& options);

  // Runs one frame of `seconds`: the script's commands for it, the tick, the device clock. False when the game
  // has to stop (a script that failed, a level that did not load), the reason printed; exitStatus() is then 1.
  bool Frame(double seconds);

  bool hasScript() const { return runner_ != nullptr; }
  bool scriptFinished() const { return runner_ == nullptr || runner_->finished(); }
  // The end-of-frame commits have failed for a while (kSaveFailingSeconds) and the game's changes are not on disk.
  bool saveFailing() const { return saveFailing_; }
  static constexpr double kSaveFailingSeconds = 1.0;
  // One short line for the player on what became of the save at the start (kept aside, restored, empty, not
  // usable), or empty when it opened as it was.
  const std::string& saveNotice() const { return saveNotice_; }

  // The application goes to the background (the window minimised, the browser tab hidden) or comes back, as the
  // host saw it or as the script says. The observer hears each one as it happens (a recording keeps them).
  void Pause(bool paused);
  void SetPauseObserver(std::function<void(bool paused)> observer) { pauseObserver_ = std::move(observer); }

  // How the game started and how long the last frame lasted: what a recording of the session must replay.
  uint64_t seed() const { return seed_; }
  const std::string& clockStart() const { return clockStart_; }  // ISO-8601 UTC, whole seconds
  double utcOffsetHours() const { return utcOffsetHours_; }
  double lastFrameSeconds() const { return lastFrameSeconds_; }

  // What the game's own part of the last frame cost (the tick, without the script's commands before it): real
  // seconds, and heap allocations when the host counts them.
  struct TickCost {
    double seconds = 0;
    size_t allocations = 0;
  };
  const TickCost& lastTick() const { return lastTick_; }

  // Tells the game it quits, commits the save (saying so when that fails) and returns the exit status.
  int Finish();
  int exitStatus() const { return exitStatus_; }

  // Prints "<program>: <line>" on the error stream.
  void Say(const std::string& line) const;

 private:
  bool OpenSave(const SessionOptions& options);
  bool Fail(const std::string& reason);
  // "bad level data: " and the first problem, the others indented on lines of their own.
  bool FailOnLevelData(const std::vector<std::string>& problems);

  Host host_;
  Runtime runtime_;
  ManualClock* clock_ = nullptr;  // owned by the runtime
  std::unique_ptr<script::ScriptRunner> runner_;
  std::function<void(bool)> pauseObserver_;
  bool saveFailing_ = false;
  double failingSeconds_ = 0;
  std::string saveNotice_;
  uint64_t seed_ = 1;
  std::string clockStart_;
  double utcOffsetHours_ = 0;
  double lastFrameSeconds_ = 0;
  TickCost lastTick_;
  int exitStatus_ = 0;
};

}  // namespace host
}  // namespace gemshaft
