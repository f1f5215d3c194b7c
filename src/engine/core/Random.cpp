#include "engine/core/Random.h"

#include <random>

#include "engine/core/Uniform.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().seed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Not std::uniform_int_distribution: libc++ maps draws differently, and a seed must give
    // the same answers in the web build.
    return static_cast<int>(Uniform::Int(Gen(), lo, static_cast<int64_t>(hi) - 1));
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // 24 bits of the draw over an inclusive grid, so both ends can come up.
    uint64_t r = Gen()() >> 40;
    float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * t;
}

float Random::Value() {
    return Range(0.f, 1.f);
}

}  // namespace engine
