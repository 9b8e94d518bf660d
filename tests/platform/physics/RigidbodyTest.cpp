// Simple bodies: falling, resting on a floor, the explosion push, and bodies added and removed at run time.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {
namespace {

// Drops boxes and a capsule into a small runtime and checks where they end up after a known number
// of fixed steps. The fixture's floor has its top face at y = 0, so the height a body comes to
// rest at is simply its half height. Time passes only through the runtime's ticks, so a change
// made between two runs shows its effect in the later one. Tests that loop over cases share one
// runtime and must clear their objects away before the next case starts.
class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& floor = runtime.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
  }
  GameObject& Crate(Vector3 at) {
    GameObject& o = runtime.CreateGameObject("Crate");
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>();
    return o;
  }
  // Adding 0.5 rounds to the nearest whole step, so a quotient just under a whole number does not
  // lose a step to the cast: 0.5 s gives 25.5, cut to 25.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) runtime.Tick(0.02);
  }

  Runtime runtime;
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
  struct Case {
    const char* name;
    bool capsule;
    float restY;
  };
  const Case cases[] = {{"box", false, 0.5f}, {"capsule", true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = runtime.CreateGameObject("Thing");
    o.transform().SetPosition({0, 5, 0});
    if (c.capsule) {
      o.AddComponent<CapsuleCollider>();
    } else {
      o.AddComponent<BoxCollider>();
    }
    Rigidbody& body = o.AddComponent<Rigidbody>();
    // Sampled while still in free fall: step k moves the body k * g * dt^2, and 1 + ... + 25 =
    // 325, so either shape is near y = 3.72.
    Run(0.5);
    // Explicit Euler over 25 steps: y = 5 - g * dt^2 * (1 + ... + 25).
    EXPECT_NEAR(o.transform().position().y, 5 - 9.81f * 0.02f * 0.02f * 325, 1e-3f);
    Run(2.5);
    EXPECT_NEAR(o.transform().position().y, c.restY, 0.01f);
    EXPECT_NEAR(glm::length(body.velocity), 0.0f, 0.01f);
    runtime.Destroy(o);
    // A zero-length tick carries out the destroy without a fixed step, so the next body does not
    // fall onto this one.
    runtime.Tick(0);
  }
}

// The heights are compared exactly, so even a tiny drift over the 50 steps fails.
TEST_F(RigidbodyTest, AKinematicBodyOrOneWithoutGravityStaysPut) {
  GameObject& a = Crate({0, 3, 0});
  a.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& b = Crate({2, 3, 0});
  b.AddComponent<Rigidbody>().useGravity = false;
  Run(1);
  EXPECT_EQ(a.transform().position().y, 3.0f);
  EXPECT_EQ(b.transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, AnExplosionPushesAwayWithFalloffThenFrictionStopsTheSlide) {
  struct Case {
    Vector3 at;
    float mass;
  };
  const Case cases[] = {{{1, 0.5f, 0}, 1}, {{0, 0.5f, -3}, 2}, {{4.9f, 0.5f, 0}, 1}, {{6, 0.5f, 0}, 1}};
  const Vector3 centre(0, 0.5f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.z << " mass " << c.mass);
    GameObject& crate = Crate(c.at);
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.mass = c.mass;
    Run(0.2);  // settled on the floor
    // Clears what settling left behind, so the speed read below comes from the push alone.
    body.velocity = Vector3(0);
    body.AddExplosionForce(100, centre, 5);
    float distance = glm::length(c.at - centre);
    // The push acts for one 0.02 s step and fades linearly to nothing at radius 5: at distance 3
    // with mass 2 it is 100 * 0.4 * 0.02 / 2 = 0.4.
    float expected = distance < 5 ? 100 * (1 - distance / 5) * 0.02f / c.mass : 0.0f;
    EXPECT_NEAR(glm::length(body.velocity), expected, 1e-4f);
    if (expected > 0) {
      // Two unit vectors have a dot product of 1 only when they point the same way; a zero
      // velocity has no direction, hence the guard.
      EXPECT_NEAR(glm::dot(glm::normalize(body.velocity), glm::normalize(c.at - centre)), 1.0f, 1e-5f);
    }
    Run(2);
    Vector3 p = crate.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.01f);                      // slid along the floor, never into it
    EXPECT_NEAR(glm::length(body.velocity), 0, 1e-3f);  // and stopped
    // A push near the rim is weaker than the floor's friction over one step and leaves the crate where it was.
    if (expected > 0.2f) {
      // Only the pushes of 1.6 and 0.4 get here; the one of 0.04 is too weak to slide.
      EXPECT_GT(glm::length(p - centre), distance + 0.005f);
    }
    runtime.Destroy(crate);
    runtime.Tick(0);
  }
}

