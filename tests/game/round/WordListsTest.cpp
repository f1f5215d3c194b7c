// Checks the shipped word lists, so a regenerated list that the game cannot use fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/round/WordText.h"

namespace game {
namespace {

// Splits the file at LF alone and leaves the lines untouched, so an empty line or a CR behind a
// five-letter word fails the length check in ExpectUsable().
std::vector<std::u16string> ReadList(const std::string& asset) {
    const auto text = engine::Assets::ReadText(asset);
    // ASSERT cannot be used in a function that returns a value, hence the early return below.
    EXPECT_TRUE(text.has_value()) << asset;
    std::vector<std::u16string> words;
    if (!text) return words;
    const std::u16string wide = WordText::FromUtf8(*text);
    size_t start = 0;
    while (start < wide.size()) {
        size_t end = wide.find(u'\n', start);
        // The last line may lack its line end.
        if (end == std::u16string::npos) end = wide.size();
        words.push_back(wide.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Stops at the first bad word of a list; the caller still goes on to the next list.
void ExpectUsable(const std::vector<std::u16string>& words, const std::string& name) {
    static const std::u16string kKeyboard = u"اآبپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";
    for (const std::u16string& w : words) {
        // The size counts UTF-16 units, and each keyboard letter takes one.
        ASSERT_EQ(w.size(), 5u) << name << ": " << WordText::ToUtf8(w);
        for (char16_t c : w)
            ASSERT_NE(kKeyboard.find(c), std::u16string::npos) << name << ": " << WordText::ToUtf8(w);
        // Loading trims and lower-cases; a shipped word must come through unchanged.
        ASSERT_EQ(WordText::ToLowerInvariant(WordText::TrimUnicode(w)), w);
    }
    const std::set<std::u16string> unique(words.begin(), words.end());
    EXPECT_EQ(unique.size(), words.size()) << name << " has duplicates";
}

TEST(WordListsTest, ShippedListsAreFiveKeyboardLettersAndAnswersAreValid) {
    const auto valid = ReadList("words/valid.txt");
    const auto answers = ReadList("words/answers.txt");
    // Lower bounds are needed because the loop in ExpectUsable() would pass an empty or cut list.
    EXPECT_GT(valid.size(), 5000u);
    EXPECT_GT(answers.size(), 300u);
    ExpectUsable(valid, "valid");
    ExpectUsable(answers, "answers");
    const std::set<std::u16string> validSet(valid.begin(), valid.end());
    for (const std::u16string& w : answers)
        EXPECT_TRUE(validSet.count(w)) << "answer not in valid list: " << WordText::ToUtf8(w);
}

}  // namespace
}  // namespace game
