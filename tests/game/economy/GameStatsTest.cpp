// The statistics record on its own: the exact stored text, what a damaged stored text still
// yields, and the win percentage's float arithmetic and rounding of halves.
#include "game/economy/GameStats.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace game {
namespace {

// Pins how a statistics record is written as JSON text and read back, down to the number of
// warnings a damaged text causes. The tests build on this one record, whose fields agree: the
// guess counts add up to the 31 wins, the wins stay below the rounds, and each current value is at
// most its best one. Damage cases swap one fragment of its text, read the result and compare it
// with the same record altered by a small function. Since the base needs no repair, a warning
// counted there comes from the damage put in.
GameStats Sample() {
    GameStats s;
    s.played = 40;
    s.win = 31;
    s.currentScore = 17;
    s.highScore = 58;
    s.currentStreak = 4;
    s.maxStreak = 9;
    s.guessDistribution = {1, 5, 9, 8, 6, 2};
    s.lastPlayedDay = -3;
    return s;
}

// Whole strings are compared, so a reordered key or an added space fails here although FromJson
// would still read it.
TEST(GameStatsTest, StoredFormIsCompactWithKeysInFieldOrder) {
    GameStats oneWin;
    oneWin.played = oneWin.win = 1;
    oneWin.currentScore = oneWin.highScore = 6;
    oneWin.currentStreak = oneWin.maxStreak = 1;
    oneWin.guessDistribution[0] = 1;
    EXPECT_EQ(oneWin.ToJson(),
              R"({"played":1,"win":1,"currentScore":6,"highScore":6,"currentStreak":1,"maxStreak":1,)"
              R"("guessDistribution":[1,0,0,0,0,0],"lastPlayedDay":0})");
    EXPECT_EQ(GameStats{}.ToJson(),
              R"({"played":0,"win":0,"currentScore":0,"highScore":0,"currentStreak":0,"maxStreak":0,)"
              R"("guessDistribution":[0,0,0,0,0,0],"lastPlayedDay":0})");
}

TEST(GameStatsTest, EveryFieldSurvivesWritingAndReadingIncludingTheIntLimits) {
    testsupport::LogCapture log;
    EXPECT_EQ(GameStats::FromJson(Sample().ToJson()), Sample());
    GameStats big = Sample();
    big.highScore = INT_MAX;
    // The guess counts now exceed the 31 wins by far, yet no warning is expected: they stand in
    // for the win count only when that one cannot be read.
    big.guessDistribution[5] = INT_MAX;
    // Unlike the counts, the day may be negative, so even the lowest int has to come back
    // unchanged and unreported.
    big.lastPlayedDay = INT_MIN;
    EXPECT_EQ(GameStats::FromJson(big.ToJson()), big);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(GameStatsTest, ReadingIgnoresKeyOrderSpacingAndUnknownKeysAndMissingKeysStayZero) {
    testsupport::LogCapture log;
    const GameStats s = GameStats::FromJson(
        R"({ "extra": "x", "win" : 2, "played": 3, "guessDistribution": [0, 2, 0, 0, 0, 0] })");
    // Starts from all zeros, so the comparison also covers the keys the text leaves out. Two wins
    // in three rounds with two guesses counted adds up, so no repair warning appears either.
    GameStats expected;
    expected.played = 3;
    expected.win = 2;
    expected.guessDistribution[1] = 2;
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(log.warnings.empty());  // an older record without some keys is not damage
}

// A damaged stored text: only the bad part falls back, with one warning for it.
struct DamageCase {
    const char* name;
    std::string text;
    GameStats expected;
    // The exact number: one for each bad field or array entry, plus one more if the record then
    // has to be raised to add up.
    size_t warnings;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything; each one edits
// a fresh copy of the sample.
GameStats With(void (*change)(GameStats&)) {
    GameStats s = Sample();
    change(s);
    return s;
}

// Replaces the first match in the compact stored form, so the fragment must be spelled exactly as
// ToJson writes it. If it is not found, the check prints it before replace throws on npos.
std::string SampleWith(const std::string& from, const std::string& to) {
    std::string text = Sample().ToJson();
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(GameStatsTest, DamagedFieldsFallBackOneByOneAndAreLogged) {
    // Two traces show how the warnings add up. A textual "played" falls back to 0 (one warning)
    // and is then raised to the 31 wins (a second). A negative "win" falls back too, and the guess
    // counts 1+5+9+8+6+2 restore 31, so the whole sample returns, still with two warnings. A null
    // "currentStreak" costs only one, because a streak of 0 contradicts nothing.
    const std::vector<DamageCase> cases = {
        // A fallen-back count is then raised to what the rest of the record proves (a second warning).
        {"count as text", SampleWith("\"played\":40", "\"played\":\"40\""),
         With([](GameStats& s) { s.played = 31; }), 2},
        {"negative count", SampleWith("\"win\":31", "\"win\":-31"), Sample(), 2},
        {"fractional count", SampleWith("\"currentScore\":17", "\"currentScore\":17.5"),
         With([](GameStats& s) { s.currentScore = 0; }), 1},
        {"whole float is fine", SampleWith("\"currentScore\":17", "\"currentScore\":17.0"), Sample(), 0},
        {"boolean", SampleWith("\"maxStreak\":9", "\"maxStreak\":true"),
         With([](GameStats& s) { s.maxStreak = 4; }), 2},
        {"null", SampleWith("\"currentStreak\":4", "\"currentStreak\":null"),
         With([](GameStats& s) { s.currentStreak = 0; }), 1},
        {"beyond int saturates", SampleWith("\"highScore\":58", "\"highScore\":99999999999"),
         With([](GameStats& s) { s.highScore = INT_MAX; }), 1},
        {"2^63 counts as absent", SampleWith("\"highScore\":58", "\"highScore\":9223372036854775808"),
         With([](GameStats& s) { s.highScore = 17; }), 2},
        {"2^64 and up count as absent", SampleWith("\"maxStreak\":9", "\"maxStreak\":18446744073709551616"),
         With([](GameStats& s) { s.maxStreak = 4; }), 2},
        {"just under 2^63 saturates", SampleWith("\"highScore\":58", "\"highScore\":9223372036854775807"),
         With([](GameStats& s) { s.highScore = INT_MAX; }), 1},
        {"a day past 2^63 is absent",
         SampleWith("\"lastPlayedDay\":-3", "\"lastPlayedDay\":-10000000000000000000"),
         With([](GameStats& s) { s.lastPlayedDay = 0; }), 1},
        {"distribution not an array", SampleWith("[1,5,9,8,6,2]", "{\"0\":1}"),
         With([](GameStats& s) { s.guessDistribution = {}; }), 1},
        {"short distribution", SampleWith("[1,5,9,8,6,2]", "[1,5,9]"),
         With([](GameStats& s) { s.guessDistribution = {1, 5, 9, 0, 0, 0}; }), 1},
        {"long distribution", SampleWith("[1,5,9,8,6,2]", "[1,5,9,8,6,2,7]"), Sample(), 1},
        {"bad distribution entry", SampleWith("[1,5,9,8,6,2]", "[1,5,\"9\",8,-6,2]"),
         With([](GameStats& s) { s.guessDistribution = {1, 5, 0, 8, 0, 2}; }), 2},
        {"negative day is allowed", SampleWith("\"lastPlayedDay\":-3", "\"lastPlayedDay\":-7"),
         With([](GameStats& s) { s.lastPlayedDay = -7; }), 0},
        {"day as text", SampleWith("\"lastPlayedDay\":-3", "\"lastPlayedDay\":\"x\""),
         With([](GameStats& s) { s.lastPlayedDay = 0; }), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count below holds only this case's warnings.
        testsupport::LogCapture log;
        EXPECT_EQ(GameStats::FromJson(c.text), c.expected) << c.text;
        EXPECT_EQ(log.warnings.size(), c.warnings);
    }
}

// Fields that disagree: each is raised to what the others prove, never lowered, with one warning.
TEST(GameStatsTest, ARecordThatDoesNotAddUpIsRepairedToAConsistentOne) {
    struct Case {
        const char* name;
        std::string text;
        GameStats expected;
    };
    // The rounds come first here, while WinPercent takes the wins first. The day is not a
    // parameter and stays 0.
    auto record = [](int32_t played, int32_t win, int32_t score, int32_t high, int32_t streak, int32_t best,
                     std::array<int32_t, GameStats::kGuessSlots> guesses) {
        GameStats s;
        s.played = played;
        s.win = win;
        s.currentScore = score;
        s.highScore = high;
        s.currentStreak = streak;
        s.maxStreak = best;
        s.guessDistribution = guesses;
        return s;
    };
    // Raising runs from the current streak to the best streak, then to the wins, then to the
    // rounds. In the salvaged case a streak of 3 lifts the best streak from 0 to 3, the wins from
    // 1 to 3 and the rounds from 1 to 3, while the score of 6 lifts the high score from 2. A guess
    // sum past the int range stops at INT_MAX. However many fields change, a single repair warning
    // covers them.
    const std::vector<Case> cases = {
        // Three times as many wins as rounds: the popup showed 300 %.
        {"more wins than rounds", record(10, 30, 0, 0, 0, 0, {30, 0, 0, 0, 0, 0}).ToJson(),
         record(30, 30, 0, 0, 0, 0, {30, 0, 0, 0, 0, 0})},

        {"a best streak longer than the wins", record(9, 3, 0, 0, 0, 7, {1, 1, 1, 0, 0, 0}).ToJson(),
         record(9, 7, 0, 0, 0, 7, {1, 1, 1, 0, 0, 0})},
        {"a streak longer than the best one", record(9, 5, 0, 0, 5, 2, {5, 0, 0, 0, 0, 0}).ToJson(),
         record(9, 5, 0, 0, 5, 5, {5, 0, 0, 0, 0, 0})},
        {"a score above the best", record(4, 4, 12, 8, 4, 4, {2, 2, 0, 0, 0, 0}).ToJson(),
         record(4, 4, 12, 12, 4, 4, {2, 2, 0, 0, 0, 0})},
        // The chain: the guess counts stand for a win count that could not be read, and raise
        // the rounds played.
        {"a damaged win count", R"({"played":2,"win":"x","guessDistribution":[4,4,0,0,0,0]})",
         record(8, 8, 0, 0, 0, 0, {4, 4, 0, 0, 0, 0})},
        {"an absent win count", R"({"played":2,"guessDistribution":[4,4,0,0,0,0]})",
         record(8, 8, 0, 0, 0, 0, {4, 4, 0, 0, 0, 0})},
        {"a win count past 2^63", R"({"played":2,"win":9223372036854775808,"guessDistribution":[1,2]})",
         record(3, 3, 0, 0, 0, 0, {1, 2, 0, 0, 0, 0})},
        {"guess counts past the int range",
         R"({"played":1,"win":-1,"guessDistribution":[2147483647,5,0,0,0,0]})",
         record(INT_MAX, INT_MAX, 0, 0, 0, 0, {INT_MAX, 5, 0, 0, 0, 0})},
        {"salvaged text", R"({"played":1,"win":1,"currentScore":6,"highScore":2,"currentStreak":3,)",
         record(3, 3, 6, 6, 3, 3, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        const GameStats s = GameStats::FromJson(c.text);
        EXPECT_EQ(s, c.expected) << s.ToJson();
        // Follows from the repair: once the rounds are at least the wins, the share cannot pass
        // 100.
        EXPECT_LE(s.WinPercent(), 100);
        size_t repairs = 0;
        // Only the repair message is counted, since some cases also log their damaged field or
        // broken text. The comparison yields 0 or 1 and is added as a number.
        for (const auto& w : log.warnings) repairs += w.find("does not add up") != std::string::npos;
        EXPECT_EQ(repairs, 1u);
    }
    // A sound record is left alone and says nothing.
    testsupport::LogCapture log;
    EXPECT_EQ(GameStats::FromJson(Sample().ToJson()), Sample());
    EXPECT_TRUE(log.warnings.empty());
}

TEST(GameStatsTest, TextThatIsNotJsonGivesUpOnlyWhatCannotBeReadFromIt) {
    struct Case {
        const char* name;
        std::string text;
        GameStats expected;
    };
    // The cuts below are found by searching this text, so they move along if the values before
    // them change.
    const std::string full = Sample().ToJson();
    // Cutting at "8,6,2" leaves "[1,5,9,", so three entries survive and the day is never reached.
    // In the number case, the 8 added is the length of "win":31 with its quotes, so the text ends
    // right after the digits; the 31 is dropped and only the 40 rounds remain.
    const std::vector<Case> cases = {
        {"empty", "", GameStats{}},
        {"not a record", "[1,2,3]", GameStats{}},
        {"garbage", "\x01\xff not json", GameStats{}},
        // Cut inside the distribution: every scalar before it, the complete entries of it.
        {"cut short", full.substr(0, full.find("8,6,2")), With([](GameStats& s) {
             s.guessDistribution = {1, 5, 9, 0, 0, 0};
             s.lastPlayedDay = 0;
         })},
        // Digits that run into the end may be the front of a longer number.
        {"cut inside a number", full.substr(0, full.find("\"win\":31") + 8), With([](GameStats& s) {
             s = GameStats{};
             s.played = 40;
         })},
        {"stray byte", SampleWith(",\"maxStreak\"", ",,\"maxStreak\""), Sample()},
        // A field quoted in its warning: nested without end, it overflowed the stack.
        {"a field nested without end",
         "{\"played\":5,\"win\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         With([](GameStats& s) {
             s = GameStats{};
             s.played = 5;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        EXPECT_EQ(GameStats::FromJson(c.text), c.expected) << c.text;
        // One warning even where several fields are lost. What is salvaged here still adds up, so
        // no repair warning joins it.
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

TEST(GameStatsTest, StoredTextInTheLogIsEscapedAndCutShort) {
    testsupport::LogCapture log;
    // Not JSON at all: an escape byte, a line break, a long run of letters and a lone backslash at
    // the end.
    const std::string hostile = "\x1b[31m\n" + std::string(5000, 'A') + "\\";
    GameStats::FromJson(hostile);
    // This one is valid JSON, so it takes the other route into the log: a field of the wrong type,
    // whose value holds an escape character once decoded.
    GameStats::FromJson(R"({"played":")" + std::string(3000, 'B') + "\\u001b\"}");
    // Stops the test here on a mismatch, because the first entry is indexed below.
    ASSERT_EQ(log.warnings.size(), 2u);
    for (const auto& w : log.warnings) {
        EXPECT_LT(w.size(), 400u) << w;
        // Printable ASCII only. This also rules out line breaks, so stored text cannot start a new
        // line in the log.
        for (unsigned char ch : w) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << w;
    }
    // Looks for the four visible characters of the escaped form, not for the raw byte.
    EXPECT_NE(log.warnings[0].find("\\x1B"), std::string::npos) << log.warnings[0];
}

TEST(GameStatsTest, WinPercentUsesFloatArithmeticAndRoundsHalvesToEven) {
    struct Case {
        int32_t win, played;
        int percent;
    };
    // Each row is wins, rounds, percent. Halves go to the even neighbour: 1 of 8 is 12.5 and gives
    // 12, while 3 of 8 is 37.5 and gives 38. No rounds at all gives 0, and a result too large for
    // an int stops at INT_MAX.
    const Case cases[] = {
        {0, 0, 0},
        {0, 7, 0},
        {1, 1, 100},
        {1, 3, 33},
        {2, 3, 67},
        {1, 8, 12},
        {3, 8, 38},
        {5, 8, 62},
        {7, 8, 88},  // exact halves go to the even side
        {1, 40, 2},
        {3, 40, 8},
        {1, 200, 0},
        {3, 200, 2},    // 2.5 and 7.5; 0.5 and 1.5
        {59, 200, 29},  // 29.5 on paper, but just below it in 32-bit float
        {INT_MAX, 1, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameStats::WinPercent(c.win, c.played), c.percent) << c.win << "/" << c.played;
    GameStats s;
    s.win = 3;
    s.played = 8;
    // The member must pass its fields in the right order: swapped, 8 of 3 would give 267.
    EXPECT_EQ(s.WinPercent(), 38);
}

}  // namespace
}  // namespace game
