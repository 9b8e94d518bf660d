// The shipped level data loads as the game boots it, and plays from the boot screen to the first start tap.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "customers/CustomerManagerForLine.h"
#include "customers/Line.h"
#include "frame/GameComponents.h"
#include "frame/UIManager.h"
#include "game/Boot.h"
#include "platform/analytics/Analytics.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "player/IdleCharacterAnimation.h"
#include "production/MachineBase.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

TEST(ShippedLevelTest, BootsToTheWorkshopAndTheStartTapReportsTheLevel) {
  Runtime runtime;
  runtime.MakeCurrent();
  auto recorded = std::make_unique<RecordingAnalytics>();
  RecordingAnalytics& analytics = *recorded;
  runtime.SetAnalytics(std::move(recorded));
  std::vector<std::string> errors = game::Boot(runtime, testing::SourcePath("data"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(errors.empty());

  testing::Seconds(runtime, 8);
  ASSERT_TRUE(runtime.scenes().loadErrors().empty()) << runtime.scenes().loadErrors().front();
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), 1);
  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[0].name, "main-menu-loaded");
  EXPECT_EQ(analytics.events[1].name, "gameplay-started");

  // The registry names every shared piece: components that look one up find it (the guidance names its own
  // manager there when it comes).
  GameComponents* registry = GameComponents::Instance();
  ASSERT_NE(registry, nullptr);
  const std::pair<const char*, bool> shared[] = {
      {"player", bool(registry->player)},
      {"idleCharacterCollision", bool(registry->idleCharacterCollision)},
      {"jControl", bool(registry->jControl)},
      {"oxygen", bool(registry->oxygen)},
      {"mainCamera", bool(registry->mainCamera)},
      {"upgradeSystemManager", bool(registry->upgradeSystemManager)},
      {"dailyRewards", bool(registry->dailyRewards)},
      {"ringLine", bool(registry->ringLine)},
      {"earringLine", bool(registry->earringLine)},
      {"necklaceLine", bool(registry->necklaceLine)},
      {"mineManager", bool(registry->mineManager)},
      {"soilPiecesPool", bool(registry->soilPiecesPool)},
      {"mineObjectPool", bool(registry->mineObjectPool)},
      {"mineObjectPartsInSoilPool", bool(registry->mineObjectPartsInSoilPool)},
      {"diamondPool", bool(registry->diamondPool)},
      {"meltedDiamondPool", bool(registry->meltedDiamondPool)},
      {"ringPool", bool(registry->ringPool)},
      {"necklacePool", bool(registry->necklacePool)},
      {"earringPool", bool(registry->earringPool)},
      {"soilVFXPool", bool(registry->soilVFXPool)},
      {"sellingTruck", bool(registry->sellingTruck)},
      {"spawnerEarringLine", bool(registry->spawnerEarringLine)},
      {"spawnerNecklaceLine", bool(registry->spawnerNecklaceLine)},
      {"spawnerRingLine", bool(registry->spawnerRingLine)},
      {"meltedDiamondMachine", bool(registry->meltedDiamondMachine)},
  };
  for (const auto& [name, set] : shared) EXPECT_TRUE(set) << "the registry's " << name << " is empty";

  UIBaseManager* ui = UIBaseManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->levelText);
  EXPECT_EQ(ui->levelText->text(), "LVL 1");
  ASSERT_TRUE(ui->tapToStartBtn && ui->tapToRetryBtn && ui->tapToContinue);
  ui->tapToStartBtn->onClick.Invoke();
  ASSERT_EQ(analytics.events.size(), 3u);
  EXPECT_EQ(analytics.events[2], (RecordingAnalytics::Event{"level-started", 0}));  // "Level" not stored yet

  GameObject* player = runtime.FindByName("Player");
  ASSERT_NE(player, nullptr);
  auto* animation = player->GetComponent<IdleCharacterAnimation>();
  ASSERT_TRUE(animation && animation->animator);
  // A fresh game offers the day's reward over the floor: claimed, its panel closes and the floor takes presses.
  GameObject* claim = runtime.Find("DailyReward/Canvas/Card/Claim");
  ASSERT_NE(claim, nullptr);
  claim->GetComponent<Button>()->onClick.Invoke();
  for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60.0);
  // The movement controller drives the animation now: hold the stick fully forward.
  runtime.input().PointerDown(Vector2(500, 500));
  runtime.Tick(1.0 / 60.0);
  runtime.input().PointerMove(Vector2(500, 900));
  testing::Frames(runtime, 30);
  EXPECT_EQ(animation->animator->currentStateName(), "Run");
  EXPECT_EQ(animation->animator->unhandledEventCount(), 0);
}

