#include "game/round/GuessEvaluator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

void PrintTo(LetterState state, std::ostream* os) {
    static const char* const kNames[] = {"Neutral", "Absent", "Present", "Correct"};
    const auto i = static_cast<int>(state);
    *os << (i >= 0 && i < 4 ? kNames[i] : "?");
}

namespace {

constexpr LetterState N = LetterState::Neutral;
constexpr LetterState A = LetterState::Absent;
constexpr LetterState P = LetterState::Present;
constexpr LetterState C = LetterState::Correct;

struct EvalCase {
    std::u16string guess;
    std::u16string answer;
    GuessEvaluator::Results expected;
};

TEST(GuessEvaluatorTest, ColoursEachLetter) {
    const EvalCase cases[] = {
        // The only E of the answer goes to the exact match.
        {u"EEEEE", u"ABCDE", {A, A, A, A, C}},
        // Index 1 is exact; index 0 takes the B, index 2 the other A, index 3 finds none left.
        {u"BAAAX", u"AABCD", {P, C, P, A, A}},
        // The earlier guess position wins the single A.
        {u"AZAZZ", u"QARST", {P, A, A, A, A}},
        {u"ABCDE", u"ABCDE", {C, C, C, C, C}},
        {u"EDCBA", u"ABCDE", {P, P, C, P, P}},
        {u"VWXYZ", u"ABCDE", {A, A, A, A, A}},
        // Letters are lowered one by one before comparing.
        {u"abcde", u"ABCDE", {C, C, C, C, C}},
        // Only the first five units count.
        {u"ABCDEF", u"ABCDEX", {C, C, C, C, C}},
        // Persian, repeated letters: مامان against ممنون.
        {u"ممنون", u"مامان", {C, P, A, A, C}},
        // سرسام against ستاره: the second س finds the only س taken.
        {u"سرسام", u"ستاره", {C, P, A, P, A}},
        // Two ا and two ر in the guess, one of each in the answer, none exact: the first wins.
        {u"اسرار", u"ستاره", {P, P, P, A, A}},
        // The exact ا is served first, so the earlier ا of the guess finds none left.
        {u"اتاقک", u"ستاره", {A, C, C, A, A}},
        // No normalisation: Arabic yeh and kaf differ from the Persian letters.
        {u"\u064Aکتاب", u"یکتاب", {A, C, C, C, C}},
        {u"\u0643تابی", u"کتابی", {A, C, C, C, C}},
    };
    GuessEvaluator evaluator;
    for (const EvalCase& c : cases) {
        EXPECT_EQ(evaluator.EvaluateGuess(c.guess, c.answer), c.expected) << "case " << (&c - cases);
    }
}

TEST(GuessEvaluatorTest, ReturnsItsOwnReusedArray) {
    GuessEvaluator evaluator;
    const auto& first = evaluator.EvaluateGuess(u"EEEEE", u"ABCDE");
    const auto& second = evaluator.EvaluateGuess(u"ABCDE", u"ABCDE");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, (GuessEvaluator::Results{C, C, C, C, C}));
}

TEST(GuessEvaluatorTest, StaticEvaluationMatchesAndStartsFromNeutral) {
    GuessEvaluator::Results results{N, N, N, N, N};
    GuessEvaluator::Evaluate(u"BAAAX", u"AABCD", results);
    EXPECT_EQ(results, (GuessEvaluator::Results{P, C, P, A, A}));
}

TEST(GuessEvaluatorTest, ShortWordsAreLoggedAndNeverMatchPastTheirEnd) {
    std::vector<std::string> warnings;
    auto previous = engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning) warnings.push_back(line);
    });
    GuessEvaluator evaluator;
    EXPECT_EQ(evaluator.EvaluateGuess(u"AB", u"BAXYZ"), (GuessEvaluator::Results{P, P, A, A, A}));
    EXPECT_EQ(evaluator.EvaluateGuess(u"ABCDE", u"EDC"), (GuessEvaluator::Results{A, A, C, P, P}));
    EXPECT_EQ(evaluator.EvaluateGuess(u"", u""), (GuessEvaluator::Results{A, A, A, A, A}));
    engine::Log::SetSink(previous);
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
}  // namespace game
