// The machine zones of the player's hub: standing still in an input hands items over one per give interval from
// the stack the machine takes from, only of the kind it wants; standing still in an output takes products one per
// take interval; a moving stick does neither, and a zone with no machine above it does nothing at all.
#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "mine/MineObject.h"
#include "mine/MineZones.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

class MachineZonesTest : public ProductionFixture {
 protected:
  // Walks the player (stick held) onto a zone's centre, then lets go of the stick.
  void StandIn(GameObject& machine, const char* zone) {
    Vector3 at = machine.transform().Find("Zones")->Find(zone)->position();
    Teleport(Vector3(at.x, 2, at.z));
  }
  std::vector<std::string> HandTags() const {
    std::vector<std::string> tags;
    for (const Ref<GameObject>& item : stack->handStackingList) tags.push_back(item->tag());
    return tags;
  }
};

TEST_F(MachineZonesTest, TheBackGoesIntoTheJewelleryMachineOnePerGiveIntervalOnlyWithTheStickReleased) {
  JewelleryMachine& machine = Jewellery();
  Frames(1);
  for (int i = 0; i < 4; ++i) stack->TakeObjectToBack(&FromPool(*registry->mineObjectPool));
  Seconds(0.5);
  Stick(0, 0.3f);  // walking slowly into and across the zone
  Frames(2);
  StandIn(machine.gameObject(), "In");
  Seconds(0.3);
  EXPECT_EQ(collision->machineSetType, CharacterCollision::MachineSetType::Back);
  EXPECT_EQ(stack->backCount(), 4);  // nothing while the stick is held
  Release();
  std::vector<double> given;
  double end = runtime.time().time + 1;
  while (runtime.time().time < end) {
    int before = stack->backCount();
    Frames(1);
    if (stack->backCount() < before) given.push_back(runtime.time().time);
  }
  ASSERT_EQ(given.size(), 4u);
  for (size_t i = 1; i < given.size(); ++i) EXPECT_GT(given[i] - given[i - 1], 0.1);
  EXPECT_TRUE(machine.isWorking);
}

TEST_F(MachineZonesTest, AtAMakerOnlyMeltedDiamondsLeaveTheHandAndOnlyTheyAreCounted) {
  RingMaker& maker = Maker();
  Frames(1);
  for (Pool* pool : std::initializer_list<Pool*>{registry->meltedDiamondPool.get(), registry->diamondPool.get(),
                                                 registry->meltedDiamondPool.get(), registry->ringPool.get()})
    stack->TakeObjectToHand(&FromPool(*pool));
  Seconds(0.5);
  StandIn(maker.gameObject(), "In");
  Release();
  Seconds(1.5);
  EXPECT_EQ(HandTags(), (std::vector<std::string>{"Diamond", "Ring"}));
  EXPECT_EQ(collision->meltedDiamondCount, 2);
  EXPECT_EQ(collision->tagMachineWant, "MeltedDiamond");
  // Nothing of the wanted kind left: standing on gives nothing, counts nothing and breaks nothing.
  Seconds(1);
  EXPECT_EQ(HandTags(), (std::vector<std::string>{"Diamond", "Ring"}));
  EXPECT_EQ(collision->meltedDiamondCount, 2);
}

TEST_F(MachineZonesTest, TheOutputFillsTheHandOnePerTakeIntervalUntilTheHandIsFull) {
  MeltedJewelleryMachine& machine = Melter(0.2f);
  Frames(1);
  for (int i = 0; i < 7; ++i) machine.TakeItemsToMachine(&FromPool(*registry->diamondPool), false);
  ASSERT_GT(TimeUntil([&] { return machine.ProcessedItemCount() == 7; }), 0);
  StandIn(machine.gameObject(), "Out");
  Release();
  Seconds(0.35);
  int early = stack->handCount();
  EXPECT_GE(early, 2);
  EXPECT_LE(early, 3);  // at most one per 0.1 s
  Seconds(1.5);
  EXPECT_EQ(stack->handCount(), 5);  // the hand's capacity
  EXPECT_EQ(machine.ProcessedItemCount(), 2);
  EXPECT_EQ(machine.processedItemCountTemp, 2);
  for (const std::string& tag : HandTags()) EXPECT_EQ(tag, "MeltedDiamond");
}

