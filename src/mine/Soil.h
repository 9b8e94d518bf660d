// One soil block of a set: saved as standing or dug under its soil name, and rolling, each time it is filled,
// whether it holds mine parts (small gems shown in it; digging it then yields one mine object).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace gemshaft {

class SetOfSoil;

class Soil final : public Component {
 public:
  // Run-time state.
  bool hasMineParts = false;
  bool saveChecked = false;  // the stored state has been met once since the level loaded
  std::vector<Ref<GameObject>> parts;
  Ref<SetOfSoil> setOfSoil;
  static void StateFields(auto& f) {
    FIELD(hasMineParts);
    FIELD(saveChecked);
  }

  // A block that holds parts holds three or four: room for the most, so that filling it never grows its list.
  static constexpr int kMostParts = 4;

  std::string SaveName() const;
  void AddMineParts();
  Vector3 MinePartPosition();
  // Takes the parts out (back to their pool) and says whether there were any.
  bool SoilHasMineParts();
  void RemoveMineParts();
  void SoilClosed();  // dug
  void ResetSave();   // standing again
  // The block's look: the renderer on it or below it.
  MeshRenderer* Surface() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine Initialize();
  std::string saveName_;
};

}  // namespace gemshaft
