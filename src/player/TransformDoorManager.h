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
    f("models", &TransformDoorManager::models)("transformType", &TransformDoorManager::transformType);
  }

  // Chooses the type and shows its models.
  void SetTransformType(TransformType type);
  void ShowChosenModels();

 protected:
  void Awake() override { ShowChosenModels(); }
};

template <>
struct EnumNames<TransformDoorManager::TransformType> {
  static constexpr std::pair<TransformDoorManager::TransformType, const char*> values[] = {
      {TransformDoorManager::TransformType::Clover, "Clover"},
      {TransformDoorManager::TransformType::Heart, "Heart"},
      {TransformDoorManager::TransformType::Hat, "Hat"}};
};

}  // namespace gemshaft
