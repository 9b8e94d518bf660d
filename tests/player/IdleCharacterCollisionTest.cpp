// The trigger hub: zone handlers by tag, the per-frame actions of the one acting zone (only while the stick rests
// where the zone says so), the layer-7 highlight, the stair ends, loose money and the look gates.
#include <string>
#include <vector>

#include "economy/MoneyManager.h"
#include "frame/Key.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "player/IdleCharacterChanging.h"
#include "player/OneTimePickUp.h"
#include "player/PlayerFixture.h"

namespace gemshaft {
namespace {

std::vector<std::string> gCalls;

void Log(const char* what, Collider& volume) {
  gCalls.push_back(std::string(what) + " " + volume.gameObject().name());
}

class IdleCharacterCollisionTest : public PlayerFixture {
 protected:
  IdleCharacterCollisionTest() {
    gCalls.clear();
    IdleCharacterCollision::RegisterZone(
        runtime, "TestZone",
        {.enter = [](IdleCharacterCollision& hub, Collider& v) { hub.colliderTouched = &v, Log("enter", v); },
         .always = [](IdleCharacterCollision&, Collider& v) { Log("always", v); },
         .released = [](IdleCharacterCollision&, Collider& v) { Log("released", v); },
         .exit = [](IdleCharacterCollision& hub, Collider& v) { hub.colliderTouched.reset(), Log("exit", v); }});
    Floor(2);
  }

  GameObject& Zone(const char* name, const char* tag, float x, float z) {
    GameObject& zone = runtime.CreateGameObject(name);
    zone.SetTag(tag);
    zone.transform().SetPosition(Vector3(x, 3, z));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(2, 2, 2));
    return zone;
  }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : gCalls) n += c == call;
    return n;
  }
};

TEST_F(IdleCharacterCollisionTest, TheActingZoneActsEveryFrameButOnlyWithTheStickReleased) {
  Zone("A", "TestZone", 0, 0);
  Stick(1, 0);
  Frames(3);
  EXPECT_EQ(Count("enter A"), 1);
  EXPECT_GE(Count("always A"), 2);
  EXPECT_EQ(Count("released A"), 0);  // the stick is held
  Release();
  Frames(3);
  EXPECT_GE(Count("released A"), 2);
}

TEST_F(IdleCharacterCollisionTest, TheZoneActsInTheFrameTheStickComesToRestAndNotInTheFrameItMoves) {
  Zone("A", "TestZone", 0, 0);
  Stick(0.2f, 0);
  Frames(3);
  ASSERT_EQ(Count("released A"), 0);
  Release();
  Frames(1);
  EXPECT_EQ(Count("released A"), 1);
  Stick(0.2f, 0);
  Frames(1);
  EXPECT_EQ(Count("released A"), 1);
}

TEST_F(IdleCharacterCollisionTest, TeleportedOutOfAZoneTheHubLeavesIt) {
  Zone("A", "TestZone", 0, 0);
  Frames(3);
  ASSERT_GE(Count("released A"), 1);
  // Moved as the game teleports the character: controller off, moved, controller on.
  controller->SetEnabled(false);
  player->transform().SetPosition(Vector3(10, 2, 10));
  controller->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Count("exit A"), 1);
  gCalls.clear();
  Frames(3);
  EXPECT_TRUE(gCalls.empty());
  // Back on the spot the same way, the zone is entered again and the hub acts once more.
  controller->SetEnabled(false);
  player->transform().SetPosition(Vector3(0, 2, 0));
  controller->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(Count("enter A"), 1);
  EXPECT_EQ(Count("exit A"), 0);
  EXPECT_GE(Count("released A"), 1);
}

TEST_F(IdleCharacterCollisionTest, ZonesRegisteredInAnotherRuntimeAreNotThisOnes) {
  Runtime other;
  RegisterPlayer(other);
  IdleCharacterCollision::RegisterZone(other, "OtherZone",
                                       {.enter = [](IdleCharacterCollision&, Collider& v) { Log("other", v); }});
  Zone("A", "OtherZone", 0, 0);
  Frames(3);
  EXPECT_TRUE(gCalls.empty());
  const auto& theirs = other.Extension<IdleCharacterCollision::Zones>();
  EXPECT_FALSE(theirs.contains("TestZone"));
  EXPECT_TRUE(theirs.contains("EndOfStairs"));  // each runtime has the player's own zones
  EXPECT_FALSE(runtime.Extension<IdleCharacterCollision::Zones>().contains("OtherZone"));
}

