// The scene-wide registry: where components find the player, the camera, the pools, the lines, the mine and the
// tuning of every item stack. The references are level data; the stack timings are defaults set here.
#pragma once

#include "frame/Pools.h"
#include "frame/Singleton.h"
#include "platform/render/Camera.h"

namespace gemshaft {

// The classes of the folders above the frame that the registry names. A reference needs only the declaration;
// the code that reads one includes the class's own header.
class CharacterOxygen;
class CustomerSpawnerForEarringLine;
class CustomerSpawnerForNecklaceLine;
class CustomerSpawnerForRingLine;
class IdleCharacterCollision;
class JoystickControl;
class Line;
class MeltedJewelleryMachine;
class MineManager;
class Onboarding;
class SellingTruck;
class UpgradeSystemManager;

class GameComponents final : public Singleton<GameComponents> {
 public:
  Ref<GameObject> player;
  Ref<IdleCharacterCollision> idleCharacterCollision;
  Ref<JoystickControl> jControl;
  Ref<CharacterOxygen> oxygen;
  Ref<Camera> mainCamera;
  float stackHeight = 0.3f;
  float stackGetTimeForPlayer = 0.1f;
  float stackSetTimeForPlayer = 0.1f;
  float stackGetTimeForWorker = 0.25f;
  float stackSetTimeForWorker = 0.25f;
  float stackGetTransitionTime = 0.2f;
  float stackSetTransitionTime = 0.2f;
  Ref<UpgradeSystemManager> upgradeSystemManager;
  Ref<GameObject> dailyRewards;
  Ref<Line> ringLine;
  Ref<Line> earringLine;
  Ref<Line> necklaceLine;
  Ref<MineManager> mineManager;
  int minePossibilityInOneSoil = 0;
  Ref<SoilPiecesPool> soilPiecesPool;
  Ref<MineObjectPool> mineObjectPool;
  Ref<MineObjectPartsInSoilPool> mineObjectPartsInSoilPool;
  Ref<DiamondPool> diamondPool;
  Ref<MeltedDiamondPool> meltedDiamondPool;
  Ref<RingPool> ringPool;
  Ref<NecklacePool> necklacePool;
  Ref<EarringPool> earringPool;
  Ref<SoilVFXPool> soilVFXPool;
  Ref<SellingTruck> sellingTruck;
  Ref<CustomerSpawnerForEarringLine> spawnerEarringLine;
  Ref<CustomerSpawnerForNecklaceLine> spawnerNecklaceLine;
  Ref<CustomerSpawnerForRingLine> spawnerRingLine;
  Ref<Onboarding> onboardingManager;
  Ref<MeltedJewelleryMachine> meltedDiamondMachine;

  static void Fields(auto& f) {
    FIELD(player);
    FIELD(idleCharacterCollision);
    FIELD(jControl);
    FIELD(oxygen);
    FIELD(mainCamera);
    FIELD(stackHeight, kNonNegative);
    FIELD(stackGetTimeForPlayer, kNonNegative);
    FIELD(stackSetTimeForPlayer, kNonNegative);
    FIELD(stackGetTimeForWorker, kNonNegative);
    FIELD(stackSetTimeForWorker, kNonNegative);
    FIELD(stackGetTransitionTime, kNonNegative);
    FIELD(stackSetTransitionTime, kNonNegative);
    FIELD(upgradeSystemManager);
    FIELD(dailyRewards);
    FIELD(ringLine);
    FIELD(earringLine);
    FIELD(necklaceLine);
    FIELD(mineManager);
    FIELD(minePossibilityInOneSoil, Between(0, 100));
    FIELD(soilPiecesPool);
    FIELD(mineObjectPool);
    FIELD(mineObjectPartsInSoilPool);
    FIELD(diamondPool);
    FIELD(meltedDiamondPool);
    FIELD(ringPool);
    FIELD(necklacePool);
    FIELD(earringPool);
    FIELD(soilVFXPool);
    FIELD(sellingTruck);
    FIELD(spawnerEarringLine);
    FIELD(spawnerNecklaceLine);
    FIELD(spawnerRingLine);
    FIELD(onboardingManager);
    FIELD(meltedDiamondMachine);
  }

 protected:
  // The registry is found from the moment its level is made, before anything wakes, so that the components after
  // it can take their room through it (a machine sizes its lists from its product pool). A second registry is not
  // taken up here; it removes itself as it wakes.
  void TakeRoom() override {
    if (runtime().Single<GameComponents>() == nullptr) runtime().SetSingle(this);
  }
};

}  // namespace gemshaft
