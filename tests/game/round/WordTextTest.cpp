#include "game/round/WordText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

TEST(WordTextTest, Utf8RoundTrip) {
    const std::string persian = "سلام\xE2\x80\x8Cها";  // with a ZWNJ
    const std::u16string wide = WordText::FromUtf8(persian);
    EXPECT_EQ(wide, u"سلام\u200Cها");
    EXPECT_EQ(wide.size(), 7u);
    EXPECT_EQ(WordText::ToUtf8(wide), persian);
    // A supplementary character is two units.
    EXPECT_EQ(WordText::FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(WordText::ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(WordText::FromUtf8(""), u"");
}

TEST(WordTextTest, MalformedTextIsReplacedAndLogged) {
    std::vector<std::string> warnings;
    auto previous = engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning) warnings.push_back(line);
    });
    EXPECT_EQ(WordText::FromUtf8("a\xFF"
                                 "b"),
              u"a\uFFFDb");
    EXPECT_EQ(WordText::ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    engine::Log::SetSink(previous);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(WordTextTest, CutLetterIsOneReplacementSoTheWordKeepsItsLength) {
    auto previous = engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    // A list line cut inside its last letter: one U+FFFD, not one per byte.
    const std::u16string word = WordText::FromUtf8("\xDA\xA9\xD8\xAA\xD8\xA7\xD8");
    engine::Log::SetSink(previous);
    EXPECT_EQ(word, u"کتا\uFFFD");
}

TEST(WordTextTest, LoneSurrogatesAtTheEdgesSurviveTrimAndLowerCase) {
    const std::u16string lead{char16_t(0xD83D), u' ', u'A'};
    const std::u16string trail{u' ', char16_t(0xDE00), u'\u00A0'};
    EXPECT_EQ(WordText::TrimUnicode(lead), lead);
    EXPECT_EQ(WordText::TrimUnicode(trail), std::u16string(1, char16_t(0xDE00)));
    EXPECT_EQ(WordText::ToLowerInvariant(lead), (std::u16string{char16_t(0xD83D), u' ', u'a'}));
    // A pair the wrong way round is two lone surrogates, kept as they are.
    const std::u16string reversed{char16_t(0xDC00), char16_t(0xD801), u'B'};
    EXPECT_EQ(WordText::ToLowerInvariant(reversed),
              (std::u16string{char16_t(0xDC00), char16_t(0xD801), u'b'}));
}

struct CleanCase {
    std::u16string raw;
    std::u16string expected;  // after trimming and lower-casing
};

TEST(WordTextTest, TrimAndLowerCase) {
    const CleanCase cases[] = {
        {u"  ABCDE  ", u"abcde"},
        {u"\tMiXeD\r\n", u"mixed"},
        {u"\u00A0کتاب\u3000", u"کتاب"},                // NBSP and ideographic space
        {u"\u2003\u2028\u0085ستاره\u205F", u"ستاره"},  // em space, line separator, NEL, math space
        {u"\u200Cکتاب\u200C", u"\u200Cکتاب\u200C"},    // ZWNJ is not white space
        {u"می\u200Cروم", u"می\u200Cروم"},
        {u"   ", u""},
        {u"", u""},
        {u" A B ", u"a b"},  // inner spaces stay
        {u"ÀÉÎ", u"àéî"},
        {u"\u0130", u"i"},               // dotted capital I lowers to one unit, length kept
        {u"\U00010400", u"\U00010428"},  // Deseret capital, a surrogate pair
    };
    for (const CleanCase& c : cases) {
        const std::u16string cleaned = WordText::ToLowerInvariant(WordText::TrimUnicode(c.raw));
        EXPECT_EQ(cleaned, c.expected) << WordText::ToUtf8(c.raw);
    }
}

TEST(WordTextTest, LowerCasingNeverChangesLength) {
    const std::u16string text = u"\u0130\u03A3\u1E9E\u2126\u212A ABC کتاب";
    EXPECT_EQ(WordText::ToLowerInvariant(text).size(), text.size());
    EXPECT_EQ(WordText::ToLower(u'Q'), u'q');
    EXPECT_EQ(WordText::ToLower(u'ک'), u'ک');
    EXPECT_EQ(WordText::ToLower(char16_t(0xD83D)), char16_t(0xD83D));
}

TEST(WordTextTest, IsLetter) {
    for (char16_t c : std::u16string(u"aZآابپژکگیيك")) EXPECT_TRUE(WordText::IsLetter(c)) << int(c);
    for (char16_t c : std::u16string(u" 1۱\u200C\u064B.-\u00A0"))
        EXPECT_FALSE(WordText::IsLetter(c)) << int(c);
}

}  // namespace
}  // namespace game
