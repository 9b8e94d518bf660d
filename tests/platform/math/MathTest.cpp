#include "platform/math/Math.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace gemshaft::math {
namespace {

constexpr Vector3 kRight(1, 0, 0);
constexpr Vector3 kUp(0, 1, 0);
constexpr Vector3 kForward(0, 0, 1);

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " z " << actual.z;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x << " z " << actual.z;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "x " << actual.x << " y " << actual.y;
}

// Steps with smoothTime 1 and dt 0.1 share omega = 2, x = 0.2 and
//   k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472.
// From 0 toward 10 at rest:
//   step 1: c = -10, t' = 10, tmp = (0 + 2 * -10) * 0.1 = -2, v = (0 + 2 * 2) * k = 3.275789,
//           out = 10 + (-10 - 2) * k = 0.1726341
//   step 2: c = -9.827366, tmp = (3.275789 - 19.654732) * 0.1 = -1.637894, v = (3.275789 + 3.275789) * k = 5.365396,
//           out = 10 + (-9.827366 - 1.637894) * k = 0.6105577
//   step 3: likewise out = 1.212049, v = 6.590963
TEST(SmoothDampTest, FollowsTheCriticallyDampedStepsWorkedOutByHand) {
  const float expectedOut[] = {0.1726341f, 0.6105577f, 1.212049f};
  const float expectedVelocity[] = {3.275789f, 5.365396f, 6.590963f};
  float current = 0;
  float velocity = 0;
  for (int step = 0; step < 3; ++step) {
    current = SmoothDamp(current, 10, velocity, 1, 0.1f);
    EXPECT_NEAR(current, expectedOut[step], 1e-5f) << "step " << step;
    EXPECT_NEAR(velocity, expectedVelocity[step], 1e-5f) << "step " << step;
  }
}

TEST(SmoothDampTest, IsSymmetricWhenApproachingFromAbove) {
  // Mirror of step 1 above: 10 - 0.1726341, velocity negated.
  float velocity = 0;
  EXPECT_NEAR(SmoothDamp(10, 0, velocity, 1, 0.1f), 9.827366f, 1e-5f);
  EXPECT_NEAR(velocity, -3.275789f, 1e-5f);
}

