/*
 * Draws its numbers from one shared generator, so a result depends on the seed and on how many
 * draws came before it. The generator starts from a fixed seed, so a program that makes the same
 * calls in the same order gets the same numbers until InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine::Random {
namespace {
// xoshiro256** seeded by splitmix64: small, fast and the same everywhere.
struct Generator {
    uint64_t s[4];
    void Seed(uint64_t seed) {
        // The mixing is one-to-one and each word starts from a different value, so at most one
        // word is zero; an all-zero state would stay zero forever.
        for (auto& v : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& gen() {
    static Generator g = [] { Generator x; x.Seed(12345); return x; }();
    return g;
}
}  // namespace

void InitState(uint64_t seed) { gen().Seed(seed); }
uint64_t NextBits() { return gen().Next(); }

float value() {
    // 24 random bits over 2^24 - 1 so that 1.0 can come up.
    return static_cast<float>(gen().Next() >> 40) / 16777215.0f;
}

float Range(float a, float b) { return a + (b - a) * value(); }

int Range(int a, int b) {
    if (b <= a) return a;
    // Subtracting in 64 bits avoids int overflow for wide ranges. Range(-2, 3) has span 5 and
    // gives -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(gen().Next() % span));
}

Vec3 onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z spreads the directions
    // evenly.
    float z = Range(-1.0f, 1.0f);
    float t = Range(0.0f, 2.0f * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

// Volume grows with the cube of the radius; without the cube root, points would crowd the center.
Vec3 insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec2 insideUnitCircle() {
    float t = Range(0.0f, 2.0f * math::kPi);
    // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    float r = std::sqrt(value());
    return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace engine::Random
