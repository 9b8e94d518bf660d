// The game's front to the haptics facility: plays presets by number, and gives the facility the envelopes of
// every preset the game uses (the four of its own and its take on the nine standard ones). Survives scene loads.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class Haptics;

enum class HapticTypes : int32_t {
  None = -1,
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  Stack = 9,
  Buy = 10,
  GetMoney = 11,
  SpendMoney = 12,
};

class HapticManager : public Component {
 public:
  // Plays `hapticType` on the running game's haptics facility, ungated (Vibrations gates).
  static void Haptic(HapticTypes hapticType);
  // Gives every preset the game plays its amplitude envelope.
  static void DefinePresets(Haptics& haptics);

 protected:
  void Awake() override;
};

}  // namespace gemshaft