// From 0 toward 1 moving at 100: c = -1, t' = 1, tmp = (100 - 2) * 0.1 = 9.8, out = 1 + 8.8 * k = 8.2 > 1, so the
// step would pass the target: it lands on it and stops.
TEST(SmoothDampTest, LandsOnTheTargetInsteadOfOvershooting) {
  float velocity = 100;
  EXPECT_EQ(SmoothDamp(0, 1, velocity, 1, 0.1f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);

  Vector3 velocity3(0, 0, -100);
  ExpectNear(SmoothDamp(Vector3(0, 0, 0), Vector3(0, 0, -1), velocity3, 1, 0.1f), Vector3(0, 0, -1), 0);
  ExpectNear(velocity3, Vector3(0), 0);
}

// maxSpeed 2 with smoothTime 1 limits c to -2: t' = 2, tmp = (0 - 4) * 0.1 = -0.4, v = 0.8 * k = 0.6551577,
// out = 2 + (-2.4) * k = 0.03452681 (unlimited, the same step reaches 0.1726341).
TEST(SmoothDampTest, MaxSpeedLimitsHowFarTheTargetIsSeen) {
  float velocity = 0;
  EXPECT_NEAR(SmoothDamp(0, 10, velocity, 1, 0.1f, 2), 0.03452681f, 1e-6f);
  EXPECT_NEAR(velocity, 0.6551577f, 1e-6f);

  // The vector form limits the length of c, not each component: toward (6, 8, 0), at distance 10, the step is the
  // scalar one along the unit direction (0.6, 0.8, 0).
  Vector3 velocity3(0);
  ExpectNear(SmoothDamp(Vector3(0), Vector3(6, 8, 0), velocity3, 1, 0.1f, 2), Vector3(0.6f, 0.8f, 0) * 0.03452681f,
             1e-6f);
  ExpectNear(velocity3, Vector3(0.6f, 0.8f, 0) * 0.6551577f, 1e-6f);
}

TEST(SmoothDampTest, SettlesOnTheTargetWithoutPassingIt) {
  struct Case {
    float smoothTime;
    float dt;
  };
  for (const Case c : {Case{0.3f, 1 / 60.0f}, Case{1, 1 / 3.0f}, Case{0, 1 / 60.0f}, Case{0.05f, 0.02f}}) {
    float current = -4;
    float velocity = 0;
    Vector3 current3(-4, 0, 0);
    Vector3 velocity3(0);
    for (int frame = 0; frame < 600; ++frame) {
      current = SmoothDamp(current, 3, velocity, c.smoothTime, c.dt);
      current3 = SmoothDamp(current3, Vector3(3, 0, 0), velocity3, c.smoothTime, c.dt);
      ASSERT_LE(current, 3.0f) << "smoothTime " << c.smoothTime << " frame " << frame;
      ASSERT_LE(current3.x, 3.0f) << "smoothTime " << c.smoothTime << " frame " << frame;
    }
    EXPECT_NEAR(current, 3, 1e-4f) << "smoothTime " << c.smoothTime;
    EXPECT_NEAR(current3.x, current, 1e-4f) << "smoothTime " << c.smoothTime;
  }
}

TEST(EulerTest, AppliesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},   // turning right about up
      {{90, 0, 0}, kForward, -kUp},     // pitching down
      {{0, 0, 90}, kRight, kUp},        // rolling left
      {{90, 90, 0}, kForward, -kUp},    // X before Y: pitched down stays down
      {{90, 0, 90}, kRight, kForward},  // Z before X
      {{0, 90, 90}, kRight, kUp},       // Z before Y
      {{90, 90, 0}, kUp, kRight},       // X then Y carries up over to the right
      {{-90, 0, 0}, kForward, kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    ExpectNear(Euler(c.euler) * c.input, c.expected);
  }
}

TEST(EulerTest, ReadsBackWhatWasSetWrappedIntoOneTurn) {
  struct Case {
    Vector3 set;
    Vector3 read;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{-90, 0, 0}, {270, 0, 0}},           {{10, 370, -30}, {10, 10, 330}},
      {{30, 45, 60}, {30, 45, 60}}, {{-45, -120, 200}, {315, 240, 200}},  {{0, 180, 0}, {0, 180, 0}},
      {{89, 10, 20}, {89, 10, 20}}, {{-89.5f, 300, 5}, {270.5f, 300, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set.x << " " << c.set.y << " " << c.set.z);
    ExpectNear(EulerAngles(Euler(c.set)), c.read, 2e-3f);
  }
  // x beyond +-90 reads back as the equivalent rotation with x inside it.
  ExpectNear(EulerAngles(Euler(Vector3(180, 0, 0))), Vector3(0, 180, 180), 2e-3f);
}

// Any rotation read as Euler angles and set again must be the same rotation, including straight up and down where
// only y - z (or y + z) is defined.
TEST(EulerTest, ReadingAndSettingAgainKeepsTheRotation) {
  const float pitches[] = {-90, -89.999f, -60, 0, 45, 89.99f, 90, 135, 270};
  const float others[] = {-170, -30, 0, 25, 90, 200};
  for (const float x : pitches) {
    for (const float y : others) {
      for (const float z : others) {
        const Quaternion q = Euler(Vector3(x, y, z));
        const Vector3 read = EulerAngles(q);
        SCOPED_TRACE(testing::Message() << "set " << x << " " << y << " " << z << " read " << read.x << " " << read.y
                                        << " " << read.z);
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(read[i], 0.0f);
          EXPECT_LT(read[i], 360.0f);
        }
        EXPECT_LT(Angle(Euler(read), q), 0.05f);
      }
    }
  }
}

