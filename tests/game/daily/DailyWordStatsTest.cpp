/*
 * Checks how DailyWordStats turns recorded days into counts, streaks and a chart of guesses, and
 * how it brings disagreeing counts back into line. Days go in through Record, in the order given,
 * and the results are read from the fields, from CurrentStreakOn or from the JSON text. Other
 * cases start from fields set by hand, to reach states such as a full counter or more wins than
 * days. Each test and table row has records of its own, so nothing carries over between them.
 */
#include "game/daily/DailyWordStats.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace game {
namespace {

struct Day {
    int day;
    bool won;
    int guesses;
};

// Days recorded in order, then the streak as shown on `today`.
struct StreakCase {
    const char* name;
    std::vector<Day> days;
    // The day the streak is asked for, which may lie before or after the last day recorded.
    int today;
    int current;
    int best;
};

TEST(DailyWordStatsTest, StreaksCountConsecutiveDaysWon) {
    // A streak outlives a day not yet played, but not one that has passed. With days 3 and 4 won,
    // day 5 still shows 2; on day 6 the unplayed day 5 has broken it and it shows 0, while the
    // best stays 2.
    const StreakCase cases[] = {
        {"three days won in a row", {{3, true, 2}, {4, true, 4}, {5, true, 1}}, 5, 3, 3},
        {"shown the next day, before playing it", {{3, true, 2}, {4, true, 4}}, 5, 2, 2},
        {"a lost day resets it", {{3, true, 2}, {4, true, 4}, {5, false, 6}}, 5, 0, 2},
        {"a win after a loss starts again", {{3, true, 2}, {4, false, 6}, {5, true, 3}}, 5, 1, 1},
        {"a skipped day breaks it", {{3, true, 2}, {4, true, 4}, {6, true, 5}}, 6, 1, 2},
        {"a day passed without playing shows none", {{3, true, 2}, {4, true, 4}}, 6, 0, 2},
        {"a day played twice counts once", {{3, true, 2}, {3, true, 2}, {4, true, 1}}, 4, 2, 2},
        {"a day before the last played counts nothing", {{5, true, 2}, {4, true, 1}}, 5, 1, 1},
        {"the clock set back shows the stored streak", {{4, true, 2}, {5, true, 1}}, 3, 2, 2},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWordStats stats;
        // The order matters: a day equal to or before the last one played must add nothing, so
        // days 3, 3, 4 give a streak of 2.
        for (const Day& d : c.days) stats.Record(d.day, d.won, d.guesses);
        EXPECT_EQ(stats.CurrentStreakOn(c.today), c.current);
        EXPECT_EQ(stats.bestStreak, c.best);
    }
}

TEST(DailyWordStatsTest, CountsDaysAndTheGuessDistribution) {
    DailyWordStats stats;
    stats.Record(1, true, 3);
    stats.Record(2, false, 6);
    stats.Record(3, true, 3);
    stats.Record(4, true, 6);
    EXPECT_EQ(stats.played, 4);
    EXPECT_EQ(stats.won, 3);
    // Three wins in four days: 3 * 100 / 4 = 75.
    EXPECT_EQ(stats.WinPercent(), 75);
    EXPECT_EQ(stats.lastPlayed, 4);
    EXPECT_EQ(stats.lastWon, 4);
    // A win in n guesses counts at index n - 1, so 3, 3 and 6 fill indexes 2, 2 and 5. The lost
    // day used six guesses too but stays out of the chart.
    EXPECT_EQ(stats.distribution, (std::array<int, 6>{0, 0, 2, 0, 0, 1}));
}

TEST(DailyWordStatsTest, ReadsItsOwnTextBackAndRepairsBadMembers) {
    DailyWordStats stats;
    stats.Record(7, true, 2);
    DailyWordStats back;
    // Starts as true, so the check below proves that a clean read sets it to false.
    bool repaired = true;
    ASSERT_TRUE(DailyWordStats::FromJson(stats.ToJson(), back, repaired));
    EXPECT_FALSE(repaired);
    EXPECT_EQ(back.ToText(), stats.ToText());
    // nlohmann's default object sorts its keys, so the whole text can be compared.
    EXPECT_EQ(stats.ToText(),
              R"({"bestStreak":1,"currentStreak":1,"distribution":[0,1,0,0,0,0],"lastPlayed":7,"lastWon":7,)"
              R"("played":1,"won":1})");

    // `back` still holds the record read above, with played and won at 1. The zeros expected below
    // therefore show that a bad member is reset and does not keep its earlier value.
    const nlohmann::json bad = {
        {"played", "three"}, {"won", -2}, {"lastPlayed", 4}, {"distribution", {1, 2}}};
    ASSERT_TRUE(DailyWordStats::FromJson(bad, back, repaired));
    EXPECT_TRUE(repaired);
    EXPECT_EQ(back.played, 0);
    EXPECT_EQ(back.won, 0);
    EXPECT_EQ(back.lastPlayed, 4);
    EXPECT_EQ(back.distribution, (std::array<int, 6>{}));
    const std::string kept = back.ToText();
    EXPECT_FALSE(DailyWordStats::FromJson(nlohmann::json::array(), back, repaired));
    EXPECT_EQ(back.ToText(), kept) << "a refused text leaves the record as it was";
}

// A stored count at the top of its range stays there when the day is recorded.
TEST(DailyWordStatsTest, CountsAtTheTopOfTheirRangeStayThere) {
    DailyWordStats stats;
    // One more would overflow a signed int, which is undefined in C++. Day 5 follows a win on day
    // 4, so Record has cause to raise each of these counts.
    stats.played = stats.won = stats.currentStreak = stats.bestStreak = INT32_MAX;
    stats.distribution[2] = INT32_MAX;
    stats.lastPlayed = stats.lastWon = 4;
    stats.Record(5, true, 3);
    EXPECT_EQ(stats.played, INT32_MAX);
    EXPECT_EQ(stats.won, INT32_MAX);
    EXPECT_EQ(stats.currentStreak, INT32_MAX);
    EXPECT_EQ(stats.bestStreak, INT32_MAX);
    EXPECT_EQ(stats.distribution[2], INT32_MAX);
    EXPECT_EQ(stats.lastPlayed, 5);
    EXPECT_FALSE(stats.MakeConsistent());
}

TEST(DailyWordStatsTest, CountsThatDisagreeAreMadeToAgree) {
    struct Case {
        const char* name;
        DailyWordStats stored;
        DailyWordStats agreed;
    };
    // played, won, currentStreak, bestStreak, lastPlayed, lastWon, distribution
    const Case cases[] = {
        {"more wins than days",
         {2, 5, 1, 1, 9, 9, {0, 0, 5, 0, 0, 0}},
         {5, 5, 1, 1, 9, 9, {0, 0, 5, 0, 0, 0}}},
        {"fewer wins than the chart",
         {9, 1, 1, 1, 9, 9, {2, 2, 0, 0, 0, 0}},
         {9, 4, 1, 1, 9, 9, {2, 2, 0, 0, 0, 0}}},
        {"a best streak below the current",
         {9, 4, 3, 1, 9, 9, {4, 0, 0, 0, 0, 0}},
         {9, 4, 3, 3, 9, 9, {4, 0, 0, 0, 0, 0}}},
        {"streaks longer than the wins",
         {9, 2, 5, 7, 9, 9, {2, 0, 0, 0, 0, 0}},
         {9, 2, 2, 2, 9, 9, {2, 0, 0, 0, 0, 0}}},
        {"a win after the last day played",
         {3, 1, 1, 1, 4, 6, {1, 0, 0, 0, 0, 0}},
         {3, 1, 1, 1, 6, 6, {1, 0, 0, 0, 0, 0}}},
        {"a chart past the range of a count",
         {1, 1, 1, 1, 9, 9, {INT32_MAX, INT32_MAX, 0, 0, 0, 0}},
         {INT32_MAX, INT32_MAX, 1, 1, 9, 9, {INT32_MAX, INT32_MAX, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWordStats stats = c.stored;
        EXPECT_TRUE(stats.MakeConsistent());
        EXPECT_EQ(stats.ToText(), c.agreed.ToText());
        // One pass has to settle everything; a second one must find nothing to change.
        EXPECT_FALSE(stats.MakeConsistent()) << "agreeing counts are left alone";
    }
}

}  // namespace
}  // namespace game
