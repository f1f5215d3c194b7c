// Our mapping of raw draws onto ranges must give what libstdc++ 12's distributions give, so a
// seed keeps its games natively, and fixed numbers any standard library must reproduce.
#include "engine/core/Uniform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Replays fixed draws, to reach the rejection and rounding paths no seed finds quickly.
template <class T>
struct Scripted {
    using result_type = T;
    static constexpr T min() { return 0; }
    static constexpr T max() { return std::numeric_limits<T>::max(); }
    std::vector<T> draws;
    size_t next = 0;
    T operator()() { return draws.at(next++); }
};

TEST(UniformTest, FixedDrawsOfSeedSeven) {
    std::mt19937_64 g{7};
    const int64_t answers[] = {754384, 949300, 117414, 891912, 141271};
    for (int64_t expected : answers) EXPECT_EQ(Uniform::Int(g, 0, 999998), expected);
    std::mt19937_64 wide{7};
    const int64_t full[] = {1620030104, 2038608810, 252145248};
    for (int64_t expected : full) EXPECT_EQ(Uniform::Int(wide, 0, INT_MAX), expected);

    // The engine's generator: the first answer-order seed of a fresh data folder under --seed 7.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 999999), 754384);
    EXPECT_EQ(Random::Range(0, 999999), 949300);

    // The tweens' generator and the first angles of a shake of randomness 90.
    std::mt19937 tweens{0x5eedu};
    EXPECT_EQ(Uniform::Float(tweens, 0.f, 360.f), 104.739128f);
    EXPECT_EQ(Uniform::Float(tweens, -90.f, 90.f), 35.0689621f);
    EXPECT_EQ(Uniform::Float(tweens, -90.f, 90.f), 41.7415009f);
}

TEST(UniformTest, RejectsDrawsWhoseLowHalfFallsBelowTheThreshold) {
    // range 3: threshold 2^64 mod 3 = 1, so a draw of 0 (low half 0) is redrawn.
    Scripted<uint64_t> g{{0, 0, UINT64_MAX}};
    EXPECT_EQ(Uniform::Int(g, 10, 12), 12);
    EXPECT_EQ(g.next, 3u);
    // range 2^63 + 1: the threshold is 2^63 - 1, half of all draws are redrawn.
    Scripted<uint64_t> half{{2, 1ull << 62, UINT64_MAX}};
    EXPECT_EQ(Uniform::Int(half, -1, INT64_MAX), INT64_MAX);
    EXPECT_EQ(half.next, 3u);
    // lo == hi still spends a draw; hi < lo spends none.
    Scripted<uint64_t> one{{5, 6}};
    EXPECT_EQ(Uniform::Int(one, 4, 4), 4);
    EXPECT_EQ(one.next, 1u);
    EXPECT_EQ(Uniform::Int(one, 4, 3), 4);
    EXPECT_EQ(one.next, 1u);
    // The full 64-bit range is the draw itself.
    Scripted<uint64_t> all{{0, UINT64_MAX}};
    EXPECT_EQ(Uniform::Int(all, INT64_MIN, INT64_MAX), INT64_MIN);
    EXPECT_EQ(Uniform::Int(all, INT64_MIN, INT64_MAX), INT64_MAX);
}

TEST(UniformTest, UnitStaysBelowOne) {
    EXPECT_EQ(Uniform::Unit32(0), 0.f);
    EXPECT_EQ(Uniform::Unit32(1u << 31), 0.5f);
    const float belowOne = std::nextafter(1.f, 0.f);
    // Draws this close to 2^32 round up to 1 as floats.
    EXPECT_EQ(Uniform::Unit32(UINT32_MAX), belowOne);
    EXPECT_EQ(Uniform::Unit32(UINT32_MAX - 127), belowOne);
    EXPECT_EQ(Uniform::Unit64(UINT64_MAX), belowOne);
    EXPECT_EQ(Uniform::Unit64(1ull << 63), 0.5f);
    Scripted<uint32_t> top{{UINT32_MAX}};
    EXPECT_LT(Uniform::Float(top, 0.f, 1.f), 1.f);
}

