// One of the two layers of soil blocks the shaft is made of. The upper one is dug; once its last block goes it
// drops below the other, fills up again and waits its turn. Its height and its look are saved under its name.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class MineManager;
class Soil;
class SoilPiecesPool;
class SoilVFXPool;
struct Material;
template <class T>
struct Asset;

class SetOfSoil final : public Component {
 public:
  enum class Type { Light = 0, Dark = 1 };

  // Level data.
  std::vector<Ref<GameObject>> piecesOfSoil;  // the blocks, each with a Soil and a volume
  int level = 1;                              // hardness, compared with the shovel's level
  Type type = Type::Light;                    // which look of a band it wears
  static void Fields(auto& f) {
    FIELD(piecesOfSoil);
    FIELD(level, AtLeast(1));
    FIELD(type);
  }
  static void Check(const SetOfSoil& set, LevelChecks& problems) {
    if (set.piecesOfSoil.empty()) problems.push_back({"piecesOfSoil", "must list at least one block"});
  }

  // Run-time state.
  int piecesOfSoilCount = 0;  // blocks of this fill not yet dug
  int materialNumber = 0;     // band of the look worn now
  int minepartCount = 0;      // blocks of this fill that hold mine parts
  bool checkedForMineParts = false;
  Ref<MineManager> mine;
  Ref<SoilPiecesPool> soilPiecesPool;
  Ref<SoilVFXPool> soilVFXPool;
  static void StateFields(auto& f) {
    FIELD(level);
    FIELD(piecesOfSoilCount);
    FIELD(materialNumber);
    FIELD(minepartCount);
    FIELD(checkedForMineParts);
  }

  int Level() const { return level; }
  void SetLevel(int value);  // also saved, as the last level given to any set

  void InitializeIfSavedBefore();
  void SavePosition();
  void DestroySoilPart(GameObject& block);
  void CheckAllSoilsDestroyed();
  void AllSoilsDestroyed();
  void ChangeMaterials(const Asset<Material>& material);
  void CloseSoilForMining();
  void ResetSoil();
  void SaveMaterial();
  void LoadMaterial();
  bool AllSoilPartsStands() const;
  void AddedMinePart() { minepartCount += 1; }
  bool HasNoMinePart() const { return minepartCount == 0; }
  // The one guarantee of a fill: shortly after it, a fill with no mine part gets one in a block picked at random.
  // Run by every block as it rolls, as a step of that block; the first of the fill wins.
  Routine CheckAllSoilsForMineParts();

  // Blocks whose soil names coincide (the name joins x and z without a separator): digging one would mark the
  // other dug. Each pair is named once, as "A and B".
  static std::vector<std::string> CollidingSoilNames(const std::vector<Ref<GameObject>>& blocks);
  // Listed blocks that could never be dug away as blocks of `set`: an empty entry, a block that is not a child of
  // the set (its dig counts for no set, and its saved state goes under another name), one without a Soil or
  // without a volume to walk into. Any of them leaves the set standing for good, and the player before it.
  static std::vector<std::string> UndiggableBlocks(const GameObject& set, const std::vector<Ref<GameObject>>& blocks);

 protected:
  void Awake() override;
  void Start() override;
};

ENUM_NAMES(SetOfSoil::Type, Light, Dark);

}  // namespace gemshaft
