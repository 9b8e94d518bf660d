// How long the window took to show its first frame, and where that time went: each step of the start is marked as
// it ends, and the line printed at the first frame on the screen says how long after the process started it came.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace gemshaft {

class StartupTimes {
 public:
  // Takes the moment the process started (from the system) and now, as the start of the first step.
  StartupTimes();

  // Ends the step under way, named `step`, and starts the next one now.
  void Mark(const char* step);
  // A step that took `ms` on another thread alongside the ones marked: said in its place, counted in no sum.
  void Alongside(const char* step, double ms);
  // "first frame on the screen 87 ms after the process started (the host's code from 3): level 12, window 48,
  // ...": the steps marked so far, in whole milliseconds. The system knows the process's start to its clock tick
  // (10 ms on Linux) and it is read as the start of that tick, so the first figure is never below the truth; the
  // part before the host's own code ran (loading the program and its libraries) is read the same way.
  std::string Line() const;
  // Milliseconds from the process's start to the last mark, read as Line() reads it.
  double SinceProcessStart() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Step {
    const char* name;
    double ms;
    bool alongside;
  };
  double beforeMain_ = 0;  // milliseconds from the process's start to this object's making; 0 where unknown
  Clock::time_point made_, last_;
  std::vector<Step> steps_;
};

}  // namespace gemshaft