TEST_F(MachineZonesTest, LeavingAMachineZoneEndsItsVisitAndAZoneWithoutAMachineIsIgnored) {
  JewelleryMachine& machine = Jewellery();
  GameObject& stray = runtime.CreateGameObject("Stray");  // a zone two levels below nothing that is a machine
  stray.transform().SetPosition(Vector3(0, 2, -10));
  GameObject& strayZones = Point(stray, "Zones", Vector3(0.0f));
  GameObject& strayIn = Point(strayZones, "In", Vector3(0, 1, 0));
  strayIn.SetTag("MachineIn");
  auto& box = strayIn.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(Vector3(2, 2, 2));
  Frames(1);
  StandIn(machine.gameObject(), "In");
  Frames(2);
  EXPECT_TRUE(collision->colliderTouched);
  EXPECT_EQ(collision->machine.get(), &machine);
  Stick(-1, 0);  // walks out of the input, away from the output
  Seconds(1);
  EXPECT_FALSE(collision->colliderTouched);
  EXPECT_FALSE(collision->machine);
  Teleport(Vector3(0, 2, -10));
  Release();
  Frames(3);
  EXPECT_FALSE(collision->colliderTouched);
  EXPECT_FALSE(collision->machine);
}

// A mine object picked up from the ground and fed to the machine stays the machine's: the player standing right
// over the input column (and the pallets) cannot pull it back onto the back.
TEST_F(MachineZonesTest, AMineObjectInsideTheMachineCannotBePickedUpAgain) {
  RegisterMine(runtime);
  // The mine's own mine object: a box and a body on the root, the pick-up volume as its first child.
  auto& pool = PoolOf<MineObjectPool>("Mines", "MineObject", [&](GameObject& mine) {
    mine.SetTag("MineObject");
    mine.AddComponent<MineObject>();
    mine.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
    mine.AddComponent<Rigidbody>().SetEnabled(false);
    GameObject& pickUp = runtime.CreateGameObject("PickUp", &mine.transform());
    auto& volume = pickUp.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize(Vector3(1.0f));
  });
  registry->mineObjectPool = pool;
  pool.Initialize(5);
  JewelleryMachine& machine = Jewellery(4, 4, 1);  // slow, so the mine objects stay in reach a while

  Frames(1);
  GameObject& item = *pool.SpawnAndGetObject(Vector3(0, 2.2f, 2));
  item.GetComponent<MineObject>()->FallToTheGround();  // lying free, as a dig beside a full back leaves it
  GameObject& second = *pool.SpawnAndGetObject(Vector3(0, 2.2f, 2));
  second.GetComponent<MineObject>()->FallToTheGround();
  machine.TakeItemsToMachine(&item, false);
  machine.TakeItemsToMachine(&second, false);
  EXPECT_FALSE(item.GetComponent<MineObject>()->lyingFree());
  EXPECT_FALSE(second.GetComponent<MineObject>()->lyingFree());
  Seconds(0.3);
  for (GameObject* at : {machine.palet1.get(), machine.firstStackPoint.get()}) {
    Vector3 p = At(*at);
    Teleport(Vector3(p.x, 2, p.z));
    Seconds(0.3);
    EXPECT_EQ(stack->backCount(), 0) << "pulled out of the machine at " << at->name();
  }
  EXPECT_EQ(machine.unProcessedItems.size(), 1u);
  EXPECT_EQ(machine.processedItemCountTemp, 1);
}

// A machine that appears (bought, or switched on again) keeps its input shut for two seconds, so a player standing
// where it comes up does not feed it mid-appearance; then it takes items as usual, without the player stepping out.
TEST_F(MachineZonesTest, AMachineThatAppearsTakesNothingForTwoSecondsThenItsInputOpens) {
  JewelleryMachine& machine = Jewellery();
  Collider* in = machine.transform().Find("Zones")->Find("In")->gameObject().GetComponent<Collider>();
  machine.entryCanvas = *in;
  machine.gameObject().SetActive(false);
  Frames(1);
  for (int i = 0; i < 2; ++i) stack->TakeObjectToBack(&FromPool(*registry->mineObjectPool));
  StandIn(machine.gameObject(), "In");
  Seconds(0.5);
  machine.gameObject().SetActive(true);
  Seconds(1.9);
  EXPECT_FALSE(in->enabled());
  EXPECT_EQ(stack->backCount(), 2) << "fed while it was appearing";
  Seconds(0.5);
  EXPECT_TRUE(in->enabled());
  EXPECT_LT(stack->backCount(), 2) << "the open input takes nothing from a player already standing in it";
}

}  // namespace
}  // namespace gemshaft
