// Trigger messages across fixed steps: their order, both sides, what counts as leaving, and handlers that change
// the scene while messages are being sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {
namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
 public:
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    Log("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Log("Stay", other); }
  void OnTriggerExit(Collider& other) override { Log("Exit", other); }

 private:
  void Log(const char* what, Collider& other) {
    if (gLog != nullptr) gLog->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
};

using Log = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }

  // Exactly one fixed step per call. Which side of a pair hears first is not promised, so a step's log is sorted.
  Log Step() {
    log.clear();
    runtime.Tick(0.02);
    std::sort(log.begin(), log.end());
    return log;
  }
  GameObject& Zone(const char* name, Vector3 at) {
    GameObject& o = runtime.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetTrigger(true);
    o.AddComponent<Recorder>();
    return o;
  }
  // A kinematic body with a unit box: the usual thing that walks into zones.
  GameObject& Mover(const char* name, Vector3 at) {
    GameObject& o = runtime.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<Recorder>();
    return o;
  }

  Log log;
  Runtime runtime;
};

TEST_F(TriggerTest, EnterOnceThenStayEachStepThenExitAfterSeparationOnBothSides) {
  GameObject& zone = Zone("Zone", {0, 0, 0});
  zone.GetComponent<Recorder>()->SetEnabled(false);  // disabled components hear triggers too
  GameObject& player = Mover("Player", {5, 0, 0});
  EXPECT_EQ(Step(), Log{});

  player.transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), (Log{"Player.Enter(Zone)", "Zone.Enter(Player)"}));
  EXPECT_EQ(Step(), (Log{"Player.Stay(Zone)", "Zone.Stay(Player)"}));
  EXPECT_EQ(Step(), (Log{"Player.Stay(Zone)", "Zone.Stay(Player)"}));

  player.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(Step(), (Log{"Player.Exit(Zone)", "Zone.Exit(Player)"}));
  EXPECT_EQ(Step(), Log{});
}

TEST_F(TriggerTest, NoMessagesWithoutABodyOrControllerOnEitherSide) {
  Zone("A", {0, 0, 0});
  Zone("B", {0.5f, 0, 0});
  EXPECT_EQ(Step(), Log{});

  GameObject& walker = runtime.CreateGameObject("Walker");
  walker.transform().SetPosition({0, 1, 0});
  walker.AddComponent<CharacterController>();
  EXPECT_EQ(Step(), (Log{"A.Enter(Walker)", "B.Enter(Walker)"}));
}

