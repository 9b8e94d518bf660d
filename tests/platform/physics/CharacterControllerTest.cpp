// The character controller against solid volumes: stopping, sliding, steps, slopes, triggers, scale and the
// small-move rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {
namespace {

class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Solid("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& player = runtime.CreateGameObject("Player");
    player.transform().SetPosition({0, 1, 0});  // feet on the floor
    controller = &player.AddComponent<CharacterController>();
  }

  BoxCollider& Solid(const char* name, Vector3 at, Vector3 size, Vector3 euler = Vector3(0)) {
    GameObject& o = runtime.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // Walks with a little downward push each move, as the game does with gravity.
  void Walk(Vector3 direction, int moves, float stride = 0.05f) {
    for (int i = 0; i < moves; ++i) controller->Move(direction * stride + Vector3(0, -0.02f, 0));
  }
  Vector3 Position() const { return controller->transform().position(); }

  Runtime runtime;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, StopsAgainstAWallAtItsRadiusScaledByTheObject) {
  struct Case {
    float radius, scale, stopX;
  };
  // The wall's face is at x = 2.5; the capsule stops one (scaled) radius short of it.
  const Case cases[] = {{0.5f, 1, 2.0f}, {1.0f, 1, 1.5f}, {0.5f, 2, 1.5f}};
  Solid("Wall", {3, 1, 0}, {1, 4, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " scale " << c.scale);
    controller->SetEnabled(false);
    controller->transform().SetLocalScale(Vector3(c.scale));
    controller->transform().SetPosition({0, c.scale, 0});
    controller->SetEnabled(true);
    controller->SetRadius(c.radius);  // changed at run time between moves
    Walk({1, 0, 0}, 100);
    EXPECT_NEAR(Position().x, c.stopX, 0.01f);
    EXPECT_NEAR(Position().y, c.scale, 0.01f);
    EXPECT_TRUE(controller->isGrounded());
  }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallKeepingTheMotionAlongIt) {
  Solid("Wall", {3, 1, 0}, {1, 4, 40});
  Walk(glm::normalize(Vector3(1, 0, 1)), 100);  // 5 m diagonally; the wall takes the x part after 2 m
  EXPECT_NEAR(Position().x, 2.0f, 0.01f);
  EXPECT_NEAR(Position().z, 5.0f * 0.7071f, 0.02f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallTurnedAboutY) {
  // A wall at 45 degrees across the path: walking +x turns into a slide toward +z along it, at cos 45 of the pace.
  Solid("Wall", {3, 1, 0}, {1, 4, 40}, {0, 45, 0});
  Walk({1, 0, 0}, 100);
  EXPECT_GT(Position().z, 1.0f);
  // The capsule ends a radius away from the wall's face plane.
  Vector3 normal = glm::normalize(Vector3(-1, 0, 1));
  float fromFace = glm::dot(Position() - Vector3(3, 1, 0), normal) - 0.5f;
  EXPECT_NEAR(fromFace, 0.5f, 0.01f);
}

TEST_F(CharacterControllerTest, StepsUpLedgesLowerThanTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.4f, false}, {0.8f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ledge " << c.height);
    BoxCollider& ledge = Solid("Ledge", {4, c.height * 0.5f, 0}, {4, c.height, 10});  // front face at x = 2
    controller->SetEnabled(false);
    controller->transform().SetPosition({0, 1, 0});
    controller->SetEnabled(true);
    Walk({1, 0, 0}, 60);  // 3 m
    if (c.climbs) {
      EXPECT_NEAR(Position().x, 3.0f, 0.02f);
      EXPECT_NEAR(Position().y, 1 + c.height, 0.01f);
    } else {
      EXPECT_NEAR(Position().x, 1.5f, 0.01f);
      EXPECT_NEAR(Position().y, 1.0f, 0.01f);
    }
    runtime.Destroy(ledge.gameObject());
    runtime.Tick(0.0);
  }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{20, true}, {40, true}, {55, false}, {70, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slope " << c.degrees);
    // A long plank turned about Z, its foot buried in the floor at x = 2.
    float a = glm::radians(c.degrees);
    Vector3 foot(2, 0, 0), up(std::cos(a), std::sin(a), 0);
    BoxCollider& ramp = Solid("Ramp", foot + up * 5.0f - Vector3(-std::sin(a), std::cos(a), 0) * 0.1f, {10, 0.2f, 10},
                              {0, 0, c.degrees});
    controller->SetEnabled(false);
    controller->transform().SetPosition({0, 1, 0});
    controller->SetEnabled(true);
    controller->Move({0, -0.02f, 0});
    Walk({1, 0, 0}, 80);  // 4 m of walking into it
    if (c.climbs) {
      EXPECT_GT(Position().y, 1.5f);
    } else {
      EXPECT_LT(Position().y, 1.0f + controller->stepOffset);
      EXPECT_LT(Position().x, 2.5f);
    }
    runtime.Destroy(ramp.gameObject());
    runtime.Tick(0.0);
  }
}

class Counter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST_F(CharacterControllerTest, PassesThroughTriggersAndTheyHearItAtTheNextStep) {
  BoxCollider& zone = Solid("Zone", {2, 1, 0}, {1, 4, 10});
  zone.SetTrigger(true);
  Counter& counter = zone.gameObject().AddComponent<Counter>();
  Walk({1, 0, 0}, 40);  // 2 m, into the zone
  EXPECT_NEAR(Position().x, 2.0f, 0.01f);
  EXPECT_EQ(counter.enters, 0);
  runtime.Tick(0.02);
  EXPECT_EQ(counter.enters, 1);
}

// A loose body lying in the way (a dropped item) neither stops the walker nor is shoved by it; a box on a
// kinematic body is part of the scenery and stops it like any wall.
TEST_F(CharacterControllerTest, WalksThroughALooseBodyAndLeavesItWhereItLies) {
  BoxCollider& item = Solid("Item", {2, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
  item.gameObject().AddComponent<Rigidbody>();
  for (int i = 0; i < 30; ++i) runtime.Tick(0.02);  // it settles on the floor
  const Vector3 resting = item.transform().position();
  EXPECT_NEAR(resting.y, 0.3f, 0.02f);
  for (int i = 0; i < 40; ++i) {
    Walk({1, 0, 0}, 2);
    runtime.Tick(0.02);
  }
  EXPECT_NEAR(Position().x, 4.0f, 0.01f) << "stopped by the item";
  EXPECT_NEAR(glm::distance(item.transform().position(), resting), 0, 1e-3f) << "shoved by the walker";

  BoxCollider& post = Solid("Post", {6, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
  post.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  Walk({1, 0, 0}, 60);
  EXPECT_NEAR(Position().x, 6 - 0.3f - 0.5f, 0.01f);
}

TEST_F(CharacterControllerTest, IgnoresTinyMovesAndReportsTheLastMove) {
  runtime.Tick(0.02);
  controller->Move({0.1f, -0.01f, 0});
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(controller->velocity().x, 0.1f / 0.02f, 1e-3f);
  Vector3 before = Position();
  controller->Move({0.0005f, 0, 0.0005f});
  EXPECT_EQ(Position(), before);
  EXPECT_NEAR(controller->velocity().x, 5.0f, 1e-3f);

  // Off the edge of the floor, falling: nothing below.
  controller->SetEnabled(false);
  controller->transform().SetPosition({30, 1, 0});
  controller->SetEnabled(true);
  controller->Move({0, -0.1f, 0});
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_NEAR(Position().y, 0.9f, 1e-4f);

  // A disabled controller does not move.
  controller->SetEnabled(false);
  controller->Move({1, 0, 0});
  EXPECT_NEAR(Position().x, 30.0f, 1e-4f);
}

}  // namespace
}  // namespace gemshaft
