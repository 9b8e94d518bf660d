#include "host/FramePacer.h"

#include <algorithm>

namespace gemshaft::host {
namespace {

// A call this share of an interval before the frame's time still takes it: a refresh of a display at the game's
// own rate comes a little early or late (a browser's callbacks jitter by a millisecond or two), and turning one
// away would halve the rate. It is never more than half the time between calls, so on a display much faster than
// asked the refresh before the due one stays turned away.
constexpr double kEarly = 0.25;
constexpr double kPeriodSmoothing = 0.1;

}  // namespace

bool FramePacer::Take(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    started_ = false;  // a rate asked again later starts its phase afresh
    lastCall_ = -1;
    return true;
  }
  double interval = 1.0 / targetFrameRate;
  // Only gaps of about a frame tell the display's pace; a stall or a hidden page says nothing of it.
  double gap = now - lastCall_;
  if (lastCall_ >= 0 && gap > 0 && gap < 2 * interval)
    period_ = period_ > 0 ? period_ + (gap - period_) * kPeriodSmoothing : gap;
  lastCall_ = now;
  double early = interval * kEarly;
  if (period_ > 0) early = std::min(early, period_ / 2);
  if (started_ && now < due_ - early) return false;
  // Behind by more than a frame (a stall, a hidden page, a display slower than asked): the next frame is an
  // interval from now, never a burst of frames to catch up on the time lost.
  due_ = started_ && now < due_ + interval ? due_ + interval : now + interval;
  started_ = true;
  return true;
}

}  // namespace gemshaft::host