TEST_F(IdleCharacterCollisionTest, OnlyTheMostRecentlyEnteredZoneActsAndLeavingItStopsBoth) {
  Zone("A", "TestZone", 0, 0);
  Frames(2);
  Zone("B", "TestZone", 0.5f, 0);
  Frames(2);
  gCalls.clear();
  Frames(2);
  EXPECT_EQ(Count("released A"), 0);
  EXPECT_EQ(Count("released B"), 2);
  runtime.Destroy(*runtime.FindByName("B"));
  Frames(1);
  // Gone without an exit message: the hub forgets it and does not fall back to A.
  gCalls.clear();
  Frames(2);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(IdleCharacterCollisionTest, ZonesOnLayerSevenBrightenTheirBackgroundWhileTouched) {
  GameObject& zone = Zone("Area", "Untagged", 6, 0);
  zone.SetLayer(7);
  GameObject& background = runtime.CreateGameObject("Background", &zone.transform());
  auto& image = background.AddComponent<Image>();
  image.color = Color(0.2f, 0.4f, 0.6f, 1);
  Teleport(Vector3(6, 2, 0));
  Frames(2);
  EXPECT_NEAR(image.color.a, 200.0f / 255, 1e-6);
  EXPECT_NEAR(image.color.r, 0.2f, 1e-6);  // only the alpha changes
  Stick(1, 0);                             // walks out (a teleport would take the player's volume away without an exit)
  Seconds(1);
  EXPECT_NEAR(image.color.a, 100.0f / 255, 1e-6);
}

TEST_F(IdleCharacterCollisionTest, StandingInAStairEndReportsTheStairsPositionEveryFrame) {
  GameObject& stair = runtime.CreateGameObject("Stair");
  stair.transform().SetPosition(Vector3(-3, 2, 4));
  GameObject& end = Zone("TopEnd", "EndOfStairs", 0, 0);
  end.transform().SetParent(&stair.transform());
  Frames(2);
  EXPECT_EQ(collision->colliderTouched.get(), end.GetComponent<BoxCollider>());
  Stick(0, -1);  // on the top floor pushing down: onto the stair, 1.5 in front of its position
  Frames(6);
  EXPECT_EQ(control->state, JoystickControl::State::inStairs);
  EXPECT_NEAR(player->transform().position().x, -3, 1e-3);
  EXPECT_NEAR(player->transform().position().z, 2.5, 1e-3);
}

TEST_F(IdleCharacterCollisionTest, ALooseMoneyPickUpCreditsOneCoinWhenItLands) {
  GameObject& managerObject = runtime.CreateGameObject("MoneyManager");
  auto& money = managerObject.AddComponent<MoneyManager>();
  Zone("Money", "Money", 0, 0);
  Frames(3);
  EXPECT_EQ(runtime.FindByName("Money"), nullptr);  // taken at once
  EXPECT_EQ(money.money, 0.0f);
  Seconds(0.3);  // no icons on this counter: the coin credits as its delay ends
  EXPECT_EQ(money.money, 20.0f);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), 20.0f);
}

TEST_F(IdleCharacterCollisionTest, ALaidOutPickUpPaysOnceForGood) {
  GameObject& managerObject = runtime.CreateGameObject("MoneyManager");
  auto& money = managerObject.AddComponent<MoneyManager>();
  Zone("Money1", "Money", 0, 0).AddComponent<OneTimePickUp>();
  Frames(3);
  Seconds(0.3);
  EXPECT_EQ(money.money, 20.0f);
  EXPECT_EQ(runtime.prefs().GetInt(Key::PickedUp("Money1")), 1);
  // The next launch lays the same pick-up out again: it goes before it can pay a second time.
  Zone("Money1", "Money", 0, 0).AddComponent<OneTimePickUp>();
  Frames(3);
  Seconds(0.3);
  EXPECT_EQ(runtime.FindByName("Money1"), nullptr);
  EXPECT_EQ(money.money, 20.0f);
}

