// The scene-wide registry: where components find the player, the camera, the pools, the lines, the mine and the
// tuning of every item stack. The references are level data; the stack timings are defaults set here.
#pragma once

#include "frame/Pools.h"
#include "frame/Singleton.h"
#include "platform/render/Camera.h"

namespace gemshaft {

// Classes of the folders above the frame that the registry names. Their headers are not visible here; the
// registry's type (its field list) is therefore made in src/game, where every class is known.
class CharacterOxygen;
class CustomerSpawnerForEarringLine;
class CustomerSpawnerForNecklaceLine;
class CustomerSpawnerForRingLine;
class IdleCharacterCollision;
class JoystickControl;
class Line;
class MineManager;
class SellingTruck;
class UpgradeSystemManager;

class GameComponents : public Singleton<GameComponents> {
 public:
  // Subsystems above the frame add their members here as they land (declared above, with their field):
  // onboarding onboardingManager, production meltedDiamondMachine.
  Ref<GameObject> player;
  Ref<IdleCharacterCollision> idleCharacterCollision;
  Ref<JoystickControl> jControl;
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
  Ref<MineManager> mineManager;
  Ref<CharacterOxygen> oxygen;
  Ref<SellingTruck> sellingTruck;
  Ref<CustomerSpawnerForEarringLine> spawnerEarringLine;
  Ref<CustomerSpawnerForNecklaceLine> spawnerNecklaceLine;
  Ref<CustomerSpawnerForRingLine> spawnerRingLine;

  static void Fields(auto& f) {
    f("player", &GameComponents::player)("idleCharacterCollision", &GameComponents::idleCharacterCollision)(
        "jControl", &GameComponents::jControl)("mainCamera", &GameComponents::mainCamera);
    f("stackHeight", &GameComponents::stackHeight)("stackGetTimeForPlayer", &GameComponents::stackGetTimeForPlayer)(
        "stackSetTimeForPlayer", &GameComponents::stackSetTimeForPlayer)(
        "stackGetTimeForWorker", &GameComponents::stackGetTimeForWorker)("stackSetTimeForWorker",
                                                                         &GameComponents::stackSetTimeForWorker)(
        "stackGetTransitionTime", &GameComponents::stackGetTransitionTime)("stackSetTransitionTime",
                                                                           &GameComponents::stackSetTransitionTime);
    f("upgradeSystemManager", &GameComponents::upgradeSystemManager);
    f("dailyRewards", &GameComponents::dailyRewards)("ringLine", &GameComponents::ringLine)(
        "earringLine", &GameComponents::earringLine)("necklaceLine", &GameComponents::necklaceLine)(
        "minePossibilityInOneSoil", &GameComponents::minePossibilityInOneSoil);
    f("soilPiecesPool", &GameComponents::soilPiecesPool)("mineObjectPool", &GameComponents::mineObjectPool)(
        "mineObjectPartsInSoilPool", &GameComponents::mineObjectPartsInSoilPool)(
        "diamondPool", &GameComponents::diamondPool)("meltedDiamondPool", &GameComponents::meltedDiamondPool)(
        "ringPool", &GameComponents::ringPool)("necklacePool", &GameComponents::necklacePool)(
        "earringPool", &GameComponents::earringPool)("soilVFXPool", &GameComponents::soilVFXPool);
    f("mineManager", &GameComponents::mineManager)("oxygen", &GameComponents::oxygen);
    f("sellingTruck", &GameComponents::sellingTruck)("spawnerEarringLine", &GameComponents::spawnerEarringLine)(
        "spawnerNecklaceLine", &GameComponents::spawnerNecklaceLine)("spawnerRingLine",
                                                                     &GameComponents::spawnerRingLine);
  }
};

template <>
const ComponentType& TypeOf<GameComponents>();  // made in src/game/GameTypes.cpp

}  // namespace gemshaft
