/*
 * Gives each kind of haptic its own call and sends them all through Play, the one place that
 * decides whether the phone vibrates. The named methods hold no state and pass only their type and
 * the isAI mark.
 */
#include "frame/Vibrations.h"

#include "frame/HapticManager.h"
#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void Vibrations::Play(HapticTypes type, bool isAI) {
  Runtime* runtime = Runtime::Current();
  // The order matters: the null test must come before prefs() is reached. Without a runtime there
  // is no setting to read, so nothing plays. A stored 0 means off and any other value lets the
  // haptic through.
  if (isAI || runtime == nullptr || runtime->prefs().GetInt(Key::isVibrationOpen) == 0) return;
  HapticManager::Haptic(type);
}

void Vibrations::Selection(bool isAI) {
  Play(HapticTypes::Selection, isAI);
}
void Vibrations::Succes(bool isAI) {
  Play(HapticTypes::Success, isAI);
}
void Vibrations::Warning(bool isAI) {
  Play(HapticTypes::Warning, isAI);
}
void Vibrations::Failure(bool isAI) {
  Play(HapticTypes::Failure, isAI);
}
void Vibrations::Light(bool isAI) {
  Play(HapticTypes::LightImpact, isAI);
}
void Vibrations::Medium(bool isAI) {
  Play(HapticTypes::MediumImpact, isAI);
}
void Vibrations::Heavy(bool isAI) {
  Play(HapticTypes::HeavyImpact, isAI);
}
void Vibrations::Rigid(bool isAI) {
  Play(HapticTypes::RigidImpact, isAI);
}
void Vibrations::Soft(bool isAI) {
  Play(HapticTypes::SoftImpact, isAI);
}
void Vibrations::Stack(bool isAI) {
  Play(HapticTypes::Stack, isAI);
}
void Vibrations::Buy(bool isAI) {
  Play(HapticTypes::Buy, isAI);
}
void Vibrations::GetMoney(bool isAI) {
  Play(HapticTypes::GetMoney, isAI);
}
void Vibrations::SpendMoney(bool isAI) {
  Play(HapticTypes::SpendMoney, isAI);
}

}  // namespace gemshaft
