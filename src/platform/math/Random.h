// The game's seedable random source: one per runtime, so a seed and a script replay the same game.
// Integer draws exclude the upper bound; real draws include both ends.
#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace gemshaft {

class Random {
 public:
  explicit Random(uint64_t seed = 1);

  void Seed(uint64_t seed);
  int Range(int minInclusive, int maxExclusive);  // min == max returns min; min > max draws from (max, min]
  float Range(float minInclusive, float maxInclusive);
  float Value();               // [0, 1]
  Vector2 InsideUnitCircle();  // may lie on the circle
  uint32_t NextU32();

 private:
  uint64_t Next();  // xoroshiro128++

  uint64_t state_[2];
};

}  // namespace gemshaft
