// Pools hand out inactive copies in line order, refill by a batch when the last one goes, shuffle several
// templates reproducibly from the game's seed, and take objects back to the end of the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "frame/Pools.h"
#include "platform/level/ComponentTypes.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

// Handed-out objects stay under the rotated holder, so world positions carry rounding.
void ExpectAt(const GameObject& o, Vector3 expected) {
  Vector3 p = o.transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

// The holder is both moved and turned by 90 degrees, so a pool that mixed up local and world
// placement would put its objects in the wrong spot or facing and fail the checks.
class PoolTest : public ::testing::Test {
 protected:
  // No frame runs here, so the pool has not started yet and each test can set its templates before
  // the first Tick fills the pool.
  PoolTest() {
    runtime.MakeCurrent();
    holder = &runtime.CreateGameObject("RingHolder");
    holder->transform().SetPosition(Vector3(5.0f, 1.0f, -2.0f));
    holder->transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    pool = &runtime.CreateGameObject("RingPool").AddComponent<RingPool>();
    pool->parent = *holder;
  }

  GameObject& Template(const char* name) {
    GameObject& t = runtime.CreateGameObject(name);
    t.SetTag("Ring");
    return t;
  }

  // Reads the line from front to back. Each waiting object must still exist, since the references
  // are followed without a check.
  std::vector<std::string> WaitingNames() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>& o : pool->pool) names.push_back(o->name());
    return names;
  }

  Runtime runtime;
  GameObject* holder = nullptr;
  RingPool* pool = nullptr;
};

TEST_F(PoolTest, FillsInactiveCopiesUnderTheParentAndRefillsWhenTheLastIsHandedOut) {
  pool->poolObjects = {Template("Ring")};
  pool->Initialize(5);
  ASSERT_EQ(pool->Count(), 5);
  for (const Ref<GameObject>& o : pool->pool) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), &holder->transform());
    EXPECT_EQ(o->tag(), "Ring");
  }

  std::set<GameObject*> handedOut;
  for (int i = 0; i < 4; ++i) handedOut.insert(pool->SpawnAndGetObject(Vector3(0.0f)));
  EXPECT_EQ(pool->Count(), 1);
  // The fifth hand-out takes the last waiting object and refills within the same call, so the
  // count goes from 1 to 5 and not to 0. The objects now waiting must all be new ones.
  handedOut.insert(pool->SpawnAndGetObject(Vector3(0.0f)));
  EXPECT_EQ(pool->Count(), 5);
  EXPECT_EQ(handedOut.size(), 5u);
  for (const Ref<GameObject>& o : pool->pool) EXPECT_FALSE(handedOut.contains(o.get()));
}

TEST_F(PoolTest, OneTemplateIsNeverShuffledSoTheGamesRandomDrawsAreUntouched) {
  runtime.random().Seed(7);
  pool->poolObjects = {Template("Ring")};
  pool->Initialize(5);
  Random fresh(7);
  // A generator freshly seeded with 7 gives its first draw here. The game's generator gives the
  // same number only if filling the pool drew nothing from it.
  EXPECT_EQ(runtime.random().NextU32(), fresh.NextU32());
}

TEST_F(PoolTest, SeveralTemplatesAreShuffledReproduciblyFromTheSeed) {
  GameObject& a = Template("A");
  GameObject& b = Template("B");
  // Clearing the line and setting the same two templates again leaves the seed as the only
  // difference between calls. Initialize(2) makes two copies of each template, so four names come
  // back.
  auto orderFor = [&](uint64_t seed) {
    runtime.random().Seed(seed);
    pool->pool.clear();
    pool->poolObjects = {a, b};
    pool->Initialize(2);
    return WaitingNames();
  };

  std::set<std::vector<std::string>> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    std::vector<std::string> order = orderFor(seed);
    EXPECT_EQ(std::count(order.begin(), order.end(), "A(Clone)"), 2) << "seed " << seed;
    EXPECT_EQ(std::count(order.begin(), order.end(), "B(Clone)"), 2) << "seed " << seed;
    EXPECT_EQ(orderFor(seed), order) << "seed " << seed;
    orders.insert(order);
  }
  // Two A and two B can stand in six different orders. Twelve seeds that all gave the same one
  // would mean that the shuffle does nothing or ignores the seed.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(PoolTest, HandedOutObjectIsActiveAtThePositionFacingBack) {
  pool->poolObjects = {Template("Ring")};
  pool->Initialize(2);
  GameObject& ring = *pool->SpawnAndGetObject(Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(ring.activeInHierarchy());
  ExpectAt(ring, Vector3(1.0f, 2.0f, 3.0f));
  // The facing is checked in world space: set as a local rotation, 180 degrees under the turned
  // holder would come out as 270.
  EXPECT_LT(math::Angle(ring.transform().rotation(), math::Euler(Vector3(0.0f, 180.0f, 0.0f))), 0.01f);
}