// Every machine zone sits two levels below its machine, and a machine's input and output stand far enough apart
// that the player never touches both: leaving one ends the visit, so overlapping zones would stall the other.
TEST(ShippedLevelTest, EveryMachineZoneHasItsMachineAndItsInputAndOutputStandApart) {
  Runtime runtime;
  runtime.MakeCurrent();
  // Every machine bought, so that all of them stand in the workshop.
  const std::pair<const char*, float> bought[] = {{"IsBoughtFactoryAreaFactory", 200},
                                                  {"IsBoughtMeltingMachineAreaMeltingMachine", 600},
                                                  {"IsBoughtRingMakerAreaRingMaker", 1000},
                                                  {"IsBoughtNecklaceMakerAreaNecklaceMaker", 6000},
                                                  {"IsBoughtEarringMakerAreaEarringMaker", 24000}};
  for (const auto& [key, paid] : bought) runtime.prefs().SetFloat(key, paid);
  ASSERT_TRUE(game::Boot(runtime, testing::SourcePath("data")).empty());
  for (int i = 0; i < 7 * 60; ++i) runtime.Tick(1.0 / 60.0);
  const float playerWidth = 0.8f;  // the player's volume, with room to spare
  int machines = 0;
  for (const char* tag : {"MachineIn", "MachineOut"}) {
    std::vector<GameObject*> zones;
    runtime.FindWithTag(tag, zones);
    for (GameObject* zone : zones) {
      Transform* parent = zone->transform().parent();
      GameObject* machine =
          parent != nullptr && parent->parent() != nullptr ? &parent->parent()->gameObject() : nullptr;
      ASSERT_TRUE(machine != nullptr && machine->GetComponent<MachineBase>() != nullptr)
          << zone->name() << " has no machine";
      if (std::string(tag) != "MachineIn") continue;
      ++machines;
      Transform* out = parent->Find("Out");
      ASSERT_TRUE(out != nullptr && out->gameObject().CompareTag("MachineOut")) << machine->name();
      Aabb a = zone->GetComponent<Collider>()->bounds(), b = out->gameObject().GetComponent<Collider>()->bounds();
      a.min -= Vector3(playerWidth);
      a.max += Vector3(playerWidth);
      EXPECT_FALSE(a.Overlaps(b)) << machine->name() << ": its input and output are too close";
    }
  }
  EXPECT_EQ(machines, 5);

  // A price sign the player can stand on together with a zone that hands items over takes the player's money
  // there (or, the zone entered last, keeps the sign from selling): every sign left stands clear of them.
  std::vector<GameObject*> signs, zones;
  runtime.FindWithTag("NewArea", signs);
  for (const char* tag : {"MachineIn", "MachineOut", "Reception", "SellingTruck", "MoneyTrigger"})
    runtime.FindWithTag(tag, zones);
  ASSERT_FALSE(signs.empty());
  for (GameObject* sign : signs) {
    Aabb a = sign->GetComponent<Collider>()->bounds();
    a.min -= Vector3(playerWidth);
    a.max += Vector3(playerWidth);
    for (GameObject* zone : zones) {
      EXPECT_FALSE(a.Overlaps(zone->GetComponent<Collider>()->bounds()))
          << sign->transform().parent()->gameObject().name() << " stands on " << zone->name() << " of "
          << zone->transform().parent()->gameObject().name();
    }
  }

  // Walking onto a money pile collects it and takes the active zone: a pile within a step of a counter or of the
  // truck would end the hand-over there at every collection.
  std::vector<GameObject*> piles, sellers;
  runtime.FindWithTag("MoneyTrigger", piles);
  for (const char* tag : {"Reception", "SellingTruck"}) runtime.FindWithTag(tag, sellers);
  ASSERT_GE(piles.size(), 4u);
  ASSERT_GE(sellers.size(), 4u);
  for (GameObject* pile : piles) {
    Aabb a = pile->GetComponent<Collider>()->bounds();
    a.min -= Vector3(playerWidth);
    a.max += Vector3(playerWidth);
    for (GameObject* seller : sellers) {
      EXPECT_FALSE(a.Overlaps(seller->GetComponent<Collider>()->bounds()))
          << pile->transform().parent()->gameObject().name() << " lies by " << seller->name() << " of "
          << seller->transform().parent()->gameObject().name();
    }
  }

  // A loose coin lies on open floor with every machine standing: one inside a machine's place (as two once lay
  // inside the factory's) could never be walked onto. Nothing solid may stand where the player would touch it.
  std::vector<GameObject*> coins;
  runtime.FindWithTag("Money", coins);
  ASSERT_GE(coins.size(), 4u);
  for (GameObject* coin : coins) {
    const Aabb reach = coin->GetComponent<Collider>()->bounds();
    const Vector3 centre = (reach.min + reach.max) * 0.5f;
    std::vector<Collider*> found;
    // From a hand above the floor to above the player's head, over the coin's own trigger.
    runtime.physics().OverlapBox(Vector3(centre.x, 2.9f, centre.z),
                                 Vector3((reach.max.x - reach.min.x) * 0.5f, 0.8f, (reach.max.z - reach.min.z) * 0.5f),
                                 Quaternion(1.0f, 0.0f, 0.0f, 0.0f), found);
    for (Collider* other : found) {
      EXPECT_TRUE(other->isTrigger()) << coin->name() << " lies inside " << other->gameObject().name() << " of "
                                      << other->transform().parent()->gameObject().name();
    }
  }
}

