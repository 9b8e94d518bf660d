// What a component is, asked of its type: fields of a class whose Component base is not its first base, lookups
// and references by a base class of the family, and a reference that names a class the loader has no component
// of. The first test is the one to run under the address sanitizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::testing {
namespace {

// An interface before Component in the base list puts the Component part of the object at an offset.
class Priced {
 public:
  virtual ~Priced() = default;
  virtual int Price() const { return price; }
  int price = 0;
  double padding[4] = {};
};

class Sign final : public Priced, public Component {
 public:
  int cost = 0;
  std::string caption;
  std::vector<float> steps;
  Ref<GameObject> target;
  bool lit = false;
  static void Fields(auto& f) {
    FIELD(cost);
    FIELD(caption);
    FIELD(steps);
    FIELD(target);
  }
  static void StateFields(auto& f) { FIELD(lit); }
};

// A family: a machine base, a stack machine on it, and makers that declare nothing themselves.
class Machine : public Component {
 public:
  COMPONENT_BASE(Machine, Component);
};
class StackMachine : public Machine {
 public:
  COMPONENT_BASE(StackMachine, Machine);
};
class Maker final : public StackMachine {};
class Press final : public Machine {};

class Feeder final : public Component {
 public:
  Ref<Machine> machine;
  Ref<StackMachine> stackMachine;
  Ref<Collider> volume;
  static void Fields(auto& f) {
    FIELD(machine);
    FIELD(stackMachine);
    FIELD(volume);
  }
};

class ComponentFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry& components = runtime.scenes().loader().components();
    components.Register<Sign>();
    components.Register<Maker>();
    components.Register<Press>();
    components.Register<Feeder>();
  }
  std::vector<std::string> Load(const std::string& text) {
    return runtime.scenes().loader().LoadSceneText(text, "t.json");
  }

  Runtime runtime;
};

TEST_F(ComponentFamilyTest, AClassWithItsComponentBaseSecondLoadsCopiesAndDumpsItsOwnMembers) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Board", "components": [{"type": "Sign", "fields": {
      "cost": 40, "caption": "forty", "steps": [1, 2.5], "target": "Board/Arrow"}}],
     "children": [{"name": "Arrow"}]}]})"),
            std::vector<std::string>{});
  GameObject& board = *runtime.Find("Board");
  Sign& sign = *board.GetComponent<Sign>();
  sign.price = 7;
  sign.lit = true;
  EXPECT_EQ(sign.cost, 40);
  EXPECT_EQ(sign.caption, "forty");
  EXPECT_EQ(sign.steps, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(sign.target.get(), runtime.Find("Board/Arrow"));

  GameObject& copy = runtime.Instantiate(board);
  Sign& copied = *copy.GetComponent<Sign>();
  EXPECT_EQ(copied.cost, 40);
  EXPECT_EQ(copied.caption, "forty");
  EXPECT_EQ(copied.steps, sign.steps);
  Transform* arrow = copy.transform().Find("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(copied.target.get(), &arrow->gameObject());
  EXPECT_EQ(copied.price, 0);  // the interface's own state is not level data
  EXPECT_FALSE(copied.lit);

  Json dumped = runtime.scenes().loader().Dump(board, true);
  const Json& entry = dumped["components"][0];
  EXPECT_EQ(entry["type"], "Sign");
  EXPECT_EQ(entry["fields"]["cost"], 40);
  EXPECT_EQ(entry["fields"]["caption"], "forty");
  EXPECT_EQ(entry["fields"]["target"], "Board/Arrow");
  EXPECT_EQ(entry["state"]["lit"], true);
}

TEST_F(ComponentFamilyTest, LookupsAndReferencesFindAComponentByAnyClassOfItsFamily) {
  GameObject& object = runtime.CreateGameObject("Line");
  Maker& maker = object.AddComponent<Maker>();
  EXPECT_EQ(object.GetComponent<Machine>(), &maker);
  EXPECT_EQ(object.GetComponent<StackMachine>(), &maker);
  EXPECT_EQ(object.GetComponent<Component>(), &maker);
  EXPECT_EQ(object.GetComponent<Press>(), nullptr);
  EXPECT_EQ(object.FindComponent<Machine>().get(), &maker);
  Press& press = runtime.CreateGameObject("Stamp").AddComponent<Press>();
  EXPECT_EQ(ComponentCast<Machine>(&press), &press);
  EXPECT_EQ(ComponentCast<StackMachine>(&press), nullptr);

  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Maker", "components": [{"type": "Maker"}, {"type": "BoxCollider"}]},
    {"name": "Feed", "components": [{"type": "Feeder", "fields": {
      "machine": "Maker", "stackMachine": "Maker", "volume": "Maker"}}]}]})"),
            std::vector<std::string>{});
  Feeder& feeder = *runtime.Find("Feed")->GetComponent<Feeder>();
  GameObject& loaded = *runtime.Find("Maker");
  EXPECT_EQ(feeder.machine.get(), loaded.GetComponent<Maker>());
  EXPECT_EQ(feeder.stackMachine.get(), loaded.GetComponent<Maker>());
  EXPECT_EQ(feeder.volume.get(), loaded.GetComponent<BoxCollider>());
}

TEST_F(ComponentFamilyTest, AReferenceToAnObjectWithoutThatClassNamesTheClass) {
  EXPECT_EQ(Load(R"({"objects": [
    {"name": "Stamp", "components": [{"type": "Press"}]},
    {"name": "Feed", "components": [{"type": "Feeder", "fields": {"stackMachine": "Stamp"}}]}]})"),
            std::vector<std::string>{
                "t.json: /objects/1/components/0 (Feeder).stackMachine: \"Stamp\" has no StackMachine component"});
}

}  // namespace
}  // namespace gemshaft::testing
