/*
 * Pins the seeded generator to exact numbers, because a stored seed must keep giving the same
 * order of answers. Fixed tables check ranged draws, raw draws and the sample made from a raw
 * draw; a loop checks the bounds, and fixed permutations check the shuffle. A generator's state
 * moves on as it is used, so tests that compare sequences start a new one from the seed.
 */
#include "game/round/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

// Expected values come from subtractive_random_golden.py, an independent reimplementation.
struct Golden {
    int32_t seed;
    std::array<int32_t, 10> values;  // first ten Next(0, 1000000)
};

// The sign of a seed does not matter, so -1 repeats the row of 1. Seed 0 and the largest seed
// share one sequence too.
const Golden kGolden[] = {
    {0, {726243, 817325, 768022, 558161, 206033, 558884, 906027, 442177, 977549, 273704}},
    {1, {248668, 110743, 467010, 771604, 657518, 432782, 354083, 943862, 101266, 642455}},
    {42, {668106, 140907, 125518, 522764, 168434, 262592, 724408, 512922, 173651, 761250}},
    {999998, {995581, 848078, 360524, 61860, 42827, 617771, 707502, 841623, 430530, 633844}},
    // The smallest seed has no absolute value; it is seeded as the largest one.
    {std::numeric_limits<int32_t>::min(),
     {726243, 817325, 768022, 558161, 206033, 558884, 906027, 442177, 977549, 273704}},
    {std::numeric_limits<int32_t>::max(),
     {726243, 817325, 768022, 558161, 206033, 558884, 906027, 442177, 977549, 273704}},
    {-1, {248668, 110743, 467010, 771604, 657518, 432782, 354083, 943862, 101266, 642455}},
};

TEST(SubtractiveRandomTest, MatchesGoldenValues) {
    for (const Golden& g : kGolden) {
        SubtractiveRandom rng(g.seed);
        for (size_t i = 0; i < g.values.size(); ++i)
            EXPECT_EQ(rng.Next(0, 1000000), g.values[i]) << "seed " << g.seed << " draw " << i;
    }
}

TEST(SubtractiveRandomTest, RawDrawsAndSamples) {
    SubtractiveRandom raw(7);
    const int32_t expected[] = {822959691, 1871007331, 1419354884, 112231158, 786909589};
    for (int32_t e : expected) EXPECT_EQ(raw.Next(), e);

    // A new generator, so that Sample() works on the first draw of seed 7: 822959691 / 2147483647
    // is about 0.383.
    SubtractiveRandom sampled(7);
    EXPECT_DOUBLE_EQ(sampled.Sample(), 822959691 * (1.0 / 2147483647));
}

// The lower bound can be drawn and the upper cannot: Next(-5, 5) gives -5 to 4, and a sample stays
// below 1.
TEST(SubtractiveRandomTest, RangesStayInsideBounds) {
    SubtractiveRandom rng(123);
    for (int i = 0; i < 10000; ++i) {
        const int32_t v = rng.Next(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, 5);
        const double s = rng.Sample();
        ASSERT_GE(s, 0.0);
        ASSERT_LT(s, 1.0);
    }
    // With the bounds equal or reversed the first argument comes back.
    EXPECT_EQ(rng.Next(3, 3), 3);
    EXPECT_EQ(rng.Next(3, 1), 3);
}

TEST(SubtractiveRandomTest, ShuffleIsReproducibleFromTheSeed) {
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SubtractiveRandom(12345).Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{0, 1, 8, 6, 2, 9, 3, 5, 4, 7}));

    std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SubtractiveRandom(0).Shuffle(again);
    EXPECT_EQ(again, (std::vector<int>{7, 8, 1, 6, 5, 0, 9, 2, 3, 4}));

    // Same seed, same order, duplicates kept.
    std::vector<std::u16string> a{u"الف", u"ب", u"ب", u"پ"};
    std::vector<std::u16string> b = a;
    // Two generators from one seed; a single one would go on with later draws for b and could
    // order it differently.
    SubtractiveRandom(999).Shuffle(a);
    SubtractiveRandom(999).Shuffle(b);
    EXPECT_EQ(a, b);

    std::vector<int> empty;
    SubtractiveRandom(1).Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace game
