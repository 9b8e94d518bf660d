// The scene-wide registry names classes of the folders above the frame, which the frame only declares: a level
// binds those references to the components of those classes, refuses an object without one, and a reference
// whose target goes reads as none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameComponents.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

// Stand-ins for classes of higher folders; test_frame links no folder above the frame.
class MineManager final : public Component {};
class SellingTruck final : public Component {};
class Line final : public Component {};

namespace {

class GameComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    ComponentRegistry& components = runtime.scenes().loader().components();
    components.Register<GameComponents>();
    components.Register<MineManager>();
    components.Register<SellingTruck>();
    components.Register<Line>();
  }
  std::vector<std::string> Load(const std::string& registryFields) {
    return runtime.scenes().loader().LoadSceneText(R"({"objects": [
      {"name": "Mine", "components": [{"type": "MineManager"}]},
      {"name": "Truck", "components": [{"type": "SellingTruck"}]},
      {"name": "RingLine", "components": [{"type": "Line"}]},
      {"name": "Registry", "components": [{"type": "GameComponents", "fields": {)" +
                                                       registryFields + "}}]}]}",
                                                   "t.json");
  }

  Runtime runtime;
};

TEST_F(GameComponentsTest, ReferencesToHigherFoldersBindToTheirComponents) {
  ASSERT_EQ(Load(R"("mineManager": "Mine", "sellingTruck": "Truck", "ringLine": "RingLine")"),
            std::vector<std::string>{});
  GameComponents* registry = GameComponents::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->mineManager.get(), runtime.Find("Mine")->GetComponent<MineManager>());
  EXPECT_EQ(registry->sellingTruck.get(), runtime.Find("Truck")->GetComponent<SellingTruck>());
  EXPECT_EQ(registry->ringLine.get(), runtime.Find("RingLine")->GetComponent<Line>());
  EXPECT_FALSE(registry->earringLine);

  runtime.Destroy(*runtime.Find("Mine"));
  runtime.Tick(1.0 / 60.0);
  EXPECT_FALSE(registry->mineManager);
  EXPECT_TRUE(registry->sellingTruck);
}

TEST_F(GameComponentsTest, AReferenceToAnObjectOfAnotherClassIsRefused) {
  const std::string at = "t.json: /objects/3/components/0 (GameComponents)";
  struct Case {
    const char* fields;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {R"("mineManager": "Truck")", {at + ".mineManager: \"Truck\" has no MineManager component"}},
      {R"("necklaceLine": "Mine")", {at + ".necklaceLine: \"Mine\" has no Line component"}},
      {R"("onboardingManager": "Mine")", {at + ".onboardingManager: \"Mine\" has no Onboarding component"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.fields), c.errors) << c.fields;
}

}  // namespace
}  // namespace gemshaft
