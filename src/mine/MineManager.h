// The shaft: a pair of soil sets that leapfrog each other, the depth (sets made diggable after the first), the
// look and hardness of each set by depth band, whether the owned shovel may dig the set that comes up, the stair
// that grows a step per set, and the wall rings and floor that go down with it.
#pragma once

#include <vector>

#include "mine/SoilMaterials.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

class CharacterShovel;
class JoystickControl;
class SetOfSoil;
class StairsManager;

class MineManager final : public Component {
 public:
  // Sets in a band; the look and the hardness change at its ends.
  static constexpr int kSetsPerBand = 25;
  // Local distances tied to the models: one wall ring is this tall, the floor steps down this far per set.
  static constexpr float kWallRingHeight = 305.6f;
  static constexpr float kFloorStep = 21.8f;
  // Every ring of wall covers this many sets.
  static constexpr int kSetsPerRing = 10;

  // Level data.
  Ref<GameObject> currentSetOfSoil;  // the upper set (swapped at run time)
  Ref<GameObject> belowSetOfSoil;
  Ref<GameObject> outsideColliders;  // round the opening; switched on by the first dig
  float setOfSoilHeight = 2;
  std::vector<SoilMaterials> soilMaterials;       // one entry per band
  std::vector<Ref<GameObject>> soilsSurrounding;  // one ring of wall
  Ref<GameObject> soilBottom;                     // the floor under the shaft
  static void Fields(auto& f) {
    FIELD(currentSetOfSoil);
    FIELD(belowSetOfSoil);
    FIELD(outsideColliders);
    FIELD(setOfSoilHeight, kPositive);
    FIELD(soilMaterials);
    FIELD(soilsSurrounding);
    FIELD(soilBottom);
  }
  static void Check(const MineManager& mine, LevelChecks& problems);

  // Run-time state.
  Ref<GameObject> lighterSoil;  // the level's upper set, for good
  Ref<GameObject> darkerSoil;
  Ref<SetOfSoil> currentSetOfSoilScript;
  Ref<StairsManager> stairs;
  Ref<JoystickControl> joystickControl;
  Ref<CharacterShovel> characterShovel;
  bool playerJumpedOutTheMineOnce = false;
  float lastYOfSurroundingSoils = 0;
  int ringCount = 0;  // wall rings made so far
  static void StateFields(auto& f) {
    FIELD(currentSetOfSoil);
    FIELD(playerJumpedOutTheMineOnce);
    FIELD(lastYOfSurroundingSoils);
    FIELD(ringCount);
  }

  SetOfSoil* CurrentSetOfSoilScript() const;
  float SetOfSoilHeight() const { return setOfSoilHeight; }

  void InitializeIfSavedOnce();
  void CheckSoilMaterialLevel(int depth);
  void FindTotalDepth();
  void ChangeSoilsWhenOneFinished();
  void PlayerJumpedOutTheMineOnce(bool changeState);
  void MakeCurrentSoilActiveForMining();
  void OpenPointerIfFirstTimeShovelCantMine();
  void CheckSoilsPositions();
  void AddAnotherSoilsOutsideMineInStart();
  void AddAnotherSoilsOutsideMine();

  // The band entry `index` clamped to the list (none when the list is empty): a saved index from a longer list
  // of an older level must not read past this one.
  const SoilMaterials* Band(int index) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddRing();
  // Keeps a find waiting in the mine objects' pool for every block of the set being dug.
  void KeepFindsWaiting();
  void SetFloorTextureOffset(float textureOffsetY);
  int ShovelLevel() const;
};

}  // namespace gemshaft
