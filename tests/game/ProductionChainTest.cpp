// The production chain on the shipped level, walked by a script as a player would: items put straight into the
// player's stacks from the pools go into each machine at its input with the stick released, and the products are
// taken at its output, from mine objects to diamonds, melted diamonds and rings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PooledItem.h"
#include "game/Boot.h"
#include "mine/MineObject.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/script/ScriptRunner.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "production/JewelleryMachine.h"
#include "production/JewelleryMakers.h"
#include "production/MeltedJewelleryMachine.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

class ProductionChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    std::vector<std::string> errors = game::Boot(runtime, testing::SourcePath("data"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The machines are bought: the save holds their paid prices when the level starts.
    Play(
        "set-save IsBoughtFactoryAreaFactory float 200\nset-save IsBoughtMeltingMachineAreaMeltingMachine float 600\n"
        "set-save IsBoughtRingMakerAreaRingMaker float 1000\nwait 6.5\ntap DailyReward/Canvas/Card/Claim\nwait 1\ntap "
        "GameCanvas/TapToStart\n");
    registry = GameComponents::Instance();
    ASSERT_NE(registry, nullptr);
    stack = runtime.FindByName("Player")->GetComponent<IdleCharacterStack>();
    ASSERT_NE(stack, nullptr);
  }

  void Play(const std::string& text) {
    std::vector<std::string> errors;
    script::ScriptRunner runner(runtime, script::Parse(text, "chain", errors), "chain",
                                [this] { return game::Player(runtime); });
    ASSERT_TRUE(errors.empty()) << errors.front();
    while (!runner.finished()) {
      ASSERT_TRUE(runner.BeforeFrame()) << runner.error();
      runtime.Tick(1.0 / 60.0);
    }
  }

  template <class T>
  T& Machine(const char* path) {
    GameObject* object = runtime.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
  }

  std::vector<std::string> HandTags() const {
    std::vector<std::string> tags;
    for (const Ref<GameObject>& item : stack->handStackingList) tags.push_back(item->tag());
    return tags;
  }

  Runtime runtime;
  GameComponents* registry = nullptr;
  IdleCharacterStack* stack = nullptr;
};

TEST_F(ProductionChainTest, MineObjectsBecomeDiamondsMeltedDiamondsAndRings) {
  // Four mine objects from the mine's pool on the back, as digging puts them there.
  ASSERT_TRUE(registry->mineObjectPool);
  Pool& mines = *registry->mineObjectPool;
  for (int i = 0; i < 4; ++i) {
    GameObject& mine = *mines.SpawnAndGetObject(Vector3(0, 3, 0));
    mine.GetComponent<MineObject>()->TookByPlayer();
    stack->TakeObjectToBack(&mine);
  }

  auto& jewellery = Machine<JewelleryMachine>("Production/JewelleryMachine");
  Play("walk-to Production/JewelleryMachine/Zones/In 0.3\nwait 0.6\n");
  EXPECT_EQ(stack->backCount(), 0);
  Play("wait 4\nwalk-to Production/JewelleryMachine/Zones/Out 0.3\nwait 0.6\n");
  EXPECT_EQ(HandTags(), std::vector<std::string>(4, "Diamond"));
  EXPECT_EQ(jewellery.ProcessedItemCount(), 0);

  auto& melting = Machine<MeltedJewelleryMachine>("Production/MeltingMachine");
  Play(
      "walk-to Production/JewelleryMachine/Zones/In 0.3\nwalk-to Production/MeltingMachine/Zones/In 0.3\n"
      "wait 0.6\n");
  EXPECT_TRUE(stack->handStackingList.empty());
  Play("wait 3\n");
  EXPECT_EQ(melting.ProcessedItemCount(), 4);
  Play("walk-to Production/MeltingMachine/Zones/Out 0.3\nwait 0.6\n");
  EXPECT_EQ(HandTags(), std::vector<std::string>(4, "MeltedDiamond"));

  auto& rings = Machine<RingMaker>("Production/RingMaker");
  Play(
      "walk-to Production/MeltingMachine/Zones/In 0.3\nwalk-to Production/JewelleryMachine/Zones/In 0.3\n"
      "walk-to Production/RingMaker/Zones/Out 0.3\nwalk-to Production/RingMaker/Zones/In 0.3\nwait 0.6\n");
  EXPECT_TRUE(stack->handStackingList.empty());
  EXPECT_EQ(runtime.FindByName("Player")->GetComponent<IdleCharacterCollision>()->meltedDiamondCount, 4);
  Play("wait 3.5\n");
  EXPECT_EQ(rings.ProcessedItemCount(), 4);
  Play("walk-to Production/RingMaker/Zones/Out 0.3\nwait 0.6\n");
  EXPECT_EQ(HandTags(), std::vector<std::string>(4, "Ring"));
}

}  // namespace
}  // namespace gemshaft
