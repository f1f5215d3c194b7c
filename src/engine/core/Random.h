// The engine's global random generator, seedable for tests and scripts.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // An integer in [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi);
    // A float in [lo, hi], both ends included.
    static float Range(float lo, float hi);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
