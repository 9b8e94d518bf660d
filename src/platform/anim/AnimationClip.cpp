/*
 * Samples keyed curves and checks loaded clips. Evaluate depends on rules that Problems reports
 * on: at least one key, and strictly rising key times.
 */
#include "platform/anim/AnimationClip.h"

#include <string>

namespace gemshaft {

Vector3 TransformCurve::Evaluate(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    // The first key later than `time` closes the segment. With keys at 1 and 3 seconds, time 1.5
    // gives the weight (1.5 - 1) / (3 - 1) = 0.25.
    if (time < b.time) return math::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
  }
  return keys.back().value;
}

std::vector<std::string> AnimationClip::Problems() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string at = "events/" + std::to_string(i);
    if (events[i].time < 0 || events[i].time > length) problems.push_back(at + ".time: must lie within the clip");
    if (i > 0 && events[i].time < events[i - 1].time) problems.push_back(at + ".time: events must be in time order");
    if (events[i].functionName.empty()) problems.push_back(at + ".functionName: must name an operation");
  }
  for (size_t i = 0; i < curves.size(); ++i) {
    const std::string at = "curves/" + std::to_string(i);
    const auto& keys = curves[i].keys;
    if (keys.empty()) problems.push_back(at + ".keys: needs at least one key");
    for (size_t k = 1; k < keys.size(); ++k) {
      // Equal times are reported too, since they leave no span to interpolate over. The negated
      // form also catches NaN.
      if (!(keys[k].time > keys[k - 1].time)) {
        problems.push_back(at + ".keys/" + std::to_string(k) + ".time: keys must be in rising time order");
      }
    }
  }
  return problems;
}

}  // namespace gemshaft
