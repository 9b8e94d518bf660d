#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace gemshaft::math {

namespace {

constexpr Vector3 kRight(1, 0, 0);
constexpr Vector3 kUp(0, 1, 0);
constexpr Vector3 kForward(0, 0, 1);

// The shortest turn taking +Z onto the unit vector `direction`.
Quaternion FromForward(Vector3 direction) {
  const Vector3 axis = glm::cross(kForward, direction);
  const float sine = glm::length(axis);
  if (sine < 1e-6f) return direction.z > 0 ? Quaternion(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), kUp);
  return glm::angleAxis(std::atan2(sine, direction.z), axis / sine);
}

}  // namespace

Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(Vector3 degrees) {
  const Quaternion qx = glm::angleAxis(glm::radians(degrees.x), kRight);
  const Quaternion qy = glm::angleAxis(glm::radians(degrees.y), kUp);
  const Quaternion qz = glm::angleAxis(glm::radians(degrees.z), kForward);
  return qy * qx * qz;
}

Vector3 EulerAngles(Quaternion q) {
  // Worked in double from the rotation matrix of q = qY * qX * qZ, whose entries are
  //   m12 = -sin x, (m02, m22) = cos x * (sin y, cos y), (m10, m11) = cos x * (sin z, cos z).
  // Reading cos x from the (m10, m11) pair instead of from asin keeps x accurate near the poles.
  const glm::dquat d = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
  const double m00 = 1 - 2 * (d.y * d.y + d.z * d.z);
  const double m01 = 2 * (d.x * d.y - d.w * d.z);
  const double m02 = 2 * (d.x * d.z + d.w * d.y);
  const double m10 = 2 * (d.x * d.y + d.w * d.z);
  const double m11 = 1 - 2 * (d.x * d.x + d.z * d.z);
  const double m12 = 2 * (d.y * d.z - d.w * d.x);
  const double m22 = 1 - 2 * (d.x * d.x + d.y * d.y);

  const double cosX = std::hypot(m10, m11);
  double x = std::atan2(-m12, cosX);
  double y;
  double z;
  // At x = +-90 only y -+ z is defined; put all of it in y and read z as 0. Below this cos x the float input's
  // own noise would decide y and z.
  constexpr double kGimbal = 1e-5;
  if (cosX > kGimbal) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Row 0 reduces to (cos(y - z), sin(y - z)) at x = +90 and to (cos(y + z), -sin(y + z)) at x = -90.
    x = m12 < 0 ? glm::half_pi<double>() : -glm::half_pi<double>();
    y = m12 < 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    z = 0;
  }
  return Vector3(WrapDegrees(static_cast<float>(glm::degrees(x))), WrapDegrees(static_cast<float>(glm::degrees(y))),
                 WrapDegrees(static_cast<float>(glm::degrees(z))));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const float length = glm::length(axis);
  if (length == 0) return Identity();
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return Identity();
  const Vector3 z = forward / length;
  const Vector3 side = glm::cross(up, z);
  const float sideLength = glm::length(side);
  // Looking along `up` leaves the roll undefined; still face `forward` (by the shortest turn from +Z) rather than
  // return a rotation made of NaNs.
  if (sideLength < 1e-6f) return FromForward(z);
  const Vector3 x = side / sideLength;
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(Quaternion a, Quaternion b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  if (d > 1 - 1e-6f) return 0;
  return glm::degrees(2 * std::acos(d));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  // glm::slerp takes the shorter arc; near-equal inputs fall back to a linear mix, hence the normalise.
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(Vector3 a, Vector3 b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
  const float sign = glm::dot(axis, glm::cross(a, b)) < 0 ? -1.0f : 1.0f;
  return Angle(a, b) * sign;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360;
  // A tiny negative input lands on 360 after rounding; -0 would print as "-0".
  if (wrapped >= 360 || wrapped == 0) wrapped = 0;
  return wrapped;
}

float DeltaAngle(float from, float to) {
  const float delta = WrapDegrees(to - from);
  return delta > 180 ? delta - 360 : delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  const float st = std::max(0.0001f, smoothTime);
  const float omega = 2 / st;
  const float x = omega * dt;
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * st;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float reachable = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  float out = reachable + (change + temp) * k;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt, float maxSpeed) {
  const float st = std::max(0.0001f, smoothTime);
  const float omega = 2 / st;
  const float x = omega * dt;
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * st;
  Vector3 change = current - target;
  const float changeLength = glm::length(change);
  if (changeLength > maxChange) change *= maxChange / changeLength;
  const Vector3 reachable = current - change;
  const Vector3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  Vector3 out = reachable + (change + temp) * k;
  if (glm::dot(target - current, out - target) > 0) {
    out = target;
    velocity = Vector3(0);
  }
  return out;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0) return target;
  return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace gemshaft::math
