// When a host's next frame is due, for a game that asks for a number of frames a second: a display that refreshes
// faster than asked draws an even share of its refreshes, one that is slower draws at its own rate.
#pragma once

namespace gemshaft::host {

class FramePacer {
 public:
  // Whether a frame starts at `now` (seconds on a steady clock) for a game asking `targetFrameRate` frames a second;
  // a rate of 0 or below (the game asks for none) takes every call. A frame taken sets the next one an interval
  // after the time this one was due, not after `now`, so the calls' phase is kept: a 120 Hz display gives every
  // other refresh to a game asking 60, a 90 Hz one two refreshes in three.
  bool Take(double now, int targetFrameRate);
  // When the next frame is due, on the clock of Take. Meaningless before the first frame.
  double due() const { return due_; }

 private:
  double due_ = 0;
  double lastCall_ = -1;
  double period_ = 0;  // between calls, smoothed: the display's refresh where a display calls
  bool started_ = false;
};

}  // namespace gemshaft::host
