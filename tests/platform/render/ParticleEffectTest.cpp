// Particle bursts: they start when their object is switched on, end after their duration, and their particles
// fly from the object and fall, the same way for the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleEffect.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  ParticleEffect& MakeEffect(bool active) {
    GameObject& o = runtime.CreateGameObject("Dust");
    o.transform().SetPosition({1, 2, 3});
    o.SetActive(active);
    auto& e = o.AddComponent<ParticleEffect>();
    e.duration = 0.5f;
    e.lifetime = 0.25f;
    e.burstCount = 6;
    e.speed = 2;
    e.gravity = 10;
    return e;
  }
  void Frames(int n) { testing::Frames(runtime, n, 0.125); }

  Runtime runtime;
};

TEST_F(ParticleEffectTest, PlaysWhenItsObjectIsSwitchedOnAndEndsAfterItsDuration) {
  ParticleEffect& effect = MakeEffect(false);
  Frames(1);
  EXPECT_FALSE(effect.isPlaying());
  effect.gameObject().SetActive(true);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_DOUBLE_EQ(effect.startTime(), 0.125);
  EXPECT_EQ(effect.ParticleCount(), 6);
  Frames(2);  // past the particles' lifetime, within the duration
  EXPECT_EQ(effect.ParticleCount(), 0);
  EXPECT_TRUE(effect.isPlaying());
  Frames(2);
  EXPECT_FALSE(effect.isPlaying());

  // Switching it off and on again plays it from the start.
  effect.gameObject().SetActive(false);
  EXPECT_FALSE(effect.isPlaying());
  effect.gameObject().SetActive(true);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_DOUBLE_EQ(effect.startTime(), 0.625);
}

TEST_F(ParticleEffectTest, WithoutPlayOnAwakeItWaitsForPlayAndStopEndsIt) {
  GameObject& o = runtime.CreateGameObject("Spark");
  o.SetActive(false);
  auto& effect = o.AddComponent<ParticleEffect>();
  effect.playOnAwake = false;
  o.SetActive(true);
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  EXPECT_TRUE(effect.isPlaying());
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, ParticlesLeaveTheObjectUpwardAndFallUnderGravity) {
  ParticleEffect& effect = MakeEffect(true);
  for (int i = 0; i < effect.burstCount; ++i) EXPECT_EQ(effect.ParticlePosition(i), Vector3(1, 2, 3));
  runtime.Tick(0.1);
  for (int i = 0; i < effect.burstCount; ++i) {
    Vector3 offset = effect.ParticlePosition(i) - Vector3(1, 2, 3);
    // Thrown at speed 2 somewhere into the upper half, minus the 0.05 fallen in 0.1 s at gravity 10.
    Vector3 thrown = offset + Vector3(0, 0.05f, 0);
    EXPECT_NEAR(glm::length(thrown), 0.2f, 1e-4) << i;
    EXPECT_GE(thrown.y, -1e-5f) << i;
  }
  EXPECT_NE(effect.ParticlePosition(0), effect.ParticlePosition(1));
}

TEST_F(ParticleEffectTest, SameSeedDrawsTheSameBurst) {
  auto burst = [](uint64_t seed) {
    Runtime rt;
    rt.random().Seed(seed);
    auto& e = rt.CreateGameObject("Dust").AddComponent<ParticleEffect>();
    rt.Tick(0.1);
    std::vector<Vector3> positions;
    for (int i = 0; i < e.burstCount; ++i) positions.push_back(e.ParticlePosition(i));
    return positions;
  };
  EXPECT_EQ(burst(7), burst(7));
  EXPECT_NE(burst(7), burst(8));
}

}  // namespace
}  // namespace gemshaft
