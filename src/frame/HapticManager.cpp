#include "frame/HapticManager.h"
#include "platform/haptics/Haptics.h"

namespace gemshaft {

namespace {

struct PresetShape {
  HapticTypes type;
  HapticEnvelope envelope;
};

// The standard presets are ours to shape: taps short and flat, impacts by strength, the notifications as
// patterns one can tell apart without looking (success rises, warning doubles, failure stutters three times).
const PresetShape kPresets[] = {
    {HapticTypes::Selection, {{0.0f, 0.012f}, {0.3f, 0.3f}}},
    {HapticTypes::Success, {{0.0f, 0.04f, 0.08f, 0.12f, 0.2f}, {0.5f, 0.0f, 0.0f, 1.0f, 0.0f}}},
    {HapticTypes::Warning, {{0.0f, 0.05f, 0.1f, 0.15f}, {1.0f, 0.0f, 0.0f, 0.8f}}},
    {HapticTypes::Failure, {{0.0f, 0.04f, 0.08f, 0.12f, 0.16f, 0.2f}, {1.0f, 0.0f, 0.9f, 0.0f, 0.8f, 0.0f}}},
    {HapticTypes::LightImpact, {{0.0f, 0.02f}, {0.4f, 0.4f}}},
    {HapticTypes::MediumImpact, {{0.0f, 0.03f}, {0.7f, 0.7f}}},
    {HapticTypes::HeavyImpact, {{0.0f, 0.04f}, {1.0f, 1.0f}}},
    {HapticTypes::RigidImpact, {{0.0f, 0.015f}, {1.0f, 0.6f}}},
    {HapticTypes::SoftImpact, {{0.0f, 0.03f, 0.07f}, {0.2f, 0.5f, 0.0f}}},
    {HapticTypes::Stack, {{0.0f, 0.06f}, {1.0f, 1.0f}}},
    {HapticTypes::Buy, {{0.0f, 0.04f, 0.08f, 0.2f}, {0.0f, 0.157f, 0.0f, 0.75f}}},
    {HapticTypes::GetMoney, {{0.0f, 0.1f}, {0.0f, 0.25f}}},
    {HapticTypes::SpendMoney, {{0.0f, 0.1f}, {0.25f, 0.0f}}},
};

}  // namespace

void HapticManager::Haptic(HapticTypes hapticType) {
  if (Runtime* runtime = Runtime::Current()) runtime->haptics().Play(static_cast<int>(hapticType));
}

void HapticManager::DefinePresets(Haptics& haptics) {
  for (const PresetShape& preset : kPresets) haptics.DefinePreset(static_cast<int>(preset.type), preset.envelope);
}

void HapticManager::Awake() {
  runtime().DontDestroyOnLoad(gameObject());
  DefinePresets(runtime().haptics());
}

}  // namespace gemshaft
