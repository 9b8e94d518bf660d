// Every haptic the game plays goes through here, so the player's vibration setting and the rule that a
// computer-driven actor never vibrates the phone are checked in one place. The setting is read at every call,
// so switching it in the settings panel takes effect on the next haptic.
#pragma once

#include <cstdint>

namespace gemshaft {

enum class HapticTypes : int32_t;

class Vibrations {
 public:
  Vibrations() = delete;

  static void Selection(bool isAI = false);
  static void Succes(bool isAI = false);
  static void Warning(bool isAI = false);
  static void Failure(bool isAI = false);
  static void Light(bool isAI = false);
  static void Medium(bool isAI = false);
  static void Heavy(bool isAI = false);
  static void Rigid(bool isAI = false);
  static void Soft(bool isAI = false);
  static void Stack(bool isAI = false);
  static void Buy(bool isAI = false);
  static void GetMoney(bool isAI = false);
  static void SpendMoney(bool isAI = false);

 private:
  static void Play(HapticTypes type, bool isAI);
};

}  // namespace gemshaft