TEST(EulerTest, StraightUpOrDownReadsExactPitchAndNoRoll) {
  const Vector3 down = EulerAngles(Euler(Vector3(90, 30, 40)));
  EXPECT_NEAR(down.x, 90, 1e-3f);
  EXPECT_NEAR(down.y, 350, 1e-2f);  // y - z
  EXPECT_EQ(down.z, 0);
  const Vector3 up = EulerAngles(Euler(Vector3(-90, 30, 40)));
  EXPECT_NEAR(up.x, 270, 1e-3f);
  EXPECT_NEAR(up.y, 70, 1e-2f);  // y + z
  EXPECT_EQ(up.z, 0);
}

TEST(AngleAxisTest, TakesAnyLengthOfAxis) {
  ExpectNear(AngleAxis(90, Vector3(0, 5, 0)) * kForward, kRight);
  ExpectNear(AngleAxis(-90, Vector3(0.001f, 0, 0)) * kForward, kUp);
  EXPECT_EQ(Angle(AngleAxis(30, Vector3(0)), Identity()), 0);
}

TEST(LookRotationTest, PutsForwardOnZAndUpInTheYZPlane) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {
      {kForward, kUp},
      {kRight, kUp},
      {-kForward, kUp},
      {Vector3(1, 2, 3), kUp},
      {Vector3(3, -1, 0), kUp},
      {kForward, kRight},
      {Vector3(0, 1, 1), Vector3(0.2f, 1, -3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
    const Quaternion q = LookRotation(c.forward, c.up);
    const Vector3 z = glm::normalize(c.forward);
    const Vector3 x = glm::normalize(glm::cross(c.up, c.forward));
    ExpectNear(q * kForward, z);
    ExpectNear(q * kRight, x);
    ExpectNear(q * kUp, glm::cross(z, x));
  }
}

TEST(LookRotationTest, DegenerateDirectionsStillGiveARotation) {
  EXPECT_EQ(Angle(LookRotation(Vector3(0)), Identity()), 0);
  // Looking along up: roll is undefined, but forward must still be honoured, with no NaN.
  for (const Vector3 forward : {kUp, -kUp, Vector3(0, 7, 0)}) {
    const Quaternion q = LookRotation(forward, kUp);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    ExpectNear(q * kForward, glm::normalize(forward));
  }
  ExpectNear(LookRotation(kForward, kForward) * kForward, kForward);
  ExpectNear(LookRotation(-kForward, kForward) * kForward, -kForward);
}

TEST(QuaternionAngleTest, MeasuresTheTurnBetweenRotations) {
  EXPECT_NEAR(Angle(Identity(), Euler(Vector3(0, 90, 0))), 90, 1e-3f);
  EXPECT_NEAR(Angle(Euler(Vector3(0, 10, 0)), Euler(Vector3(0, 350, 0))), 20, 1e-3f);
  // q and -q are the same rotation.
  const Quaternion q = Euler(Vector3(20, 30, 40));
  EXPECT_EQ(Angle(q, -q), 0);
  EXPECT_EQ(Angle(q, q), 0);
}

TEST(RotateTowardsTest, TurnsByAtMostTheStepAndLandsExactlyOnTheTarget) {
  const Quaternion target = Euler(Vector3(0, 95, 0));
  Quaternion q = Identity();
  for (int step = 1; step <= 9; ++step) {
    q = RotateTowards(q, target, 10);
    EXPECT_NEAR(Angle(q, target), 95 - 10 * step, 1e-2f) << "step " << step;
  }
  q = RotateTowards(q, target, 10);
  EXPECT_EQ(q, target);
  EXPECT_EQ(RotateTowards(target, target, 10), target);
  // The turn goes the short way round, even when the target is given as the negated quaternion.
  ExpectNear(RotateTowards(Identity(), -Euler(Vector3(0, 90, 0)), 45) * kForward, glm::normalize(Vector3(1, 0, 1)));
}

TEST(SlerpTest, ClampsAndTakesTheShortWay) {
  const Quaternion a = Euler(Vector3(0, 10, 0));
  const Quaternion b = Euler(Vector3(0, 70, 0));
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Euler(Vector3(0, 40, 0))), 0, 1e-2f);
  EXPECT_NEAR(Angle(Slerp(a, b, -1), a), 0, 1e-2f);
  EXPECT_NEAR(Angle(Slerp(a, b, 2), b), 0, 1e-2f);
  EXPECT_NEAR(Angle(Slerp(a, -b, 0.5f), Euler(Vector3(0, 40, 0))), 0, 1e-2f);
}

