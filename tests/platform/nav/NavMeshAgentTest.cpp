// Navigation agents: arriving on the goal (within 0.01, horizontally) from near and far and staying there,
// speeding up and turning at their rates, and what disabling or stopping does to the path.
#include <gtest/gtest.h>

#include <string>

#include "alloc_counter/AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

// Height is ignored, so a goal far above the agent can still be at distance 0.
float Horizontal(Vector3 a, Vector3 b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// The runtime is declared first because the two references are initialised through it, in
// declaration order.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void Frames(int n, double delta = testing::kFrame) { testing::Frames(runtime, n, delta); }

  Runtime runtime;
  GameObject& customer = runtime.CreateGameObject("Customer");
  NavMeshAgent& agent = customer.AddComponent<NavMeshAgent>();
};

TEST_F(NavMeshAgentTest, ArrivesOnTheGoalWithoutOvershootAndStaysStill) {
  struct Case {
    const char* label;
    Vector3 start;
    Vector3 goal;
    double delta;
    bool autoBraking;
    float stoppingDistance;
  };
  // The "very close" goal is 0.005 away, inside the 0.01 tolerance, and the next one is 0.02 away,
  // just outside it.
  const Case cases[] = {
      {"far ahead", {0, 0, 0}, {0, 0, 10}, 1.0 / 60, true, 0},
      {"behind and aside", {2, 0, 3}, {-4, 0, -5}, 1.0 / 60, true, 0},
      {"goal above the floor counts horizontally", {0, 0.5f, 0}, {3, 4, 1}, 1.0 / 60, true, 0},
      {"very close", {1, 0, 1}, {1.004f, 0, 1.003f}, 1.0 / 60, true, 0},
      {"just beyond the tolerance", {0, 0, 0}, {0.02f, 0, 0}, 1.0 / 60, true, 0},
      {"already there", {5, 0, 5}, {5, 0, 5}, 1.0 / 60, true, 0},
      {"long frames", {0, 0, 0}, {-7, 0, 2}, 1.0 / 3, true, 0},
      {"no braking", {0, 0, 0}, {6, 0, 0}, 1.0 / 60, false, 0},
      {"stopping distance", {0, 0, 0}, {0, 0, 8}, 1.0 / 60, true, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh runtime for each case keeps position, velocity and path from carrying over.
    Runtime local;
    GameObject& o = local.CreateGameObject("Customer");
    o.transform().SetPosition(c.start);
    NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
    a.autoBraking = c.autoBraking;
    a.stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(a.SetDestination(c.goal));
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());

    // Distance never grows on the way (no overshoot, no circling) and the trip takes about as long as it should.
    float last = Horizontal(c.start, c.goal);
    // Cruising time, plus what speeding up and braking cost (half of speed / acceleration each),
    // plus a second of slack. At speed 3.5 and acceleration 8, 10 units give 2.86 + 0.44 + 1 = 4.3
    // s.
    const double budget = last / a.speed + a.speed / a.acceleration + 1;
    double elapsed = 0;
    while (a.hasPath() && elapsed < budget) {
      local.Tick(c.delta);
      elapsed += c.delta;
      const float now = Horizontal(o.transform().position(), c.goal);
      EXPECT_LE(now, last + 1e-5f) << "at " << elapsed << " s";
      last = now;
    }
    // The loop also ends when the budget runs out, so a path still present here means the agent
    // never arrived.
    ASSERT_FALSE(a.hasPath()) << "not there after " << elapsed << " s";
    // With a stopping distance of 1.5 the agent must rest 1.5 short of the goal, not on it.
    EXPECT_NEAR(Horizontal(o.transform().position(), c.goal), c.stoppingDistance, 0.01f);
    // Only the horizontal position follows the goal: one at height 4 leaves the agent at its
    // starting 0.5.
    EXPECT_FLOAT_EQ(o.transform().position().y, c.start.y);
    EXPECT_EQ(a.velocity(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(a.remainingDistance(), 0.0f);

    const Vector3 rest = o.transform().position();
    for (int i = 0; i < 30; ++i) local.Tick(c.delta);
    // Compared exactly, so even a tiny drift after arrival fails.
    EXPECT_EQ(o.transform().position(), rest);
  }
}

TEST_F(NavMeshAgentTest, SpeedsUpAtItsAccelerationToItsTopSpeed) {
  agent.SetDestination(Vector3(0, 0, 50));
  Frames(15);  // 0.25 s
  EXPECT_NEAR(glm::length(agent.velocity()), 0.25f * agent.acceleration, 1e-3f);
  // At 8 per second squared this is 50 - 0.25 = 49.75. The tolerance leaves room for moving in
  // whole frames, which differs from the continuous formula by about 0.017.
  EXPECT_NEAR(agent.remainingDistance(), 50 - 0.5f * agent.acceleration * 0.25f * 0.25f, 0.05f);
  // Two more seconds are far more than the 0.44 s needed to reach 3.5, and the goal at 50 is still
  // too distant for braking to begin.
  Frames(120);
  EXPECT_NEAR(glm::length(agent.velocity()), agent.speed, 1e-4f);
  EXPECT_NEAR(agent.velocity().z, agent.speed, 1e-4f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionAtItsAngularSpeed) {
  // Facing +Z, sent to +X: a quarter turn at 120 degrees per second.
  agent.SetDestination(Vector3(40, 0, 0));
  Frames(30);  // 0.5 s: 60 degrees
  EXPECT_NEAR(math::Angle(math::Identity(), customer.transform().rotation()), 60, 0.5f);
  // The remaining 30 degrees take 0.25 s, so the turn is finished while the agent is still walking
  // toward the goal 40 away.
  Frames(30);
  EXPECT_NEAR(math::Angle(customer.transform().rotation(), math::LookRotation(Vector3(1, 0, 0))), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, DisablingClearsThePathAndADisabledAgentTakesNoDestination) {
  agent.SetDestination(Vector3(0, 0, 10));
  Frames(20);
  // Disabled in mid-walk, so there is a real path and velocity to clear.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_FALSE(agent.SetDestination(Vector3(0, 0, -10)));

  const Vector3 where = customer.transform().position();
  agent.SetEnabled(true);
  Frames(30);
  EXPECT_EQ(customer.transform().position(), where);  // no path came back with it
  EXPECT_FALSE(agent.hasPath());

  agent.SetDestination(Vector3(0, 0, 10));
  Frames(5);
  // Deactivating the whole object must drop the path just as disabling the component does.
  customer.SetActive(false);
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesToAStandAndKeepsItsPath) {
  agent.SetDestination(Vector3(0, 0, 20));
  // One second is enough to reach top speed but covers less than 3.5 of the 20 units, so the stop
  // happens well before arrival.
  Frames(60);
  agent.isStopped = true;
  Frames(60);  // 3.5 units per second lost at 8 per second squared: at rest well within a second
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
  const Vector3 where = customer.transform().position();
  Frames(10);
  EXPECT_EQ(customer.transform().position(), where);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  // Ten seconds are ample for the rest of the way, about 17 units at 3.5 per second. No new
  // destination is set, so the agent must resume the path it kept.
  Frames(600);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(Horizontal(customer.transform().position(), Vector3(0, 0, 20)), 0.01f);
}

TEST_F(NavMeshAgentTest, WalkingBackAndForthAllocatesNothing) {
  // These frames run before the counter exists, so allocations made in them are not counted.
  Frames(10);
  alloc::CountAllocations counter;
  for (int trip = 0; trip < 6; ++trip) {
    // Even trips go to x = 3 and odd ones to x = -3, so the last, trip 5, ends at -3. Crossing 6
    // units takes about 2.2 s, within the 2.5 s that 150 frames give.
    agent.SetDestination(Vector3(trip % 2 == 0 ? 3.0f : -3.0f, 0, 1));
    Frames(150);
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_LT(Horizontal(customer.transform().position(), Vector3(-3, 0, 1)), 0.01f);
}

}  // namespace
}  // namespace gemshaft