TEST_F(TriggerTest, LeavingWhileOverlappingSendsNoExitAndComingBackSendsANewEnter) {
  struct Case {
    const char* name;
    std::function<void(GameObject&zone, GameObject&player)> leave, back;
    bool endOfFrame = false;  // removing a component lands at the end of the frame, after that frame's step
  };
  const Case cases[] = {
      {"zone deactivated", [](GameObject& z, GameObject&) { z.SetActive(false); },
       [](GameObject& z, GameObject&) { z.SetActive(true); }},
      {"player deactivated", [](GameObject&, GameObject& p) { p.SetActive(false); },
       [](GameObject&, GameObject& p) { p.SetActive(true); }},
      {"zone volume disabled", [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"player's body removed", [this](GameObject&, GameObject& p) { runtime.Destroy(*p.GetComponent<Rigidbody>()); },
       [](GameObject&, GameObject& p) { p.AddComponent<Rigidbody>().isKinematic = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = Zone("Zone", {0, 0, 0});
    GameObject& player = Mover("Player", {0, 0, 0});
    Step();
    EXPECT_EQ(Step().size(), 2u);  // stays
    c.leave(zone, player);
    if (c.endOfFrame) {
      EXPECT_EQ(Step().size(), 2u);
    }
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Step(), Log{});
    c.back(zone, player);
    EXPECT_EQ(Step(), (Log{"Player.Enter(Zone)", "Zone.Enter(Player)"}));
    runtime.Destroy(zone);
    runtime.Destroy(player);
    Step();
  }
}

TEST_F(TriggerTest, DestroyingAnOverlappingObjectSendsNoExit) {
  Zone("Zone", {0, 0, 0});
  GameObject& player = Mover("Player", {0, 0, 0});
  Step();
  runtime.Destroy(player);
  Step();  // the destroy lands at the end of this frame; the step before it still sees the pair
  EXPECT_EQ(Step(), Log{});
}

// Pairs are searched again only for volumes that changed, so a pair that starts or ends without either volume
// moving must still be seen.
TEST_F(TriggerTest, APairOfStillVolumesStartsAndEndsWithWhatTheyAre) {
  using Change = std::function<void(GameObject & zone, GameObject & crate)>;
  struct Case {
    const char* name;
    Change before, start, end;
  };
  auto body = [](GameObject&, GameObject& crate) { crate.AddComponent<Rigidbody>().isKinematic = true; };
  auto noBody = [this](GameObject&, GameObject& crate) { runtime.Destroy(*crate.GetComponent<Rigidbody>()); };
  auto trigger = [](bool on) {
    return [on](GameObject& zone, GameObject&) { zone.GetComponent<BoxCollider>()->SetTrigger(on); };
  };
  const Case cases[] = {
      {"the crate gets a body, then loses it", noBody, body, noBody},
      {"the zone turns trigger, then solid", trigger(false), trigger(true), trigger(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& zone = Zone("Zone", {0, 0, 0});
    GameObject& crate = Mover("Crate", {0.5f, 0, 0});
    c.before(zone, crate);
    Step();  // a component's removal lands at the end of the frame
    EXPECT_EQ(Step(), Log{});
    c.start(zone, crate);
    EXPECT_EQ(Step(), (Log{"Crate.Enter(Zone)", "Zone.Enter(Crate)"}));
    c.end(zone, crate);
    Step();
    EXPECT_EQ(Step(), Log{});
    runtime.Destroy(zone);
    runtime.Destroy(crate);
    Step();
  }
}

// A trigger moving over a body asleep on the floor leaves it asleep, and the two still hear each other.
TEST_F(TriggerTest, AZoneSweepingOverASleepingBodyEntersStaysAndExits) {
  GameObject& floor = runtime.CreateGameObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  GameObject& crate = runtime.CreateGameObject("Crate");
  crate.transform().SetPosition({0, 0.5f, 0});
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<Recorder>();
  GameObject& zone = Zone("Zone", {5, 0.5f, 0});
  for (int i = 0; i < 50; ++i) Step();  // settled and asleep
  const Vector3 rest = crate.transform().position();

  zone.transform().SetPosition({0.5f, 0.5f, 0});
  EXPECT_EQ(Step(), (Log{"Crate.Enter(Zone)", "Zone.Enter(Crate)"}));
  zone.transform().SetPosition({0.4f, 0.5f, 0});
  EXPECT_EQ(Step(), (Log{"Crate.Stay(Zone)", "Zone.Stay(Crate)"}));
  zone.transform().SetPosition({5, 0.5f, 0});
  EXPECT_EQ(Step(), (Log{"Crate.Exit(Zone)", "Zone.Exit(Crate)"}));
  EXPECT_EQ(crate.transform().position(), rest);
}

TEST_F(TriggerTest, HandlersMayDeactivateDestroyAndAddVolumesMidStep) {
  GameObject& first = Zone("First", {0, 0, 0});
  GameObject& second = Zone("Second", {0.2f, 0, 0});
  GameObject& player = Mover("Player", {0, 0, 0});
  // The first zone to hear the player switches both zones off, marks itself for destruction and puts a new zone
  // on the player: the rest of this step's messages to the switched-off zones must not be delivered.
  auto handler = [&](Collider&) {
    first.SetActive(false);
    second.SetActive(false);
    runtime.Destroy(first);
    Zone("Late", {0, 0, 0});
  };
  first.GetComponent<Recorder>()->onEnter = handler;
  second.GetComponent<Recorder>()->onEnter = handler;
  Log got = Step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0] == "First.Enter(Player)" || got[0] == "Second.Enter(Player)") << got[0];
  EXPECT_EQ(Step(), (Log{"Late.Enter(Player)", "Player.Enter(Late)"}));
  (void)player;
}

TEST_F(TriggerTest, VolumesScaleWithTheirObjectsAndBoxesTurnOnEveryAxis) {
  struct Case {
    const char* name;
    std::function<void(GameObject& volume)> shape;
    Vector3 probe;  // a small sphere here overlaps the volume...
    Vector3 miss;   // ...and one here does not
  };
  const Case cases[] = {
      {"box under a parent scaled by 4",
       [this](GameObject& v) {
         GameObject& parent = runtime.CreateGameObject("Parent");
         parent.transform().SetLocalScale(Vector3(4));
         v.transform().SetParent(&parent.transform(), false);
         v.AddComponent<BoxCollider>();
       },
       {1.95f, 0, 0},
       {2.1f, 0, 0}},
      {"box with its own centre and size, scaled non-uniformly",
       [](GameObject& v) {
         v.transform().SetLocalScale({2, 1, 1});
         auto& box = v.AddComponent<BoxCollider>();
         box.SetCenter({1, 0, 0});
         box.SetSize({1, 1, 1});
       },
       {2.95f, 0, 0},
       {3.1f, 0, 0}},
      {"long box turned 45 degrees about Y",
       [](GameObject& v) {
         v.transform().SetEulerAngles({0, 45, 0});
         v.AddComponent<BoxCollider>().SetSize({6, 0.2f, 0.2f});
       },
       {1.9f, 0, -1.9f},
       {2.2f, 0, 0}},
      {"long box tipped 90 degrees about Z",
       [](GameObject& v) {
         v.transform().SetEulerAngles({0, 0, 90});
         v.AddComponent<BoxCollider>().SetSize({6, 0.2f, 0.2f});
       },
       {0, 2.9f, 0},
       {1.0f, 0, 0}},
      {"capsule along X, radius scaled by the larger other axis",
       [](GameObject& v) {
         v.transform().SetLocalScale({1, 3, 1});
         auto& cap = v.AddComponent<CapsuleCollider>();
         cap.SetDirection(0);
         cap.SetRadius(0.5f);
         cap.SetHeight(4);
       },
       {0, 1.45f, 0},
       {2.05f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& volume = runtime.CreateGameObject("Volume");
    c.shape(volume);
    std::vector<Collider*> hits;
    runtime.physics().OverlapSphere(c.probe, 0.01f, hits);
    EXPECT_EQ(hits.size(), 1u);
    hits.clear();
    runtime.physics().OverlapSphere(c.miss, 0.01f, hits);
    EXPECT_TRUE(hits.empty());
    runtime.Destroy(volume.transform().root().gameObject());
    runtime.Tick(0.0);
  }
}

TEST_F(TriggerTest, AScaledZoneTriggersWhereItsScaledBoxReaches) {
  GameObject& zone = Zone("Zone", {0, 0, 0});
  zone.transform().SetLocalScale(Vector3(6));
  GameObject& player = Mover("Player", {3.4f, 0, 0});
  EXPECT_EQ(Step().size(), 2u);
  player.transform().SetPosition({3.6f, 0, 0});
  EXPECT_EQ(Step(), (Log{"Player.Exit(Zone)", "Zone.Exit(Player)"}));
  // Resizing the box at run time counts at the next step.
  zone.GetComponent<BoxCollider>()->SetSize(Vector3(2));
  EXPECT_EQ(Step(), (Log{"Player.Enter(Zone)", "Zone.Enter(Player)"}));
}

TEST_F(TriggerTest, VolumesFollowMovesOfTheObjectsAboveThem) {
  GameObject& shelf = runtime.CreateGameObject("Shelf");
  GameObject& zone = Zone("Zone", {0, 0, 0});
  zone.transform().SetParent(&shelf.transform());
  GameObject& cart = runtime.CreateGameObject("Cart");
  cart.transform().SetPosition({10, 0, 0});
  GameObject& player = Mover("Player", {10, 0, 0});
  player.transform().SetParent(&cart.transform());
  EXPECT_EQ(Step(), Log{});
  shelf.transform().SetPosition({9.5f, 0, 0});  // the zone comes to the player
  EXPECT_EQ(Step(), (Log{"Player.Enter(Zone)", "Zone.Enter(Player)"}));
  cart.transform().SetPosition({20, 0, 0});  // the player is carried away
  EXPECT_EQ(Step(), (Log{"Player.Exit(Zone)", "Zone.Exit(Player)"}));
  // A volume that moves and goes before the next step leaves nothing behind for the step to read.
  cart.transform().SetPosition({9.5f, 0, 0});
  runtime.Destroy(cart);
  runtime.Tick(0.0);  // the destroy, without a fixed step
  EXPECT_EQ(Step(), Log{});
  shelf.transform().SetPosition({0, 0, 0});
  zone.SetActive(false);
  EXPECT_EQ(Step(), Log{});
}

}  // namespace
}  // namespace gemshaft