TEST_F(RigidbodyTest, BodiesAddedAndRemovedAtRunTime) {
  GameObject& crate = Crate({0, 3, 0});
  Run(0.5);
  EXPECT_EQ(crate.transform().position().y, 3.0f);
  crate.AddComponent<Rigidbody>();
  Run(0.3);
  float falling = crate.transform().position().y;
  EXPECT_LT(falling, 3.0f);
  runtime.Destroy(*crate.GetComponent<Rigidbody>());
  runtime.Tick(0.02);  // the removal lands at the end of this frame
  // Read after the removal tick, because that frame's step still moves the crate. It hangs near y
  // = 2.47, well clear of the floor.
  float held = crate.transform().position().y;
  Run(0.5);
  EXPECT_EQ(crate.transform().position().y, held);
  EXPECT_EQ(crate.GetComponent<Rigidbody>(), nullptr);
}

TEST_F(RigidbodyTest, ARestingBodyFallsAgainWhenWhatHeldItGoesMovesOrChanges) {
  struct Case {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to, can be compared later
    // to tell the cases apart.
    void (*change)(Runtime&, GameObject& shelf);
    float restY;
  };
  const Case cases[] = {
      {"shelf destroyed", [](Runtime& r, GameObject& shelf) { r.Destroy(shelf); }, 0.5f},
      {"shelf moved away",
       [](Runtime&, GameObject& shelf) {
         shelf.transform().SetPosition({10, 2, 0});
       },
       0.5f},
      // Changes of the volume alone, with the shelf's transform untouched, must wake the sleeper too.
      {"shelf turned trigger", [](Runtime&, GameObject& s) { s.GetComponent<BoxCollider>()->SetTrigger(true); }, 0.5f},
      {"shelf made thinner",
       [](Runtime&, GameObject& s) {
         // The top face sinks from 2.1 to 2.01, so the crate drops only to 2.51.
         s.GetComponent<BoxCollider>()->SetSize({2, 0.02f, 2});
       },
       2.51f},
      {"shelf's centre moved",
       [](Runtime&, GameObject& s) {
         // The box now spans x = 4 to 6, no longer under the crate.
         s.GetComponent<BoxCollider>()->SetCenter({5, 0, 0});
       },
       0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& shelf = runtime.CreateGameObject("Shelf");
    shelf.transform().SetPosition({0, 2, 0});
    shelf.AddComponent<BoxCollider>().SetSize({2, 0.2f, 2});
    // Starts 0.01 above its resting height of 2.1 + 0.5.
    GameObject& crate = Crate({0, 2.61f, 0});
    crate.AddComponent<Rigidbody>();
    Run(1);
    EXPECT_NEAR(crate.transform().position().y, 2.6f, 0.01f);
    c.change(runtime, shelf);
    Run(2);
    EXPECT_NEAR(crate.transform().position().y, c.restY, 0.01f);
    runtime.Destroy(crate);
    // The first case has already destroyed its shelf, so the reference must not be used again.
    if (c.change != cases[0].change) runtime.Destroy(shelf);
    runtime.Tick(0);
  }
}

// A slope holds while its tangent is below the friction: tan 20 is 0.36, tan 45 is 1.
TEST_F(RigidbodyTest, ABodyRestsOnATiltedBoxAndSlidesDownASteepOne) {
  // Friction 0.6 holds on 20 degrees and lets go on 45.
  struct Case {
    float degrees;
    bool slides;
  };
  for (Case c : {Case{20, false}, Case{45, true}}) {
    SCOPED_TRACE(c.degrees);
    GameObject& ramp = runtime.CreateGameObject("Ramp");
    ramp.transform().SetPosition({0, 3, 10});
    ramp.transform().SetEulerAngles({0, 0, c.degrees});
    ramp.AddComponent<BoxCollider>().SetSize({8, 0.2f, 4});
    float a = glm::radians(c.degrees);
    // Offset along the ramp's normal by half its thickness, half the crate and a small gap: 0.1 +
    // 0.5 + 0.01.
    GameObject& crate = Crate(Vector3(0, 3, 10) + Vector3(-std::sin(a), std::cos(a), 0) * 0.61f);
    crate.transform().SetEulerAngles({0, 0, c.degrees});
    crate.AddComponent<Rigidbody>();
    Vector3 start = crate.transform().position();
    Run(0.5);
    float moved = glm::length(crate.transform().position() - start);
    if (c.slides) {
      EXPECT_GT(moved, 0.3f);
    } else {
      // The allowance covers closing the 0.01 starting gap.
      EXPECT_LT(moved, 0.02f);
    }
    runtime.Destroy(ramp);
    runtime.Destroy(crate);
    runtime.Tick(0);
  }
}

}  // namespace
}  // namespace gemshaft
