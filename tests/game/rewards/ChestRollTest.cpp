// The chest roll: coins in the inclusive range (none when 0), one drop per power-up type drawn,
// in the order each type was first drawn, amounts adding up to the draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/rewards/ChestPopupController.h"

namespace game {
namespace {

using C = CurrencyType;

// Checks the chest roll by seeding the global random generator and examining the drops it returns.
// A table of chests is rolled with 200 seeds each against rules that hold for any outcome, and
// separate tests cover the drop order, the ends of the coin range, the weight of repeated types
// and an empty pool. Seeding makes each result repeatable, but it ties the order test to the
// sequence in which the roll uses the generator: coins first, then one index per draw.
ChestData Chest(int minCoins, int maxCoins, int draws, std::vector<CurrencyType> pool) {
    ChestData chest;
    chest.chestName = "test";
    chest.minCoins = minCoins;
    chest.maxCoins = maxCoins;
    chest.powerUpDropCount = draws;
    chest.possiblePowerUps = std::move(pool);
    return chest;
}

struct RollCase {
    const char* name;
    ChestData chest;
    // Coins expected when fixed (-1: anything in the range; 0: no coin drop).
    int fixedCoins;
    // Power-up drops expected when they are certain (empty: checked by the sums only).
    std::vector<RewardDrop> fixedPowerUps;
};

class ChestRollTable : public ::testing::TestWithParam<RollCase> {};

TEST_P(ChestRollTable, EveryRollKeepsTheChestsRules) {
    const RollCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<RewardDrop> drops = ChestPopupController::RollRewards(c.chest);
        // Index of the first power-up drop: 1 behind a coin drop, otherwise 0.
        size_t first = 0;
        if (!drops.empty() && drops[0].Type == C::Coin) {
            first = 1;
            // A drawn 0 gives no coin drop at all, so a drop that exists holds at least 1. For the
            // range 0 to 3 that leaves 1 to 3.
            EXPECT_GE(drops[0].Amount, std::max(1, c.chest.minCoins)) << c.name;
            EXPECT_LE(drops[0].Amount, c.chest.maxCoins) << c.name;
            if (c.fixedCoins >= 0) {
                EXPECT_EQ(drops[0].Amount, c.fixedCoins) << c.name;
            }
        } else {
            // A missing coin drop is accepted only where 0 can be drawn; a chest of 100 to 150
            // must always have one.
            EXPECT_TRUE(c.fixedCoins == 0 || c.chest.minCoins <= 0) << c.name << ": no coin drop";
        }
        int draws = 0;
        std::set<C> seen;
        for (size_t i = first; i < drops.size(); ++i) {
            EXPECT_NE(drops[i].Type, C::Coin) << c.name;
            // The insert reports false for a type already seen, so repeated draws must be merged
            // into one drop.
            EXPECT_TRUE(seen.insert(drops[i].Type).second) << c.name << ": a type twice";
            EXPECT_GE(drops[i].Amount, 1) << c.name;
            draws += drops[i].Amount;
        }
        // Holds only if the pool has something to draw from, so a table row with draws needs a
        // non-empty pool.
        EXPECT_EQ(draws, c.chest.powerUpDropCount) << c.name;
        if (!c.fixedPowerUps.empty()) {
            // Stops before the loop below could index past the drops.
            ASSERT_EQ(drops.size() - first, c.fixedPowerUps.size()) << c.name;
            for (size_t i = 0; i < c.fixedPowerUps.size(); ++i) {
                EXPECT_EQ(drops[first + i].Type, c.fixedPowerUps[i].Type) << c.name;
                EXPECT_EQ(drops[first + i].Amount, c.fixedPowerUps[i].Amount) << c.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, ChestRollTable,
    ::testing::Values(
        RollCase{"fixed 120", Chest(120, 120, 0, {}), 120, {}},
        RollCase{"zero coins", Chest(0, 0, 2, {C::Skip}), 0, {{C::Skip, 2}}},
        RollCase{"zero draws", Chest(100, 150, 0, {C::HintWord, C::Skip}), -1, {}},
        RollCase{"one-type pool", Chest(10, 20, 3, {C::HintKeyboard}), -1, {{C::HintKeyboard, 3}}},
        RollCase{"defaults", Chest(100, 150, 2, {C::HintWord, C::HintKeyboard, C::Skip}), -1, {}},
        RollCase{"a range from 0", Chest(0, 3, 4, {C::HintWord, C::Skip}), -1, {}}),
    [](const auto& info) {
        // Test names may not hold spaces or punctuation, so "one-type pool" becomes
        // "one_type_pool". Names must still differ after this change.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ChestRoll, ZeroDrawsAndNoCoinsRollNothing) {
    engine::Random::InitState(7);
    EXPECT_TRUE(ChestPopupController::RollRewards(Chest(0, 0, 0, {C::Skip})).empty());
}

TEST(ChestRoll, CoinsComeFirstAndPowerUpsInTheOrderOfTheirFirstDraw) {
    const std::vector<C> pool{C::HintWord, C::HintKeyboard, C::Skip};
    std::set<std::vector<C>> orders;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // The same generator, drawn as the roll draws: the coins, then one index per draw.
        engine::Random::InitState(seed);
        // The value is thrown away; the call only moves the generator past the coin draw. The
        // upper bound is exclusive, hence 61 for a maximum of 60.
        engine::Random::Range(50, 61);
        std::vector<C> firstDrawn;
        for (int i = 0; i < 6; ++i) {
            const C type = pool[static_cast<size_t>(engine::Random::Range(0, 3))];
            if (std::find(firstDrawn.begin(), firstDrawn.end(), type) == firstDrawn.end())
                firstDrawn.push_back(type);
        }
        // Back to the same start, so the roll sees the numbers just used for the prediction.
        engine::Random::InitState(seed);
        const auto drops = ChestPopupController::RollRewards(Chest(50, 60, 6, pool));
        // The extra one is the coin drop, which is certain with a minimum of 50.
        ASSERT_EQ(drops.size(), firstDrawn.size() + 1);
        EXPECT_EQ(drops[0].Type, C::Coin);
        std::vector<C> order;
        for (size_t i = 1; i < drops.size(); ++i) order.push_back(drops[i].Type);
        EXPECT_EQ(order, firstDrawn) << "seed " << seed;
        orders.insert(order);
    }
    // Not one fixed order by type: the draw decides it.
    EXPECT_GT(orders.size(), 3u);
}

TEST(ChestRoll, BothEndsOfTheCoinRangeAreDrawn) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random::InitState(seed);
        // With a minimum of 1 there is always a coin drop, so taking the first element is valid.
        seen.insert(ChestPopupController::RollRewards(Chest(1, 4, 0, {}))[0].Amount);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST(ChestRoll, AListedTwiceTypeIsDrawnAboutTwiceAsOften) {
    int hint = 0, skip = 0;
    // Seeded once, outside the loop: seeding inside would repeat the same roll 3000 times.
    engine::Random::InitState(99);
    for (int i = 0; i < 3000; ++i)
        for (const auto& d :
             ChestPopupController::RollRewards(Chest(0, 0, 1, {C::HintWord, C::HintWord, C::Skip})))
            (d.Type == C::HintWord ? hint : skip) += d.Amount;
    // About 2000 hints to 1000 skips are expected; the tolerance accepts ratios from 1.75 to 2.25.
    EXPECT_NEAR(static_cast<double>(hint) / skip, 2.0, 0.25);
}

TEST(ChestRoll, AnEmptyPoolWithDrawsGivesNoPowerUps) {
    engine::Random::InitState(3);
    // The three draws have nothing to pick from and are dropped without a substitute, while the
    // fixed 5 coins still come.
    const auto drops = ChestPopupController::RollRewards(Chest(5, 5, 3, {}));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Type, C::Coin);
}

}  // namespace
}  // namespace game
