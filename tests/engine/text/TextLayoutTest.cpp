// Line breaking, alignment in the box, shrink-to-fit, rich-text colours and missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TextTestFonts.h"
#include "engine/core/Assets.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

// The helpers measure the glyph quads themselves, which can differ slightly from the line's
// advance width.
class TextLayoutTest : public TextFixture {
protected:
    static float RightmostEdge(const TextLayoutResult& r) {
        // Starts far outside any layout, so a result without glyphs returns this value and stands
        // out.
        float right = -1e9f;
        for (const auto& q : AllQuads(r)) right = std::max(right, q.dst.Right());
        return right;
    }
    static float LeftmostEdge(const TextLayoutResult& r) {
        float left = 1e9f;
        for (const auto& q : AllQuads(r)) left = std::min(left, q.dst.x);
        return left;
    }
};

TEST_F(TextLayoutTest, NewlineStartsASecondLine) {
    auto r = Rtl("سلام\nکتاب");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_GT(r.lines[1].baseline, r.lines[0].baseline);
    // The first word is four letters of two bytes, at offsets 0 to 7. The newline is byte 8 and
    // has no glyph, so the second line starts at 9.
    for (const auto& q : r.lines[0].glyphs) EXPECT_LT(q.sourceOffset, 8u);
    for (const auto& q : r.lines[1].glyphs) EXPECT_GT(q.sourceOffset, 8u);
    EXPECT_FALSE(r.lines[1].glyphs.empty());
    EXPECT_GT(r.size.y, 1.5f * (r.lines[1].baseline - r.lines[0].baseline));
}

TEST_F(TextLayoutTest, EmptyParagraphsKeepTheirLines) {
    // Even an empty string has one line, and a blank line between two newlines counts too. A
    // carriage return followed by a newline is a single break.
    EXPECT_EQ(Ltr("").lines.size(), 1u);
    EXPECT_EQ(Ltr("a\n\nb").lines.size(), 3u);
    EXPECT_EQ(Ltr("a\r\nb").lines.size(), 2u);
    EXPECT_EQ(Ltr("a\r\nb").GlyphCount(), 2u) << "carriage return drawn";
}

