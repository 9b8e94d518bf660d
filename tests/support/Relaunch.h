// Launching the game again on the same device: a new runtime that starts from the save the last one left, as a
// player's next launch does, with the device clock where the test sets it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <variant>

#include "platform/clock/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft::testing {

// Replaces `runtime` (none: a first launch on a fresh save) by a new, current runtime holding every value of the
// old one's save and a device clock at `utcTicks`; returns that clock, which the new runtime owns.
inline ManualClock& Relaunch(std::unique_ptr<Runtime>& runtime, int64_t utcTicks) {
  std::unique_ptr<Runtime> last = std::move(runtime);
  runtime = std::make_unique<Runtime>();
  runtime->MakeCurrent();
  if (last) {
    for (const auto& [key, value] : last->prefs().Values()) {
      if (const auto* i = std::get_if<int32_t>(&value)) runtime->prefs().SetInt(key, *i);
      if (const auto* f = std::get_if<float>(&value)) runtime->prefs().SetFloat(key, *f);
      if (const auto* s = std::get_if<std::string>(&value)) runtime->prefs().SetString(key, *s);
    }
  }
  auto clock = std::make_unique<ManualClock>(utcTicks);
  ManualClock& kept = *clock;
  runtime->SetClock(std::move(clock));
  return kept;
}

}  // namespace gemshaft::testing