TEST(VectorAngleTest, SignFollowsTheAxis) {
  struct Case {
    Vector3 a;
    Vector3 b;
    Vector3 axis;
    float signedAngle;
  };
  const Case cases[] = {
      {kRight, kForward, kUp, -90},     {kForward, kRight, kUp, 90},
      {kForward, kRight, -kUp, -90},    {Vector3(2, 0, 0), Vector3(1, 0, 1), kUp, -45},
      {kRight, kRight * 3.0f, kUp, 0},  {kRight, -kRight, kUp, 180},  // cross is zero: sign(0) = +1
      {Vector3(0), kRight, kUp, 0},                                   // no direction, no angle
      {kForward, kRight, kForward, 90},                               // axis perpendicular to the cross: +1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected " << c.signedAngle);
    EXPECT_NEAR(SignedAngle(c.a, c.b, c.axis), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Angle(c.a, c.b), std::abs(c.signedAngle), 1e-3f);
  }
}

TEST(DegreesTest, WrapIntoOneTurnAndTakeTheShortDifference) {
  struct Wrap {
    float degrees;
    float wrapped;
  };
  for (const Wrap w : {Wrap{-90, 270}, Wrap{360, 0}, Wrap{720.5f, 0.5f}, Wrap{-720, 0}, Wrap{359.5f, 359.5f},
                       Wrap{-1e-6f, 0}, Wrap{-0.0f, 0}}) {
    const float wrapped = WrapDegrees(w.degrees);
    EXPECT_FLOAT_EQ(wrapped, w.wrapped) << w.degrees;
    EXPECT_FALSE(std::signbit(wrapped)) << w.degrees;
    EXPECT_LT(wrapped, 360.0f) << w.degrees;
  }
  struct Delta {
    float from;
    float to;
    float delta;
  };
  for (const Delta d : {Delta{350, 10, 20}, Delta{10, 350, -20}, Delta{0, 180, 180}, Delta{0, -180, 180},
                        Delta{0, 540, 180}, Delta{90, -90, 180}, Delta{-30, 30, 60}, Delta{720, 10, 10}}) {
    EXPECT_FLOAT_EQ(DeltaAngle(d.from, d.to), d.delta) << d.from << " -> " << d.to;
  }
}

TEST(InterpolationTest, LerpClampsAndMoveTowardsStopsOnTheTarget) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 3), 4);
  ExpectNear(Lerp(Vector3(0), Vector3(4, 0, -8), 0.5f), Vector3(2, 0, -4));
  ExpectNear(Lerp(Vector3(0), Vector3(4, 0, -8), 7), Vector3(4, 0, -8));
  EXPECT_EQ(Clamp01(-0.5f), 0);
  EXPECT_EQ(Clamp01(1.5f), 1);

  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3), -3);
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3), 10);
  ExpectNear(MoveTowards(Vector3(0), Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0));
  EXPECT_EQ(MoveTowards(Vector3(0), Vector3(3, 4, 0), 5), Vector3(3, 4, 0));
  EXPECT_EQ(MoveTowards(Vector3(1), Vector3(1), 0), Vector3(1));
}

}  // namespace
}  // namespace gemshaft::math