TEST(UniformTest, MultiplyGivesBothHalvesOfTheProduct) {
    struct Case {
        uint64_t a, b, high, low;
    };
    const Case cases[] = {
        {0, UINT64_MAX, 0, 0},
        {UINT64_MAX, UINT64_MAX, UINT64_MAX - 1, 1},
        {1ull << 32, 1ull << 32, 1, 0},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001ull},
        {0x123456789ABCDEF0ull, 0x0FEDCBA987654321ull, 0x0121FA00AD77D742ull, 0x2236D88FE5618CF0ull},
    };
    for (const Case& c : cases) {
        uint64_t low = 0;
        EXPECT_EQ(Uniform::Multiply(c.a, c.b, low), c.high) << c.a << " * " << c.b;
        EXPECT_EQ(low, c.low) << c.a << " * " << c.b;
    }
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 U128;
    std::mt19937_64 g{99};
    for (int i = 0; i < 100000; ++i) {
        const uint64_t a = g(), b = g() >> (i % 64);
        const U128 p = static_cast<U128>(a) * b;
        uint64_t low = 0;
        ASSERT_EQ(Uniform::Multiply(a, b, low), static_cast<uint64_t>(p >> 64));
        ASSERT_EQ(low, static_cast<uint64_t>(p));
    }
#endif
}

// The comparison with the standard library only holds for libstdc++; libc++ (the web build)
// maps draws its own way, which is why Uniform exists.
#if defined(__GLIBCXX__)
constexpr bool kLibstdcxx = true;
#else
constexpr bool kLibstdcxx = false;
#endif

TEST(UniformTest, IntegersMatchLibstdcxx) {
    if (!kLibstdcxx) GTEST_SKIP() << "the standard library is not libstdc++";
    struct Range {
        int64_t lo, hi;
    };
    const Range ranges[] = {
        {0, 0},
        {0, 1},
        {0, 4},
        {-5, 5},
        {0, 999998},
        {INT_MIN, INT_MAX - 1},
        {0, INT_MAX},
        {INT64_MIN, INT64_MAX},
        {0, INT64_MAX},              // range 2^63: no rejection at all
        {-1, INT64_MAX},             // range 2^63 + 1: the most rejections
        {INT64_MIN, INT64_MAX - 1},  // range 2^64 - 1
        {INT64_MIN / 3, INT64_MAX / 3 * 2},
    };
    const uint64_t seeds[] = {0, 1, 7, 42, 0x5eed, 20240601, UINT64_MAX, 0x8000000000000000ull};
    for (uint64_t seed : seeds) {
        for (const Range& r : ranges) {
            std::mt19937_64 ours{seed}, theirs{seed};
            std::uniform_int_distribution<int64_t> d(r.lo, r.hi);
            for (int i = 0; i < 2000; ++i) {
                ASSERT_EQ(Uniform::Int(ours, r.lo, r.hi), d(theirs))
                    << "seed " << seed << " [" << r.lo << ", " << r.hi << "] draw " << i;
            }
            // Both spent the same number of draws.
            ASSERT_EQ(ours(), theirs()) << "seed " << seed << " [" << r.lo << ", " << r.hi << "]";
        }
    }
}

TEST(UniformTest, FloatsMatchLibstdcxx) {
    if (!kLibstdcxx) GTEST_SKIP() << "the standard library is not libstdc++";
    struct Range {
        float a, b;
    };
    const Range ranges[] = {
        {0.f, 1.f}, {0.f, 360.f}, {-90.f, 90.f}, {-180.f, 180.f}, {0.f, 0.f}, {-0.25f, 0.75f}, {1e-3f, 7e5f},
    };
    for (uint32_t seed : {0u, 1u, 7u, 0x5eedu, 123456789u, UINT32_MAX}) {
        for (const Range& r : ranges) {
            std::mt19937 ours{seed}, theirs{seed};
            std::mt19937_64 ours64{seed}, theirs64{seed};
            std::uniform_real_distribution<float> d(r.a, r.b);
            for (int i = 0; i < 2000; ++i) {
                ASSERT_EQ(Uniform::Float(ours, r.a, r.b), d(theirs)) << "seed " << seed << " draw " << i;
                ASSERT_EQ(Uniform::Float(ours64, r.a, r.b), d(theirs64)) << "seed " << seed << " draw " << i;
            }
        }
    }
    // Draws near the top of the range, where the float rounding and the clamp decide.
    for (uint32_t top = UINT32_MAX - 600; top != 0; ++top) {
        Scripted<uint32_t> ours{{top}}, theirs{{top}};
        std::uniform_real_distribution<float> d(-90.f, 90.f);
        ASSERT_EQ(Uniform::Float(ours, -90.f, 90.f), d(theirs)) << top;
    }
}

}  // namespace
}  // namespace engine
