// The player's upgrade panel: four rows wired to their effects (1 walking speed, 2 oxygen, 3 stack capacity,
// 4 levels without an effect of its own). The oxygen row is part of the guided first steps: while its onboarding
// point still stands, the first oxygen upgrade is free and reports the point.
#pragma once

#include "expansion/UpgradeSystemBaseManager.h"
#include "frame/OnboardingPoint.h"
#include "platform/level/Fields.h"

namespace gemshaft {

class IdleCharacterUpgrade;

class UpgradeSystemManager final : public UpgradeSystemBaseManager {
 public:
  static constexpr int kRows = 4;

  // Level data.
  Ref<OnboardingPoint> oxygenonboardingPoint;  // gone once its guided step is done
  float oxygenBeginMoney = 0;                  // the oxygen row's price after the free guided upgrade
  static void Fields(auto& f) {
    UpgradeSystemBaseManager::Fields(f);
    FIELD(oxygenonboardingPoint);
    FIELD(oxygenBeginMoney, kNonNegative);
  }
  static void Check(const UpgradeSystemManager& panel, LevelChecks& problems);

  Ref<IdleCharacterUpgrade> idleCharacterUpgrade;  // found when the panel starts

  void OnClickUpgrade1();
  void OnClickUpgrade2();
  void OnClickUpgrade3();
  void OnClickUpgrade4();
  // The oxygen row: free, once, while the guided step waits for it.
  bool OnClickUpgradeWithOnboarding(int buttonCount);

 protected:
  void Start() override;
  void InitObjects() override;
};

}  // namespace gemshaft
