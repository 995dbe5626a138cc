#pragma once
// The engine's one random generator. Float ranges include both ends; integer ranges
// exclude the upper end.
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine::Random {
void InitState(uint64_t seed);
float value();                       // [0, 1]
float Range(float minInclusive, float maxInclusive);
int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
Vec3 insideUnitSphere();
Vec3 onUnitSphere();
Vec2 insideUnitCircle();
uint64_t NextBits();
}  // namespace engine::Random
