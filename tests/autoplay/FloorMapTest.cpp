// Walks planned on the floor map: round a wall instead of into it, round a zone that acts on entry unless it is
// where the walk ends, and to the nearest free place when the target stands inside something solid.
#include "autoplay/FloorMap.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"

namespace gemshaft::autoplay {
namespace {

class FloorMapTest : public ::testing::Test {
 protected:
  GameObject& Box(const char* name, Vector3 at, Vector3 size, bool trigger = false, const char* tag = "Untagged") {
    GameObject& o = runtime.CreateGameObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  // The corners of a walk, checked to pass only free cells on the way (sampled along each leg).
  std::vector<Vector3> Walk(Vector3 from, Vector3 to, const GameObject* except = nullptr) {
    runtime.Tick(0.02f);
    map.Build(runtime, 0, 0.4f, nullptr, {"Upgrade"}, except);
    std::vector<Vector3> path = map.Path(from, to);
    Vector3 at = from;
    for (Vector3 corner : path) {
      for (int i = 1; i <= 20; ++i) EXPECT_FALSE(map.Blocked(glm::mix(at, corner, i / 20.0f))) << "crosses a wall";
      at = corner;
    }
    return path;
  }

  Runtime runtime;
  FloorMap map;
};

TEST_F(FloorMapTest, GoesRoundAWallAndStraightWhereNothingStands) {
  EXPECT_EQ(Walk({-5, 0, 0}, {5, 0, 0}).size(), 1u);  // open floor: one leg
  Box("Wall", {0, 1, 0}, {1, 2, 8});
  std::vector<Vector3> path = Walk({-5, 0, 0}, {5, 0, 0});
  ASSERT_GE(path.size(), 2u);
  EXPECT_NEAR(path.back().x, 5, 1e-4);
  EXPECT_GT(std::abs(path.front().z), 4.0f);  // by one of the wall's ends
}

TEST_F(FloorMapTest, AvoidsAZoneThatActsOnEntryUnlessItIsTheDestination) {
  GameObject& zone = Box("Panel", {0, 1, 0}, {2, 2, 6}, true, "Upgrade");
  Box("Ignored", {0, 1, 5}, {1, 2, 1}, true, "MachineIn");  // other triggers are walked through
  EXPECT_GE(Walk({-5, 0, 0}, {5, 0, 0}).size(), 2u);
  std::vector<Vector3> into = Walk({-5, 0, 0}, {0, 0, 0}, &zone);
  ASSERT_EQ(into.size(), 1u);
  EXPECT_NEAR(into.back().x, 0, 1e-4);
}

TEST_F(FloorMapTest, EndsBesideATargetInsideSomethingSolidAndFindsNoWayIntoAClosedRoom) {
  Box("Table", {3, 1, 0}, {2, 2, 2});
  std::vector<Vector3> path = Walk({-5, 0, 0}, {3, 0, 0});
  ASSERT_FALSE(path.empty());
  // Just clear of the table (its half size and the clearance, within a cell), not somewhere far off.
  EXPECT_LT(glm::length(path.back() - Vector3(3, 0, 0)), 1 + 0.4f + 2 * FloorMap::kCell);

  for (auto [x, z, sx, sz] :
       {std::array{10.f, 7.f, 6.f, 1.f}, {10.f, 13.f, 6.f, 1.f}, {7.f, 10.f, 1.f, 6.f}, {13.f, 10.f, 1.f, 6.f}})
    Box("Room", {x, 1, z}, {sx, 2, sz});
  runtime.Tick(0.02f);
  map.Build(runtime, 0, 0.4f, nullptr, {}, nullptr);
  std::vector<Vector3> in = map.Path({-5, 0, 0}, {10, 0, 10});
  // The middle of the room is free, so the walk can only end inside it: there is no way in.
  EXPECT_TRUE(in.empty());
}

}  // namespace
}  // namespace gemshaft::autoplay
