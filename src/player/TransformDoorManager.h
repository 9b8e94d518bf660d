// A level designer's tool for the transform doors: of its models it shows only those whose name contains the
// name of the chosen transform type, each time the choice is loaded or changed.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace gemshaft {

class TransformDoorManager final : public Component {
 public:
  enum class TransformType { Clover, Heart, Hat };

  std::vector<Ref<GameObject>> models;
  TransformType transformType = TransformType::Clover;
  static void Fields(auto& f) {
    FIELD(models);
    FIELD(transformType);
  }

  // Chooses the type and shows its models.
  void SetTransformType(TransformType type);
  void ShowChosenModels();

 protected:
  void Awake() override { ShowChosenModels(); }
};

ENUM_NAMES(TransformDoorManager::TransformType, Clover, Heart, Hat);

}  // namespace gemshaft