// A customer walks to its place swinging its legs and stands still once there; the paper bag it carries off
// swings as it goes. Only shown objects play, so the bag's clip runs only once it is handed one.
TEST(ShippedLevelTest, CustomersWalkWithSwingingLegsAndStandStillInLine) {
  Runtime runtime;
  runtime.MakeCurrent();
  runtime.prefs().SetFloat("IsBoughtRingMakerAreaRingMaker", 1000);
  ASSERT_TRUE(game::Boot(runtime, testing::SourcePath("data")).empty());
  for (int i = 0; i < 7 * 60; ++i) runtime.Tick(1.0 / 60.0);
  GameComponents* registry = GameComponents::Instance();
  ASSERT_TRUE(registry != nullptr && registry->ringLine);
  Line& line = *registry->ringLine;
  int frames = 0;
  while (line.customersAll.empty() && frames++ < 20 * 60) runtime.Tick(1.0 / 60.0);
  ASSERT_FALSE(line.customersAll.empty());
  CustomerManagerForLine& customer = *line.customersAll.front();
  Animator* animator = customer.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Transform* leg = customer.transform().Find("LeftLeg");
  ASSERT_NE(leg, nullptr);
  float widestSwing = 0;
  for (int i = 0; i < 30; ++i) {
    runtime.Tick(1.0 / 60.0);
    Vector3 angles = leg->localEulerAngles();
    widestSwing = std::max(widestSwing, std::min(angles.x, 360 - angles.x));
  }
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_GT(widestSwing, 10.0f);
  while (!customer.AmIWaitingInLine() || line.customersInLine.empty()) runtime.Tick(1.0 / 60.0);
  for (int i = 0; i < 20 * 60 && animator->currentStateName() != "Idle"; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  for (int i = 0; i < 30; ++i) runtime.Tick(1.0 / 60.0);
  Vector3 standing = leg->localEulerAngles();
  EXPECT_NEAR(std::min(standing.x, 360 - standing.x), 0.0f, 1.0f);
  EXPECT_EQ(animator->unhandledEventCount(), 0);

  Transform* bag = customer.transform().Find("Bag");
  ASSERT_NE(bag, nullptr);
  Animator* swing = bag->gameObject().GetComponent<Animator>();
  ASSERT_NE(swing, nullptr);
  bag->gameObject().SetActive(true);
  float widestBag = 0;
  for (int i = 0; i < 30; ++i) {
    runtime.Tick(1.0 / 60.0);
    Vector3 angles = bag->localEulerAngles();
    widestBag = std::max(widestBag, std::min(angles.x, 360 - angles.x));
  }
  EXPECT_GT(widestBag, 5.0f);
}

}  // namespace
}  // namespace gemshaft
