// The wheel's weighted draw over many seeded draws, its edges, and the prize table's reader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/rewards/LuckySpinDatabase.h"
#include "game/rewards/LuckySpinManager.h"

namespace game {
namespace {

// Prizes that differ only in title and weight. Entry i takes weights[i], so an index returned by a
// draw can be compared directly with the case's list.
std::vector<LuckySpinEntry> Weights(std::vector<float> weights) {
    std::vector<LuckySpinEntry> out;
    for (size_t i = 0; i < weights.size(); ++i) {
        LuckySpinEntry e;
        e.title = "p" + std::to_string(i);
        e.amount = 1;
        e.weight = weights[i];
        out.push_back(e);
    }
    return out;
}

struct DrawCase {
    const char* name;
    std::vector<float> weights;
};

// Weights need not add up to 1 or 100: each share is the weight over the case's own total. For 1 1
// 2 the total is 4, so the expected shares are 0.25, 0.25 and 0.5; for 300 0 100 600 the last
// prize expects 0.6.
TEST(LuckySpinDraw, FrequenciesFollowTheWeightsWhateverTheySumTo) {
    const DrawCase cases[] = {
        {"1 1 2", {1, 1, 2}},
        {"tenths", {0.1f, 0.3f, 0.6f}},
        {"large, with a zero", {300, 0, 100, 600}},
        {"eight slices", {30, 14, 20, 14, 8, 8, 2, 4}},
    };
    engine::World::Reset();
    auto* manager = engine::GameObject::Create("Spin")->AddComponent<LuckySpinManager>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->database.entries = Weights(c.weights);
        float total = 0;
        for (float w : c.weights) total += w;
        std::vector<int> hits(c.weights.size(), 0);
        constexpr int kDraws = 40000;
        // Seeded anew for each case, so a case draws the same numbers on each run and does not
        // depend on the cases before it.
        engine::Random::InitState(20270110);
        for (int i = 0; i < kDraws; ++i) {
            const int k = manager->DrawIndex();
            // An assertion that stops the test, because a -1 cast to size_t below would index far
            // outside hits.
            ASSERT_GE(k, 0);
            ++hits[static_cast<size_t>(k)];
        }
        for (size_t i = 0; i < hits.size(); ++i) {
            const double expected = c.weights[i] / total;
            // Four standard deviations of a binomial share, and never a weight-0 prize.
            const double sd = std::sqrt(expected * (1 - expected) / kDraws);
            // For a share of 0.5 the deviation is 0.0025, so 0.49 to 0.51 passes. For a zero
            // weight it is 0 and only 1e-9 is left, which a single hit in 40000 (0.000025) already
            // exceeds.
            EXPECT_NEAR(static_cast<double>(hits[i]) / kDraws, expected, 4 * sd + 1e-9) << "prize " << i;
        }
    }
    engine::World::Reset();
}

// The running sums of 0 1 0 2 are 0, 1, 1 and 3, and the pick is the first entry whose sum is at
// least the roll. A roll of 1 therefore stays with entry 1, and 1.0001 skips the zero-weight entry
// 2 and lands on 3.
TEST(LuckySpinDraw, TheWalkTakesTheFirstEntryItReaches) {
    const auto entries = Weights({0, 1, 0, 2});
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 0.f), 0) << "a weight-0 first entry at exactly 0";
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 0.5f), 1);
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 1.f), 1) << "the end of a share is its own";
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 1.0001f), 3);
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 3.f), 3);
    EXPECT_EQ(LuckySpinManager::PickIndex(entries, 3.5f), 0) << "past the total (rounding): entry 0";
    // With no entries there is no index to fall back on, so the answer is -1 and not 0.
    EXPECT_EQ(LuckySpinManager::PickIndex({}, 0.f), -1);
}

TEST(LuckySpinTable, BadRowsAreLeftOutAndChestsAreFoundByName) {
    const auto doc = nlohmann::json::parse(R"({"entries": [
        {"title": "a", "type": "Coin", "amount": 50, "weight": 3},
        {"title": "b", "type": "Gems", "amount": 5},
        {"title": "c", "type": "Skip", "amount": 0},
        {"title": "d", "category": "Chest", "chest": "normalChest", "weight": -2},
        {"title": "e", "category": "Chest", "chest": "goneChest"},
        {"title": "f", "category": "Chest"},
        {"title": "g", "type": "HintWord", "amount": 1, "weight": "lots"},
        7
    ]})");
    LuckySpinDatabase table;
    std::vector<std::string> problems;
    ASSERT_TRUE(LuckySpinDatabase::Read(doc, table, problems));
    ChestData normal;
    normal.chestName = "normalChest";
    normal.minCoins = 7;
    // Chest rows can only be settled here, against the list of known chests. The rows are counted
    // after both steps: a, d and g stay, while b, c, e, f and the bare 7 are gone.
    table.ResolveChests({normal}, problems);
    ASSERT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries[0].title, "a");
    EXPECT_EQ(table.entries[0].weight, 3.f);
    EXPECT_EQ(table.entries[1].title, "d");
    EXPECT_EQ(table.entries[1].weight, 0.f) << "a negative chance counts as none";
    EXPECT_EQ(table.entries[1].chestData.minCoins, 7);
    EXPECT_EQ(table.entries[2].title, "g");
    // A weight that is not a number falls back to 1 and the row stays, unlike the negative weight
    // of d, which becomes 0.
    EXPECT_EQ(table.entries[2].weight, 1.f);
    EXPECT_GE(problems.size(), 6u);

    // A document without an entries list is refused as a whole, where a bad row only costs that
    // row.
    LuckySpinDatabase none;
    EXPECT_FALSE(LuckySpinDatabase::Read(nlohmann::json::object(), none, problems));
}

}  // namespace
}  // namespace game
