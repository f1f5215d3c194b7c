#include "game/daily/HardModeRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round/GuessEvaluator.h"
#include "game/round/WordText.h"

namespace game {
namespace {

// An earlier row and the colours it must show: g green, y yellow, . grey. The colours are
// scored from the answer, so the fixture cannot hold a board the game would never show.
struct ShownRow {
    std::u16string word;
    const char* shown;
};

struct RuleCase {
    const char* name;
    std::u16string answer;
    std::vector<ShownRow> rows;
    std::u16string hints;  // five letters, u'-' where the column has none
    std::u16string guess;
    const char* refusal;  // null when the guess is taken
};

constexpr const char16_t* kNoHints = u"-----";

std::string Pattern(const GuessEvaluator::Results& states) {
    std::string out;
    for (LetterState s : states)
        out += s == LetterState::Correct ? 'g' : s == LetterState::Present ? 'y' : '.';
    return out;
}

TEST(HardModeRuleTest, RefusesTheFirstBrokenRule) {
    const RuleCase cases[] = {
        {"no rows", u"بردار", {}, kNoHints, u"کلمنس", nullptr},
        {"green kept", u"بردار", {{u"بکلمن", "g...."}}, kNoHints, u"بستنی", nullptr},
        {"green moved", u"بردار", {{u"بکلمن", "g...."}}, kNoHints, u"سبتنی", "حرف «ب» باید در خانهٔ ۱ باشد"},
        {"yellow used elsewhere", u"بردار", {{u"کبلمن", ".y..."}}, kNoHints, u"تسمنب", nullptr},
        {"yellow used in its old place", u"بردار", {{u"کبلمن", ".y..."}}, kNoHints, u"تبمنی", nullptr},
        {"yellow left out", u"بردار", {{u"کبلمن", ".y..."}}, kNoHints, u"تسمنی", "حرف «ب» باید در حدس باشد"},
        // The answer's two ر: the row shows one green and one yellow, so the guess needs both.
        {"green and yellow of one letter, one copy",
         u"بردار",
         {{u"ررکلم", "yg..."}},
         kNoHints,
         u"کرتنم",
         "حرف «ر» باید در حدس باشد"},
        {"green and yellow of one letter, two copies",
         u"بردار",
         {{u"ررکلم", "yg..."}},
         kNoHints,
         u"کرتنر",
         nullptr},
        // A later yellow of a letter already green proves only one copy, which the green holds.
        {"later yellow answered by the green",
         u"بردار",
         {{u"کرلمن", ".g..."}, {u"رکلمن", "y...."}},
         kNoHints,
         u"کرتنم",
         nullptr},
        {"two yellows of one letter",
         u"بردار",
         {{u"ککررک", "..yy."}},
         kNoHints,
         u"رکتنم",
         "حرف «ر» باید در حدس باشد"},
        {"two yellows, both used", u"بردار", {{u"ککررک", "..yy."}}, kNoHints, u"رکتنر", nullptr},
        // Only the first ب of the row is green; the others are grey and ask for nothing.
        {"letter repeated in a row", u"بردار", {{u"بببکل", "g...."}}, kNoHints, u"بستنی", nullptr},
        {"letter repeated in the guess", u"بردار", {{u"اکلمن", "y...."}}, kNoHints, u"ببااس", nullptr},
        {"hint letter", u"بردار", {}, u"--د--", u"کلمنس", "حرف «د» باید در خانهٔ ۳ باشد"},
        {"hint letter kept", u"بردار", {}, u"--د--", u"کلدنس", nullptr},
        // Greens before yellows: the yellow of column 0 waits for the green of column 3.
        {"greens first", u"بردار", {{u"رکلان", "y..g."}}, kNoHints, u"کسمتن", "حرف «ا» باید در خانهٔ ۴ باشد"},
        {"greens in column order",
         u"بردار",
         {{u"کلمار", "...gg"}},
         kNoHints,
         u"تتتتت",
         "حرف «ا» باید در خانهٔ ۴ باشد"},
        {"yellows in the order shown",
         u"بردار",
         {{u"کبلمن", ".y..."}, {u"دسلمن", "y...."}},
         kNoHints,
         u"تسمنی",
         "حرف «ب» باید در حدس باشد"},
        {"second row's yellow",
         u"بردار",
         {{u"کبلمن", ".y..."}, {u"دسلمن", "y...."}},
         kNoHints,
         u"تبمنی",
         "حرف «د» باید در حدس باشد"},
        {"a later row's green",
         u"بردار",
         {{u"کبلمن", ".y..."}, {u"سکلمر", "....g"}},
         kNoHints,
         u"تبمنی",
         "حرف «ر» باید در خانهٔ ۵ باشد"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HardModeRule::Row> rows;
        for (const ShownRow& shown : c.rows) {
            HardModeRule::Row row{shown.word, {}};
            GuessEvaluator::Evaluate(shown.word, c.answer, row.states);
            ASSERT_EQ(Pattern(row.states), shown.shown) << WordText::ToUtf8(shown.word);
            rows.push_back(row);
        }
        std::array<char16_t, kWordSize> hints{};
        for (size_t i = 0; i < kWordSize; ++i)
            if (c.hints[i] != u'-') hints[i] = c.hints[i];
        const auto refusal = HardModeRule::FirstViolation(rows, hints, c.guess);
        if (c.refusal)
            EXPECT_EQ(refusal.value_or("(taken)"), c.refusal);
        else
            EXPECT_FALSE(refusal.has_value()) << *refusal;
    }
}

}  // namespace
}  // namespace game
