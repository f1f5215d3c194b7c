// Persian shaping and bidi order: joined letter forms, ZWNJ, digits, direction marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestFonts.h"

namespace engine::testing {
namespace {

class TextShapingTest : public TextFixture {};

// Every letter of these words is 2 bytes in UTF-8, so letter i starts at byte 2 * i.
TEST_F(TextShapingTest, PersianWordRunsRightToLeftWithFirstLetterJoined) {
    for (const std::string word : {"سلام", "کتاب", "گربه"}) {
        SCOPED_TRACE(word);
        auto quads = AllQuads(Rtl(word));
        ASSERT_GE(quads.size(), 3u);
        std::sort(quads.begin(), quads.end(),
                  [](const GlyphQuad& a, const GlyphQuad& b) { return a.sourceOffset < b.sourceOffset; });
        for (size_t i = 1; i < quads.size(); ++i) EXPECT_LT(quads[i].dst.x, quads[i - 1].dst.x);
        const std::string first = word.substr(0, 2);
        EXPECT_NE(GlyphOf(word, 0), GlyphOf(first, 0)) << "first letter kept its isolated form";
    }
}

TEST_F(TextShapingTest, KetabUsesContextualFormsOnlyWhereLettersJoin) {
    const std::string word = "کتاب";
    // ک initial, ت medial, ا final; ب follows alef, which never joins forward, so it stands alone.
    const bool joined[] = {true, true, true, false};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const uint32_t inWord = GlyphOf(word, 2 * i);
        const uint32_t alone = GlyphOf(word.substr(2 * i, 2), 0);
        if (joined[i]) {
            EXPECT_NE(inWord, alone);
        } else {
            EXPECT_EQ(inWord, alone);
        }
    }
}

TEST_F(TextShapingTest, ZwnjStopsTheJoin) {
    const std::string zwnj = "\u200C";
    const std::string withZwnj = "می" + zwnj + "روم";  // م ی ZWNJ ر و م
    const std::string without = "میروم";
    const uint32_t ye = 2, reAfterZwnj = 7, reJoined = 4;
    // ی before the ZWNJ ends its join: the same final form as in "می", not the medial one of "میروم".
    EXPECT_EQ(GlyphOf(withZwnj, ye), GlyphOf("می", ye));
    EXPECT_NE(GlyphOf(withZwnj, ye), GlyphOf(without, ye));
    // ر after the ZWNJ stands alone instead of joining to ی.
    EXPECT_EQ(GlyphOf(withZwnj, reAfterZwnj), GlyphOf("ر", 0));
    EXPECT_NE(GlyphOf(withZwnj, reAfterZwnj), GlyphOf(without, reJoined));
    EXPECT_FALSE(QuadAt(Rtl(withZwnj), 4).has_value()) << "ZWNJ itself was drawn";
}

TEST_F(TextShapingTest, DigitsKeepLeftToRightOrderInsidePersian) {
    struct Case {
        std::string text;
        uint32_t wordOffset;   // a Persian letter before the number
        uint32_t digitsStart;  // byte offset of the first digit
        uint32_t digitBytes;
    };
    const Case cases[] = {
        {"سال ۱۴۰۲ است", 0, 7, 2},
        {"سال 1402 است", 0, 7, 1},
        {"عدد 123", 0, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = Rtl(c.text);
        auto word = QuadAt(r, c.wordOffset);
        ASSERT_TRUE(word);
        float previous = -1e9f;
        for (uint32_t d = 0; d < 3; ++d) {
            auto digit = QuadAt(r, c.digitsStart + d * c.digitBytes);
            ASSERT_TRUE(digit) << "digit " << d;
            EXPECT_GT(digit->dst.x, previous);
            EXPECT_LT(digit->dst.x, word->dst.x) << "number should sit left of the word that precedes it";
            previous = digit->dst.x;
        }
    }
}

TEST_F(TextShapingTest, DirectionMarksAreNotDrawn) {
    const std::string rlm = "\u200F", lrm = "\u200E";
    const size_t plain = Rtl("سلام").GlyphCount();
    EXPECT_EQ(Rtl("سلام" + rlm).GlyphCount(), plain);
    EXPECT_EQ(Rtl(lrm + "سلام" + rlm).GlyphCount(), plain);
    EXPECT_EQ(Ltr("abc" + lrm).GlyphCount(), Ltr("abc").GlyphCount());
}

TEST_F(TextShapingTest, DirectionMarksSteerNeutralCharacters) {
    // In a right-to-left label a trailing "!" after Latin text takes the label's direction and goes
    // to the far left; an LRM after it binds it to the Latin text, so it stays on the right of "c".
    auto bare = Rtl("abc!");
    auto marked = Rtl("abc!\u200E");
    auto bang = QuadAt(bare, 3), a = QuadAt(bare, 0);
    ASSERT_TRUE(bang && a);
    EXPECT_LT(bang->dst.x, a->dst.x);
    auto bangMarked = QuadAt(marked, 3), c = QuadAt(marked, 2);
    ASSERT_TRUE(bangMarked && c);
    EXPECT_GT(bangMarked->dst.x, c->dst.x);
}

TEST_F(TextShapingTest, PlainLtrLabelRunsLeftToRight) {
    auto r = Ltr("abc 12");
    auto quads = AllQuads(r);
    ASSERT_EQ(quads.size(), 5u) << "the space has no glyph";
    const uint32_t offsets[] = {0, 1, 2, 4, 5};
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].sourceOffset, offsets[i]);
        if (i > 0) {
            EXPECT_GT(quads[i].dst.x, quads[i - 1].dst.x);
        }
    }
}

TEST_F(TextShapingTest, PersianInsideLtrLabelStillReadsRightToLeft) {
    auto r = Ltr("ab کتاب");
    auto a = QuadAt(r, 0), kaf = QuadAt(r, 3), be = QuadAt(r, 9);
    ASSERT_TRUE(a && kaf && be);
    EXPECT_LT(a->dst.x, be->dst.x);
    EXPECT_GT(kaf->dst.x, be->dst.x);
}

TEST_F(TextShapingTest, BracketsMirrorInRightToLeftText) {
    // "(" at the logical start of Persian text shows as ")" on the right-hand side.
    auto r = Rtl("(سلام)");
    auto open = QuadAt(r, 0), close = QuadAt(r, 9);
    ASSERT_TRUE(open && close);
    EXPECT_GT(open->dst.x, close->dst.x);
    EXPECT_EQ(open->glyphId, QuadAt(Ltr(")"), 0)->glyphId);
}

}  // namespace
}  // namespace engine::testing
