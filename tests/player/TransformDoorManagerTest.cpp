// The transform doors' tool shows only the models of the chosen type, when loaded and when the choice changes.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "player/TransformDoorManager.h"

namespace gemshaft {
namespace {

using Type = TransformDoorManager::TransformType;

TEST(TransformDoorManagerTest, ShowsOnlyTheModelsNamedAfterTheChosenType) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& holder = runtime.CreateGameObject("Doors");
  holder.SetActive(false);
  auto& doors = holder.AddComponent<TransformDoorManager>();
  std::vector<GameObject*> models;
  for (const char* name : {"CloverDoor", "HeartDoor", "HatDoor", "BigHeartArch"}) {
    models.push_back(&runtime.CreateGameObject(name, &holder.transform()));
    doors.models.emplace_back(*models.back());
  }
  doors.models.emplace_back();  // a missing model is skipped
  doors.transformType = Type::Heart;
  holder.SetActive(true);  // loaded

  const auto shown = [&] {
    std::string out;
    for (GameObject* m : models) out += m->activeSelf() ? "1" : "0";
    return out;
  };
  EXPECT_EQ(shown(), "0101");
  doors.SetTransformType(Type::Hat);
  EXPECT_EQ(shown(), "0010");
  doors.SetTransformType(Type::Clover);
  EXPECT_EQ(shown(), "1000");
}

}  // namespace
}  // namespace gemshaft