TEST_F(PoolTest, ReturnedObjectWaitsBehindTheOthersAndComesBackFacingBack) {
  pool->poolObjects = {Template("Ring")};
  pool->Initialize(3);
  GameObject& first = *pool->SpawnAndGetObject(Vector3(0.0f));
  std::vector<GameObject*> waitingBefore;
  for (const Ref<GameObject>& o : pool->pool) waitingBefore.push_back(o.get());

  first.transform().SetPosition(Vector3(-3.0f, 4.0f, 8.0f));
  first.transform().SetEulerAngles(Vector3(30.0f, 45.0f, 60.0f));
  // Returning keeps the world position but replaces the tilted rotation. The 180-degree facing is
  // applied again when the object is next handed out.
  pool->CloseObjectAndAddList(first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(first.transform().parent(), &holder->transform());
  ExpectAt(first, Vector3(-3.0f, 4.0f, 8.0f));
  EXPECT_LT(math::Angle(first.transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), 0.01f);
  EXPECT_EQ(pool->Count(), 3);

  // Two objects were waiting when the first came back, so both must leave before it does. This
  // pins first in, first out.
  for (GameObject* expected : waitingBefore) EXPECT_EQ(pool->SpawnAndGetObject(Vector3(0.0f)), expected);
  GameObject& again = *pool->SpawnAndGetObject(Vector3(0.0f, -6.0f, 0.0f));
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeInHierarchy());
  ExpectAt(again, Vector3(0.0f, -6.0f, 0.0f));
  EXPECT_LT(math::Angle(again.transform().rotation(), math::Euler(Vector3(0.0f, 180.0f, 0.0f))), 0.01f);
}

TEST_F(PoolTest, AnObjectReturnedMidFlightIsNoLongerMovedByIt) {
  pool->poolObjects = {Template("Diamond")};
  pool->Initialize(1);
  GameObject& item = *pool->SpawnAndGetObject(Vector3(0.0f));
  // Both movements last one second, but the object is returned after six frames, a tenth of that.
  // Unless the return stops them, they would go on pulling the object towards x = 10 after its
  // next hand-out.
  runtime.tweens().Jump(item.transform(), Vector3(10.0f, 0.0f, 0.0f), 5, 1, 1.0f);
  runtime.tweens().Rotate(item.transform(), Vector3(0.0f, 90.0f, 0.0f), 1.0f);
  for (int i = 0; i < 6; ++i) runtime.Tick(1.0 / 60.0);
  pool->CloseObjectAndAddList(item);  // used up while still jumping
  // It waits behind the batch the pool made when it was handed out.
  GameObject* again = nullptr;
  // The pool held one object, so handing it out brought in a new batch and the item now stands
  // behind that. The limit of 20 merely keeps the loop finite if the item never comes back.
  for (int i = 0; i < 20 && again != &item; ++i) again = pool->SpawnAndGetObject(Vector3(0.0f, -6.0f, 0.0f));
  ASSERT_EQ(again, &item);
  // A full second passes, longer than what was left of either movement, so any survivor would have
  // shown itself by now.
  for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60.0);
  ExpectAt(item, Vector3(0.0f, -6.0f, 0.0f));
  EXPECT_LT(math::Angle(item.transform().rotation(), math::Euler(Vector3(0.0f, 180.0f, 0.0f))), 0.01f);
}

TEST_F(PoolTest, WaitingObjectDestroyedElsewhereIsSkipped) {
  pool->poolObjects = {Template("Ring")};
  pool->Initialize(2);
  Ref<GameObject> second = pool->pool[1];
  runtime.Destroy(*pool->pool[0]);
  runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(pool->SpawnAndGetObject(Vector3(0.0f)), second.get());
  // The destroyed entry is dropped and the second object was the last one left, so a refill
  // follows. It brings 5 although Initialize was given 2: a refill uses the pool's own rounds, not
  // the earlier argument.
  EXPECT_EQ(pool->Count(), 5);
}

TEST_F(PoolTest, MissingTemplateIsReportedAndSkipped) {
  GameObject& ring = Template("Ring");
  GameObject& gone = Template("Gone");
  // Covers both ways a template can be missing: an entry that was empty from the start and,
  // further down, one whose object is destroyed later.
  pool->poolObjects = {ring, nullptr, gone};
  EXPECT_FALSE(pool->HasTemplates());
  pool->gameObject().SetActive(false);  // kept from starting, and filling itself, while the template goes
  runtime.Destroy(gone);
  runtime.Tick(1.0 / 60.0);

  testing::internal::CaptureStderr();
  pool->Initialize(2);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(WaitingNames(), (std::vector<std::string>{"Ring(Clone)", "Ring(Clone)"}));
  // The numbers in the report are positions in poolObjects counted from 0, so the good template at
  // 0 is not mentioned and still gets its two copies.
  EXPECT_EQ(report,
            "Pool 'RingPool': template 1 is missing, skipped\n"
            "Pool 'RingPool': template 2 is missing, skipped\n");
}

