// Rich-text tag parsing and UTF-8 decoding.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Turns the code points left after parsing back into one UTF-8 string. Colours, weights and
// offsets are not part of it, so each test checks those separately.
std::string PlainText(const StyledText& s) {
    return Utf8::Encode(std::u32string(s.codepoints.begin(), s.codepoints.end()));
}

TEST(RichTextTest, StripsKnownTagsAndKeepsEverythingElse) {
    struct Case {
        std::string input, plain;
    };
    // A tag is stripped only when it is well formed: six or eight hex digits for a colour, and a
    // closing tag only after its opening one. Anything else stays as typed. In "<<b>x</b>" the
    // first "<" becomes text and reading resumes at the next character, so "<b>" still counts and
    // "<x" remains.
    const Case cases[] = {
        {"<color=#ff0000>red</color>", "red"},
        {"<color=#ff000080>a</color>b", "ab"},
        {"<b>bold</b> text", "bold text"},
        {"<color=#ff0000><b>x</b></color>", "x"},
        {"unclosed <color=#00ff00>green", "unclosed green"},
        {"<colour=#ff0000>x", "<colour=#ff0000>x"},
        {"<color=#ff00>x", "<color=#ff00>x"},
        {"<color=#gg0000>x", "<color=#gg0000>x"},
        {"<color=red>x", "<color=red>x"},
        {"</color>x", "</color>x"},
        {"</b>x", "</b>x"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
        {"x<", "x<"},
        {"<b", "<b"},
        {"سلام <color=#ffffff>دنیا</color>", "سلام دنیا"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto styled = RichText::Parse(c.input, true, Color::White(), FontWeight::Regular);
        EXPECT_EQ(PlainText(styled), c.plain);
        // The arrays run parallel to the code points. These stop the test before a wrong length
        // could mislead later checks.
        ASSERT_EQ(styled.colors.size(), styled.Size());
        ASSERT_EQ(styled.weights.size(), styled.Size());
        ASSERT_EQ(styled.sourceOffsets.size(), styled.Size());
    }
}

TEST(RichTextTest, StylesFollowTheTags) {
    const std::string text = "a<b>b<color=#00ff00>c</color></b>d";
    auto s = RichText::Parse(text, true, Color::Black(), FontWeight::Regular);
    ASSERT_EQ(PlainText(s), "abcd");
    const Color green = Color::Rgb255(0, 255, 0);
    EXPECT_EQ(s.colors[0], Color::Black());
    EXPECT_EQ(s.colors[2], green);
    EXPECT_EQ(s.colors[3], Color::Black());
    EXPECT_EQ(s.weights[0], FontWeight::Regular);
    // "c" sits inside both tags, so it must be green and bold: a colour tag leaves the weight
    // alone.
    EXPECT_EQ(s.weights[1], FontWeight::Bold);
    EXPECT_EQ(s.weights[2], FontWeight::Bold);
    EXPECT_EQ(s.weights[3], FontWeight::Regular);
    // Offsets count bytes of the tagged input, here 0, 4, 20 and 33. Indexing by byte works
    // because this text is pure ASCII.
    for (size_t i = 0; i < s.Size(); ++i)
        EXPECT_EQ(static_cast<char32_t>(text[s.sourceOffsets[i]]), s.codepoints[i]);
}

TEST(RichTextTest, TagsAreTextWhenParsingIsOff) {
    auto s = RichText::Parse("<b>x</b>", false, Color::White(), FontWeight::Bold);
    EXPECT_EQ(PlainText(s), "<b>x</b>");
    // Index 3 is the "x". Its bold comes from the base weight argument, not from the tag.
    EXPECT_EQ(s.weights[3], FontWeight::Bold);
}

TEST(Utf8Test, ToUtf16PairsAboveTheBasicPlaneAndReplacesBadBytes) {
    EXPECT_EQ(Utf8::ToUtf16("ab"), u"ab");
    EXPECT_EQ(Utf8::ToUtf16("سلام"), u"سلام");
    EXPECT_EQ(Utf8::ToUtf16("\xF0\x9F\x98\x80"), std::u16string({0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8::ToUtf16("a\xFF"), u"a\uFFFD");
}

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
    std::vector<uint32_t> offsets;
    auto cps = Utf8::Decode("a\xd8\xb3\xe2\x80\x8c\xf0\x9f\x98\x80", &offsets);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'س', 0x200C, 0x1F600}));
    // Each offset is the sum of the lengths before it: 1, 2 and 3 bytes give 0, 1, 3, 6.
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 6}));

    struct Case {
        std::string bytes;
        size_t count;
    };
    const Case bad[] = {
        {"\xff", 1},              // never valid
        {"\xd8", 1},              // truncated at the end
        {"\xd8x", 2},             // continuation missing
        {"\xc0\xaf", 2},          // overlong '/'
        {"\xed\xa0\x80", 3},      // surrogate
        {"\xf4\x90\x80\x80", 4},  // past U+10FFFF
    };
    for (const auto& c : bad) {
        auto d = Utf8::Decode(c.bytes);
        EXPECT_EQ(d.size(), c.count);
        // Only the first result must be a replacement, since "\xd8x" keeps its "x" as the second.
        EXPECT_EQ(d[0], 0xFFFDu);
    }
    EXPECT_EQ(Utf8::Encode(U"سلام a"), "سلام a");
}

}  // namespace
}  // namespace engine
