/*
 * Shows the models whose names contain the chosen type's name and hides the others.
 */
#include "player/TransformDoorManager.h"

namespace gemshaft {

void TransformDoorManager::SetTransformType(TransformType type) {
  transformType = type;
  ShowChosenModels();
}

void TransformDoorManager::ShowChosenModels() {
  std::string_view chosen;
  for (const auto& [value, name] : EnumNames<TransformType>::values) {
    if (value == transformType) chosen = name;
  }
  for (const Ref<GameObject>& model : models) {
    // A case-sensitive substring match, so extra words around the type's name do no harm.
    if (model) model->SetActive(model->name().find(chosen) != std::string::npos);
  }
}

}  // namespace gemshaft