TEST_F(TextLayoutTest, LineSpacingScalesTheGapBetweenBaselines) {
    TextLayoutOptions o;
    o.fontSize = 30;
    auto single = layout.Layout("a\nb", o);
    o.lineSpacing = 2;
    auto doubled = layout.Layout("a\nb", o);
    const float gap1 = single.lines[1].baseline - single.lines[0].baseline;
    const float gap2 = doubled.lines[1].baseline - doubled.lines[0].baseline;
    EXPECT_NEAR(gap2, 2 * gap1, 1.5f);
}

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesLineInTheBox) {
    const float boxW = 500;
    struct Case {
        TextHAlign align;
        float expectedX;  // as a fraction of the free space
    };
    for (const Case c :
         {Case{TextHAlign::Left, 0}, Case{TextHAlign::Center, 0.5f}, Case{TextHAlign::Right, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextLayoutOptions o;
        // Alignment stays physical for right-to-left text: Left still means the left side of the
        // box.
        o.rightToLeft = true;
        o.boxSize = {boxW, 100};
        o.hAlign = c.align;
        auto r = layout.Layout("سلام دنیا", o);
        ASSERT_EQ(r.lines.size(), 1u);
        const auto& line = r.lines[0];
        EXPECT_NEAR(line.x, (boxW - line.width) * c.expectedX, 0.01f);
        if (c.align == TextHAlign::Right) {
            EXPECT_NEAR(line.x + line.width, boxW, 0.01f);
            // Ink need not end exactly where the advance does, so it may pass the edge by up to 2
            // pixels or stop less than 6 short.
            EXPECT_LE(RightmostEdge(r), boxW + 2);
            EXPECT_GT(RightmostEdge(r), boxW - 6);
        }
        if (c.align == TextHAlign::Left) {
            EXPECT_LT(LeftmostEdge(r), 6);
        }
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTextInTheBox) {
    const float boxH = 300;
    for (auto [align, fraction] : {std::pair{TextVAlign::Top, 0.f}, std::pair{TextVAlign::Middle, 0.5f},
                                   std::pair{TextVAlign::Bottom, 1.f}}) {
        TextLayoutOptions o;
        o.boxSize = {400, boxH};
        o.vAlign = align;
        auto r = layout.Layout("abc", o);
        // Works like the horizontal case: text 40 high in this box starts at 0, 130 or 260.
        EXPECT_NEAR(r.bounds.y, (boxH - r.size.y) * fraction, 1.f);
        EXPECT_NEAR(r.lines[0].top, r.bounds.y, 1.f);
    }
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesInReadingOrder) {
    TextLayoutOptions o;
    o.rightToLeft = true;
    o.fontSize = 32;
    o.wrap = true;
    o.hAlign = TextHAlign::Right;
    const std::string text = "کتاب خوب را خواندم و لذت بردم";
    // Measured before a box is set, so this is the width of the whole text on one line.
    const float oneLine = layout.Layout(text, o).size.x;
    // Two lines of 45% cover at most 90% of that width, hence the three or more lines expected
    // below. The zero height sets no limit, as `fits` is still true at the end.
    o.boxSize = {oneLine * 0.45f, 0};
    auto r = layout.Layout(text, o);
    ASSERT_GE(r.lines.size(), 3u);
    uint32_t previousMax = 0;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& line = r.lines[i];
        EXPECT_LE(line.width, o.boxSize.x + 0.01f);
        EXPECT_NEAR(line.x + line.width, o.boxSize.x, 0.01f);
        ASSERT_FALSE(line.glyphs.empty());
        // Each line continues the text where the one above stopped.
        uint32_t lo = UINT32_MAX, hi = 0;
        // Takes the lowest and highest byte offset, so the check does not depend on the order of
        // glyphs within a right-to-left line.
        for (const auto& q : line.glyphs)
            lo = std::min(lo, q.sourceOffset), hi = std::max(hi, q.sourceOffset);
        if (i > 0) {
            EXPECT_GT(lo, previousMax);
        }
        previousMax = hi;
    }
    EXPECT_TRUE(r.fits);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxGetsItsOwnLine) {
    TextLayoutOptions o;
    o.wrap = true;
    o.boxSize = {30, 0};
    auto r = layout.Layout("a wwwwwwww b", o);
    // The long word is not split: it sits alone on the middle line and sticks out of the box,
    // which `fits` reports.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FALSE(r.fits);
    EXPECT_GT(r.lines[1].width, 30);
}

TEST_F(TextLayoutTest, WithoutWrapALongTextStaysOnOneLine) {
    TextLayoutOptions o;
    o.boxSize = {50, 0};
    auto r = layout.Layout("a long line of text", o);
    EXPECT_EQ(r.lines.size(), 1u);
    // Without wrapping the box does not limit the line; `fits` just reports that it is too wide.
    EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    struct Case {
        bool wrap;
        Vector2 box;
    };
    const std::string text = "این یک جملهٔ نسبتاً بلند است که باید کوچک شود";
    for (const Case c : {Case{false, {240, 80}}, Case{true, {200, 160}}}) {
        SCOPED_TRACE(c.wrap);
        TextLayoutOptions o;
        o.rightToLeft = true;
        o.fontSize = 64;
        o.minFontSize = 6;
        o.boxSize = c.box;
        o.wrap = c.wrap;
        // First laid out without best fit, to show that the text overflows at 64 and that the size
        // is left alone.
        auto before = layout.Layout(text, o);
        EXPECT_FALSE(before.fits);
        EXPECT_EQ(before.fontSize, 64);
        o.bestFit = true;
        auto r = layout.Layout(text, o);
        EXPECT_TRUE(r.fits);
        EXPECT_LT(r.fontSize, 64);
        EXPECT_LE(r.size.x, c.box.x + 0.01f);
        EXPECT_LE(r.size.y, c.box.y + 0.01f);
        // The measured size must fit to within rounding, but the ink gets 3 pixels of slack on
        // either side.
        EXPECT_LE(RightmostEdge(r), c.box.x + 3);
        EXPECT_GE(LeftmostEdge(r), -3);
        if (c.wrap) {
            EXPECT_GT(r.lines.size(), 1u);
        }
        // One pixel larger would not have fitted.
        o.bestFit = false;
        // Shows that the chosen size is the largest that fits: had it been 17, then 18 would have
        // to overflow.
        o.fontSize = static_cast<float>(r.fontSize + 1);
        EXPECT_FALSE(layout.Layout(text, o).fits);
    }
}

TEST_F(TextLayoutTest, BestFitStopsAtTheMinimumSize) {
    TextLayoutOptions o;
    o.fontSize = 40;
    o.minFontSize = 20;
    o.bestFit = true;
    o.boxSize = {30, 30};
    auto r = layout.Layout("far too long for this box", o);
    // The minimum wins over fitting. The text is still laid out at 20 and overflows the box rather
    // than vanishing.
    EXPECT_EQ(r.fontSize, 20);
    EXPECT_FALSE(r.fits);
    EXPECT_GT(r.GlyphCount(), 0u);
}

TEST_F(TextLayoutTest, BestFitKeepsTheSizeWhenTextAlreadyFits) {
    TextLayoutOptions o;
    o.fontSize = 24;
    o.bestFit = true;
    o.boxSize = {400, 100};
    // Best fit only shrinks: spare room in the box does not enlarge the text.
    EXPECT_EQ(layout.Layout("ok", o).fontSize, 24);
}

TEST_F(TextLayoutTest, QuadsPointInsideAtlasPages) {
    auto r = Rtl("سلام 123 دنیا\nکتاب", 48);
    ASSERT_GT(r.GlyphCount(), 0u);
    for (const auto& q : AllQuads(r)) {
        ASSERT_GE(q.page, 0);
        ASSERT_LT(q.page, atlas.PageCount());
        const AtlasPage& page = atlas.Page(q.page);
        EXPECT_GE(q.src.x, 0);
        EXPECT_GE(q.src.y, 0);
        EXPECT_LE(q.src.x + q.src.w, page.width);
        EXPECT_LE(q.src.y + q.src.h, page.height);
        // Quads have the size of their atlas rect, so glyphs are placed at one page pixel to one
        // layout unit.
        EXPECT_EQ(q.dst.w, static_cast<float>(q.src.w));
        EXPECT_EQ(q.dst.h, static_cast<float>(q.src.h));
    }
    // A matching generation means that the page numbers and rects checked above still belong to
    // the atlas as it is now.
    EXPECT_EQ(r.atlasGeneration, atlas.Generation());
}

TEST_F(TextLayoutTest, WarmLayoutDoesNotTouchTheAtlas) {
    // The first layout fills the atlas; the second, of the same text at the same size, has to find
    // all its glyphs there.
    Rtl("سلام دنیا");
    const uint64_t version = atlas.Version();
    const size_t glyphs = atlas.GlyphCount();
    Rtl("سلام دنیا");
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
}

TEST_F(TextLayoutTest, ColourTagColoursOnlyTheEnclosedGlyphs) {
    TextLayoutOptions o;
    o.richText = true;
    o.color = Color::White();
    const std::string text = "ab<color=#ff0000>cd</color>e";
    auto r = layout.Layout(text, o);
    auto quads = AllQuads(r);
    // Just the five letters are drawn; the tags produce no quads.
    ASSERT_EQ(quads.size(), 5u);
    const Color red = Color::Rgb255(255, 0, 0);
    for (const auto& q : quads) {
        // Offsets count bytes of the original string, tags included, so they can index `text`
        // directly.
        const char ch = text[q.sourceOffset];
        EXPECT_EQ(q.color, (ch == 'c' || ch == 'd') ? red : Color::White()) << ch;
    }
}

TEST_F(TextLayoutTest, ColourTagsNestAndCarryAlpha) {
    TextLayoutOptions o;
    o.richText = true;
    o.color = Color::Black();
    const std::string text = "<color=#ff0000>a<color=#0000ff80>b</color>c</color>d";
    auto r = layout.Layout(text, o);
    // The last two hex digits of the inner tag are alpha: 0x80 is 128.
    const Color red = Color::Rgb255(255, 0, 0), blue = Color::Rgb255(0, 0, 255, 128);
    auto at = [&](char ch) {
        // The letter right after a tag's '>'.
        auto q = QuadAt(r, static_cast<uint32_t>(text.find(std::string(">") + ch) + 1));
        EXPECT_TRUE(q) << ch;
        return q ? q->color : Color::Clear();
    };
    EXPECT_EQ(at('a'), red);
    EXPECT_EQ(at('b'), blue);
    // Closing the inner tag goes back to the outer colour, and closing the outer one to the colour
    // in the options.
    EXPECT_EQ(at('c'), red);
    EXPECT_EQ(at('d'), Color::Black());
}

TEST_F(TextLayoutTest, ColourTagInsideAWordKeepsTheLettersJoined) {
    TextLayoutOptions o;
    o.richText = true;
    o.rightToLeft = true;
    const std::string tagged = "ک<color=#00ff00>ت</color>اب";
    auto r = layout.Layout(tagged, o);
    // The first letter takes 2 bytes and the tag 15, so the coloured letter starts at byte 17.
    auto te = QuadAt(r, 2 + 15);  // after "ک" and the opening tag
    ASSERT_TRUE(te);
    EXPECT_EQ(te->color, Color::Rgb255(0, 255, 0));
    // Letters change shape with their neighbours, so the glyph must be the one used at byte 2 of
    // the untagged word.
    EXPECT_EQ(te->glyphId, GlyphOf("کتاب", 2)) << "the tag broke the join";
    EXPECT_EQ(r.GlyphCount(), Rtl("کتاب").GlyphCount());
}

TEST_F(TextLayoutTest, BoldTagUsesTheBoldFont) {
    // Without a bold font the layout falls back to the regular one, and the comparison below would
    // mean nothing.
    ASSERT_TRUE(fonts.HasWeight(FontWeight::Bold));
    TextLayoutOptions o;
    o.richText = true;
    auto tagged = AllQuads(layout.Layout("a<b>m</b>", o));
    o.richText = false;
    auto regular = AllQuads(layout.Layout("am", o));
    o.weight = FontWeight::Bold;
    auto bold = AllQuads(layout.Layout("am", o));
    ASSERT_EQ(tagged.size(), 2u);
    // The source rect shows which font a glyph came from: `a` must match the regular layout and
    // the tagged `m` the bold one.
    EXPECT_EQ(tagged[0].src, regular[0].src);
    EXPECT_EQ(tagged[1].src, bold[1].src);
    EXPECT_NE(tagged[1].src, regular[1].src);
}

TEST_F(TextLayoutTest, TagsAreTextWhenRichTextIsOff) {
    TextLayoutOptions o;
    const std::string text = "<color=#ff0000>a</color>";
    // With tags as plain text, the letter and the tag characters are counted apart and must add up
    // to the whole.
    EXPECT_EQ(layout.Layout(text, o).GlyphCount(),
              Ltr("a").GlyphCount() + Ltr("<color=#ff0000></color>").GlyphCount());
}

TEST_F(TextLayoutTest, InvalidUtf8IsDrawnAsReplacementNotACrash) {
    // The literal is split because `b` is a hex digit and would otherwise join the escape before
    // it. The six bytes hold two that never occur in UTF-8 and, at the end, a three-byte sequence
    // cut short.
    auto r =
        Ltr(std::string("a\xff\xfe"
                        "b\xe2\x82",
                        6));
    EXPECT_GE(r.GlyphCount(), 2u);
}

// Collects warnings in place of the normal log, so the tests can check that a missing font is
// reported. TearDown restores the old sink, as the new one captures the fixture.
class MissingFontTest : public ::testing::Test {
protected:
    std::vector<std::string> warnings;
    Log::Sink previous;
    void SetUp() override {
        previous = Log::SetSink([this](Log::Level level, const std::string& m) {
            if (level == Log::Level::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override { Log::SetSink(std::move(previous)); }
};

TEST_F(MissingFontTest, LayoutYieldsNoGlyphsAndWarns) {
    FontLibrary fonts("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    GlyphAtlas atlas;
    TextLayout layout(fonts, atlas);
    TextLayoutOptions o;
    // Shrinking, wrapping text direction and tags aside, no size can help here, so the search has
    // to end with an invalid font at each size.
    o.bestFit = true;
    o.boxSize = {10, 10};
    o.richText = true;
    auto r = layout.Layout("سلام <b>x</b>", o);
    EXPECT_EQ(r.GlyphCount(), 0u);
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_FALSE(warnings.empty());
    EXPECT_FALSE(fonts.Get(FontWeight::Regular, 20)->IsValid());
}

TEST_F(MissingFontTest, MissingBoldFallsBackToRegular) {
    auto regular = Assets::Find("fonts/Vazirmatn-Regular.ttf");
    ASSERT_TRUE(regular);
    FontLibrary fonts(*regular, "/nonexistent/Bold.ttf");
    GlyphAtlas atlas;
    TextLayout layout(fonts, atlas);
    TextLayoutOptions o;
    o.weight = FontWeight::Bold;
    // Bold was asked for and cannot be loaded, yet all three letters are drawn, with a warning.
    EXPECT_EQ(layout.Layout("abc", o).GlyphCount(), 3u);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(MissingFontTest, TheDefaultLibraryLoadsTheFontsTheSettingsName) {
    const EngineSettings before = EngineSettings::Get();
    // An empty name leaves that weight without a font. The bold file is given as regular and the
    // regular file as bold, so a library that ignored the settings would not give these results.
    struct Case {
        std::string regular, bold;
        bool hasRegular, hasBold;
    } cases[] = {{"fonts/Vazirmatn-Bold.ttf", "", true, false},
                 {"", "fonts/Vazirmatn-Regular.ttf", false, true},
                 {"fonts/NoSuchFont.ttf", "", false, false}};
    for (const Case& c : cases) {
        EngineSettings s = before;
        s.regularFont = c.regular;
        s.boldFont = c.bold;
        EngineSettings::Set(s);
        // Built after the settings are changed, since a default library takes its font names from
        // them.
        FontLibrary fonts;
        EXPECT_EQ(fonts.HasWeight(FontWeight::Regular), c.hasRegular) << c.regular;
        EXPECT_EQ(fonts.HasWeight(FontWeight::Bold), c.hasBold) << c.bold;
    }
    // The settings are global, so they must be put back for later tests. The checks in the loop
    // are EXPECTs, which do not return early, so a failed one still reaches this line.
    EngineSettings::Set(before);
    EXPECT_FALSE(warnings.empty());
}

}  // namespace
}  // namespace engine::testing
