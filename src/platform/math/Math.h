// Vector, rotation and smoothing math of the runtime, on GLM.
// Conventions: +X right, +Y up, +Z forward; angles in degrees; Euler (x, y, z) means rotate z about Z, then x
// about X, then y about Y (q = qY * qX * qZ); Euler angles read back wrap each component into [0, 360).
#pragma once

#include <cstring>
#include <limits>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gemshaft {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace math {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

Quaternion Identity();
Quaternion Euler(Vector3 degrees);                  // q = qY * qX * qZ
Vector3 EulerAngles(Quaternion q);                  // inverse of Euler, each component in [0, 360)
Quaternion AngleAxis(float degrees, Vector3 axis);  // axis need not be normalised
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));  // zero forward gives identity
float Angle(Quaternion a, Quaternion b);                                  // degrees, 0 when nearly equal
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1], shortest way
float Angle(Vector3 a, Vector3 b);                      // degrees between two directions
float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);  // sign from dot(axis, cross(a, b)), sign(0) = +1
float WrapDegrees(float degrees);                       // into [0, 360)
float DeltaAngle(float from, float to);                 // shortest signed difference, in (-180, 180]

// Critically damped smoothing toward a target. `velocity` is the caller's state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = kInfinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt,
                   float maxSpeed = kInfinity);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float Clamp01(float v);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);

// True when a and b are the same bits, for results kept while their inputs stay the same: == takes -0 for 0,
// which a later step can tell apart, and never matches a NaN. For the math types, which have no padding.
template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace math
}  // namespace gemshaft
