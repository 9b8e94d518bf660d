// An animation clip as level data describes it: a length, a loop flag, events that call an operation on the
// animator's object at keyed times, and keyed curves of the local position, rotation or scale of descendants.
// Clips are shared assets of kind "animation" (sound clips are "clip"), played by an Animator through its states.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"  // before Fields.h, which cannot stand alone yet
#include "platform/level/Fields.h"
#include "platform/math/Math.h"

namespace gemshaft {

// What an animation event passes to the operation it calls.
struct AnimationEventArg {
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;

  static void Fields(auto& f) {
    FIELD(intParameter);
    FIELD(floatParameter);
    FIELD(stringParameter);
  }
};

// Calls `functionName` on the components of the animator's object when playback passes `time` (seconds into the
// clip): once per pass of a looping clip, also when one frame steps over it. Events of a clip are listed in time
// order, so a frame that passes several calls them in that order.
struct AnimationEvent : AnimationEventArg {
  float time = 0;
  std::string functionName;

  static void Fields(auto& f) {
    AnimationEventArg::Fields(f);
    FIELD(time, kNonNegative);
    FIELD(functionName);
  }
};

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

ENUM_NAMES(CurveProperty, LocalPosition, LocalEulerAngles, LocalScale);

struct CurveKey {
  float time = 0;
  Vector3 value{0.0f};

  static void Fields(auto& f) {
    FIELD(time, kNonNegative);
    FIELD(value);
  }
};

// One property of one descendant, linear between keys (in time order) and held flat before the first and after
// the last. `path` is below the animator's object ("Body/LeftLeg"); empty means the object itself.
struct TransformCurve {
  std::string path;
  CurveProperty property = CurveProperty::LocalPosition;
  std::vector<CurveKey> keys;

  Vector3 Evaluate(float time) const;  // needs at least one key

  static void Fields(auto& f) {
    FIELD(path);
    FIELD(property);
    FIELD(keys);
  }
};

struct AnimationClip {
  static constexpr const char* kAssetKind = "animation";

  float length = 1;  // seconds; must be above zero
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<TransformCurve> curves;

  // What is wrong with the clip as loaded (empty when it can be played), for the loader to report.
  std::vector<std::string> Problems() const;

  static void Fields(auto& f) {
    FIELD(length, kPositive);
    FIELD(loop);
    FIELD(events);
    FIELD(curves);
  }
};

}  // namespace gemshaft
