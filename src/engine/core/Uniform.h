// Maps a generator's raw draws onto ranges the way libstdc++ 12 does, written out here so the
// web build (libc++, whose distributions draw differently) gives the same numbers for the
// same seed: the same --seed plays the same game in both builds.
#pragma once
#include <cstdint>
#include <limits>

namespace engine {

class Uniform {
public:
    // An integer in [lo, hi], both included, as std::uniform_int_distribution<int64_t> gives it
    // from a 64-bit generator: Lemire's multiply-shift on the 128-bit product, redrawing while
    // the low half falls below 2^64 mod range. lo == hi still takes one draw, as the standard
    // library does; hi < lo gives lo without drawing.
    template <class Generator>
    static int64_t Int(Generator& g, int64_t lo, int64_t hi) {
        static_assert(Generator::min() == 0 && Generator::max() == std::numeric_limits<uint64_t>::max(),
                      "a generator of full 64-bit draws");
        if (hi < lo) return lo;
        const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
        uint64_t offset = 0;
        if (span == std::numeric_limits<uint64_t>::max()) {
            offset = static_cast<uint64_t>(g());
        } else {
            const uint64_t range = span + 1;
            uint64_t low = 0;
            offset = Multiply(static_cast<uint64_t>(g()), range, low);
            if (low < range) {
                const uint64_t threshold = (0 - range) % range;
                while (low < threshold) offset = Multiply(static_cast<uint64_t>(g()), range, low);
            }
        }
        return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
    }

    // A float in [a, b), as std::uniform_real_distribution<float> gives it: a + (b - a) * u with
    // u from Unit (one draw of a 32- or 64-bit generator).
    template <class Generator>
    static float Float(Generator& g, float a, float b) {
        static_assert(Generator::min() == 0, "a generator whose draws start at 0");
        float u = 0;
        if constexpr (Generator::max() == std::numeric_limits<uint32_t>::max()) {
            u = Unit32(static_cast<uint32_t>(g()));
        } else {
            static_assert(Generator::max() == std::numeric_limits<uint64_t>::max(),
                          "a generator of full 32- or 64-bit draws");
            u = Unit64(static_cast<uint64_t>(g()));
        }
        // Kept as separate steps so no compiler fuses them into one multiply-add.
        const float span = b - a;
        const float scaled = u * span;
        return scaled + a;
    }

    // float(draw) / 2^32 (or 2^64), rounded as a float division and kept below 1: what
    // std::generate_canonical<float, 24> makes of a single draw.
    static float Unit32(uint32_t draw);
    static float Unit64(uint64_t draw);
    // The 128-bit product a * b: returns the high half, `low` receives the low half. Written
    // with 32-bit halves so every compiler gives the same result without a 128-bit type.
    static uint64_t Multiply(uint64_t a, uint64_t b, uint64_t& low);
};

}  // namespace engine