TEST_F(PoolTest, HasTemplatesNeedsAtLeastOneAndNoneMissing) {
  // An empty list counts as having no templates, and a single empty entry spoils an otherwise good
  // list.
  EXPECT_FALSE(pool->HasTemplates());
  pool->poolObjects = {Template("A"), Template("B")};
  EXPECT_TRUE(pool->HasTemplates());
  pool->poolObjects.push_back(nullptr);
  EXPECT_FALSE(pool->HasTemplates());
}

// Every pool fills itself with the level's rounds when it starts, so nothing is copied later in play (a machine
// bought an hour in finds its items made); a pool its maker or a test filled first is not filled twice.
TEST_F(PoolTest, EveryPoolFillsItsRoundsOfEachTemplateOnceWhenItStarts) {
  GameObject& chunk = Template("Chunk");
  GameObject& crumb = Template("Crumb");
  SoilPiecesPool& pieces = runtime.CreateGameObject("SoilPieces").AddComponent<SoilPiecesPool>();
  SoilVFXPool& dust = runtime.CreateGameObject("SoilVFX").AddComponent<SoilVFXPool>();
  for (Pool* effects : std::initializer_list<Pool*>{&pieces, &dust}) {
    effects->parent = *holder;
    effects->poolObjects = {chunk, crumb};
  }
  dust.rounds = 3;
  pool->poolObjects = {Template("Ring")};
  RingPool& filledByHand = runtime.CreateGameObject("Filled").AddComponent<RingPool>();
  filledByHand.poolObjects = {Template("Ring")};
  filledByHand.Initialize(2);
  runtime.Tick(1.0 / 60.0);
  // The count is rounds times templates: 5 x 2 = 10 by default, 3 x 2 = 6 for the dust with its
  // own rounds, and 5 x 1 = 5 for the rings. The pool filled by hand keeps its 2.
  EXPECT_EQ(pieces.Count(), 10);
  EXPECT_EQ(dust.Count(), 6);
  EXPECT_EQ(pool->Count(), 5);
  EXPECT_EQ(filledByHand.Count(), 2);
  pool->Fill();
  runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(pieces.Count(), 10) << "filled once, at start";
  EXPECT_EQ(pool->Count(), 5);
}

TEST_F(PoolTest, AskedBeforeItsStartThePoolFillsItselfFirst) {
  pool->poolObjects = {Template("Ring")};
  GameObject* ring = pool->SpawnAndGetObject(Vector3(0.0f));
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  // The request fills the pool with five and takes one, which leaves 4. A second fill at the start
  // would make it 9.
  EXPECT_EQ(pool->Count(), 4);
  runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(pool->Count(), 4) << "its start does not fill it again";
  EXPECT_TRUE(runtime.scenes().loadErrors().empty());
}

TEST_F(PoolTest, APoolWithNoTemplateLeftRefusesTheLevelInsteadOfHandingOutNothing) {
  pool->poolObjects = {nullptr};
  testing::internal::CaptureStderr();
  pool->Initialize(5);
  testing::internal::GetCapturedStderr();
  // The caller gets null, and the scene manager is marked as refused with an error that names the
  // pool, so the failure does not pass unnoticed.
  EXPECT_EQ(pool->SpawnAndGetObject(Vector3(0.0f)), nullptr);
  EXPECT_TRUE(runtime.scenes().refused());
  EXPECT_EQ(runtime.scenes().loadErrors(),
            std::vector<std::string>{"RingPool 'RingPool': poolObjects has no template left to copy"});
}

}  // namespace
}  // namespace gemshaft

namespace gemshaft {
namespace {

TEST(PoolLevelDataTest, APoolWithoutTemplatesIsRefusedWhenTheLevelLoads) {
  Runtime runtime;
  runtime.scenes().loader().components().Register<RingPool>();
  auto errors = runtime.scenes().loader().LoadSceneText(
      R"({"objects": [{"name": "Pools", "components": [{"type": "RingPool", "fields": {"poolObjects": []}}]}]})",
      "w.json");
  ASSERT_EQ(errors.size(), 1u);
  // The message leads to the exact field by its path: first object, first component, poolObjects.
  // Unlike the test above, this stops the level while its data is read, so no object is left
  // behind.
  EXPECT_EQ(errors[0], "w.json: /objects/0/components/0 (RingPool).poolObjects: must list at least one template");
  EXPECT_EQ(runtime.ObjectCount(), 0u);
}

}  // namespace
}  // namespace gemshaft
