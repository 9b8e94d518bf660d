#include "platform/math/Random.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace gemshaft {

namespace {

// Spreads a seed over the whole state, so nearby seeds give unrelated sequences and no seed gives the all-zero
// state the generator cannot leave.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  state_[0] = SplitMix64(seed);
  state_[1] = SplitMix64(seed);
}

uint64_t Random::Next() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = std::rotl(s0 + s1, 17) + s0;
  s1 ^= s0;
  state_[0] = std::rotl(s0, 49) ^ s1 ^ (s1 << 21);
  state_[1] = std::rotl(s1, 28);
  return result;
}

uint32_t Random::NextU32() {
  return static_cast<uint32_t>(Next() >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  const int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
  const uint32_t count = static_cast<uint32_t>(span < 0 ? -span : span);
  // Lemire's multiply-and-reject: unbiased, and a division only in the rare rejection case.
  uint64_t product = static_cast<uint64_t>(NextU32()) * count;
  if (static_cast<uint32_t>(product) < count) {
    const uint32_t threshold = (0u - count) % count;
    while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextU32()) * count;
  }
  const int64_t offset = static_cast<int64_t>(product >> 32);
  return static_cast<int>(minInclusive + (span < 0 ? -offset : offset));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  // The weighted form hits both ends exactly and does not overflow for ends of opposite sign; the clamp catches
  // the last-bit rounding that can still step outside.
  const float value = minInclusive * (1 - t) + maxInclusive * t;
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// 24 bits are as many as a float's mantissa holds; dividing by 2^24 - 1 rather than 2^24 lets 1 come out too.
float Random::Value() {
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

Vector2 Random::InsideUnitCircle() {
  // The square root of the radius makes the points uniform over the disc's area rather than crowded at its centre.
  const float radius = std::sqrt(Value());
  const float angle = Value() * glm::two_pi<float>();
  return Vector2(std::cos(angle), std::sin(angle)) * radius;
}

}  // namespace gemshaft