// The two looks under the player, the miner shown, and the switcher wired to them as the level does it.
struct Looks {
  GameObject* miner;
  GameObject* dealer;
  GameObject* vfx;
  IdleCharacterChanging* changing;
};

Looks MakeLooks(Runtime& runtime, GameObject& player, IdleCharacterCollision& collision) {
  GameObject& miner = runtime.CreateGameObject("Miner", &player.transform());
  GameObject& dealer = runtime.CreateGameObject("Dealer", &player.transform());
  dealer.SetActive(false);
  GameObject& vfx = runtime.CreateGameObject("ChangeEffect");
  vfx.SetActive(false);
  player.SetActive(false);  // fields set before the switcher initialises, as a load does
  auto& changing = player.AddComponent<IdleCharacterChanging>();
  changing.minerCharacter = miner;
  changing.dealerCharacter = dealer;
  changing.minerAnimator = miner.AddComponent<Animator>();
  changing.dealerAnimator = dealer.AddComponent<Animator>();
  changing.vfx = vfx;
  collision.changing = changing;
  player.SetActive(true);
  return {&miner, &dealer, &vfx, &changing};
}

TEST_F(IdleCharacterCollisionTest, LookGatesSwapTheModelOnceAndTurnItWhenTheHandIsEmpty) {
  auto [miner, dealer, vfx, changing] = MakeLooks(runtime, *player, *collision);
  Frames(1);
  EXPECT_EQ(changing->look, IdleCharacterChanging::Look::Miner);  // the level starts with the miner shown
  Zone("Gate", "DealerTrigger", 0, 0);
  Frames(2);
  EXPECT_FALSE(miner->activeSelf());
  EXPECT_TRUE(dealer->activeSelf());
  EXPECT_EQ(changing->look, IdleCharacterChanging::Look::Dealer);
  EXPECT_EQ(player->GetComponent<IdleCharacterAnimation>()->animator, changing->dealerAnimator);
  EXPECT_TRUE(vfx->activeSelf());
  Seconds(0.25);
  EXPECT_GT(dealer->transform().localEulerAngles().y, 90);  // half way through a full turn
  Seconds(1);
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_NEAR(math::Angle(dealer->transform().localRotation(), math::Identity()), 0, 0.05);
  changing->ChangeCharacterToDealer();  // already the dealer: nothing
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_TRUE(dealer->activeSelf());
  EXPECT_EQ(changing->look, IdleCharacterChanging::Look::Dealer);
}

TEST_F(IdleCharacterCollisionTest, ALookChangedWithItemsInTheHandDoesNotTurnAndCanChangeBack) {
  auto [miner, dealer, vfx, changing] = MakeLooks(runtime, *player, *collision);
  Frames(1);
  stack->TakeObjectToHand(&Item("Diamond"));
  changing->ChangeCharacterToDealer();
  Seconds(0.25);
  EXPECT_TRUE(dealer->activeSelf());
  EXPECT_NEAR(math::Angle(dealer->transform().localRotation(), math::Identity()), 0, 1e-4);
  changing->ChangeCharacterToMiner();
  EXPECT_TRUE(miner->activeSelf());
  EXPECT_FALSE(dealer->activeSelf());
  EXPECT_EQ(changing->look, IdleCharacterChanging::Look::Miner);
  EXPECT_EQ(player->GetComponent<IdleCharacterAnimation>()->animator, changing->minerAnimator);
}

TEST_F(IdleCharacterCollisionTest, ASecondChangeKeepsItsEffectForItsOwnFullTime) {
  auto [miner, dealer, vfx, changing] = MakeLooks(runtime, *player, *collision);
  Frames(1);
  changing->ChangeCharacterToDealer();
  Seconds(0.6);
  changing->ChangeCharacterToMiner();
  Seconds(0.6);  // past the first change's second, within the second change's
  EXPECT_TRUE(vfx->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(vfx->activeSelf());
}

}  // namespace
}  // namespace gemshaft
