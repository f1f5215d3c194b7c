/*
 * Draws text labels through the real renderer and judges them by the pixels that come out and by
 * the counters the renderer keeps for its last frame. A test makes labels on the fixture's canvas,
 * has a frame drawn, then scans a box of the screen for dark or red pixels, or compares whole
 * captures byte for byte. The order of frames matters: a label's first frame after a change and
 * its later steady frames take different drawing paths, so the number of frames drawn before a
 * check decides which path it covers.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::test {
namespace {

// Ink of dark labels on a white background, found by scanning the label's box.
class LabelTest : public RenderFixture {
protected:
    // InkIn tells ink by darkness, so the background has to be white; on a dark one every pixel of
    // the box would count.
    void SetUp() override {
        RenderFixture::SetUp();
        renderer->SetBackground(Color::White());
    }
    // With no ink found, minX stays at 1 << 30 and maxX at -1, so the extents mean something only
    // when count is above zero.
    struct Ink {
        int count = 0;
        int minX = 1 << 30, maxX = -1;
        int coloured = 0;  // pixels clearly red
    };
    // Box given in canvas units by its centre and size.
    Ink InkIn(Vector2 center, Vector2 size) const {
        Ink ink;
        // Canvas y grows upwards and screen y downwards, so b, the upper right corner, has the
        // smaller screen y and the row loop runs from b.y to a.y.
        Vector2 a = Canvas::CanvasToScreen(center - size / 2), b = Canvas::CanvasToScreen(center + size / 2);
        for (int y = static_cast<int>(b.y); y < static_cast<int>(a.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                Renderer::Pixel p = renderer->ReadPixel(x, y);
                // Tested before the brightness cut, as a pixel can be both: pure red sums to 255
                // and counts as coloured and as ink, while (190, 80, 80) sums to 350 and counts as
                // coloured only.
                if (p.r > 180 && p.g < 90 && p.b < 90) ++ink.coloured;
                if (p.r + p.g + p.b > 300) continue;
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
        return ink;
    }
};

TEST_F(LabelTest, PersianLabelDrawsInkInsideItsBox) {
    MakeLabel("سلام دنیا", {540, 960}, {800, 200}, 80);
    renderer->DrawFrame();
    Ink inside = InkIn({540, 960}, {800, 200});
    EXPECT_GT(inside.count, 400);
    // This box spans canvas y 1100 to 1300 and the label's own 860 to 1060, so ink here would mean
    // the text left its box.
    Ink above = InkIn({540, 1200}, {800, 200});
    EXPECT_EQ(above.count, 0);
    EXPECT_EQ(renderer->LastStats().labels, 1);
}

TEST_F(LabelTest, AlignmentPlacesTheInk) {
    struct Case {
        TextAnchor anchor;
        bool rtl;
        float expectMinX, expectMaxX;  // fraction of the box the ink must lie within
    } cases[] = {
        {TextAnchor::MiddleRight, true, 0.5f, 1.f},
        {TextAnchor::MiddleLeft, true, 0.f, 0.5f},
        {TextAnchor::MiddleCenter, true, 0.25f, 0.75f},
        {TextAnchor::MiddleRight, false, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        // The previous case's label has to go, or its ink would widen the extents measured for
        // this one; the canvas goes with it and is made again before the next label.
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* label = MakeLabel("کتاب", {540, 960}, {1000, 200}, 60);
        label->SetAlignment(c.anchor);
        label->SetRightToLeft(c.rtl);
        renderer->DrawFrame();
        Ink ink = InkIn({540, 960}, {1000, 200});
        ASSERT_GT(ink.count, 50);
        // The box starts at 540 - 1000 / 2 = 40 canvas units. For the centred case the ink must
        // then lie between 290 and 790 units, both scaled to screen pixels.
        float boxLeft = Canvas::CanvasToScreen({40, 0}).x, boxWidth = 1000 * Canvas::ScaleFactor();
        EXPECT_GE(ink.minX, boxLeft + c.expectMinX * boxWidth) << static_cast<int>(c.anchor);
        EXPECT_LE(ink.maxX, boxLeft + c.expectMaxX * boxWidth) << static_cast<int>(c.anchor);
    }
}

TEST_F(LabelTest, FontSizeIsInCanvasUnits) {
    auto* label = MakeLabel("ببببب", {540, 960}, {1000, 400}, 40);
    renderer->DrawFrame();
    Ink small = InkIn({540, 960}, {1000, 400});
    label->SetFontSize(80);
    renderer->DrawFrame();
    Ink big = InkIn({540, 960}, {1000, 400});
    // Doubling the font size should double the ink's width; the tolerance leaves room for edges
    // that fall on whole pixels.
    float ratio = static_cast<float>(big.maxX - big.minX) / static_cast<float>(small.maxX - small.minX);
    EXPECT_NEAR(ratio, 2.f, 0.25f);
}

TEST_F(LabelTest, RichTextColourTagsColourTheirGlyphs) {
    auto* label = MakeLabel("<color=#ff0000>قرمز</color> سیاه", {540, 960}, {1000, 200}, 60);
    renderer->DrawFrame();
    Ink ink = InkIn({540, 960}, {1000, 200});
    EXPECT_GT(ink.coloured, 50);
    label->SetRichText(false);
    renderer->DrawFrame();
    EXPECT_EQ(InkIn({540, 960}, {1000, 200}).coloured, 0) << "tags shown as text, in the label's colour";
}

TEST_F(LabelTest, AStaticFrameReshapesNothing) {
    auto* label = MakeLabel("امتیاز ۱۲", {540, 960}, {800, 200}, 60);
    MakeLabel("سکه", {540, 600}, {800, 200}, 60);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().labelsShaped, 2);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().labelsShaped, 0);
    EXPECT_EQ(renderer->LastStats().atlasUploads, 0);
    label->SetColor(Color::Rgb255(255, 0, 0));
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().labelsShaped, 0) << "colour is applied when drawing";
    EXPECT_GT(InkIn({540, 960}, {800, 200}).coloured, 50);
    // Only one of the two labels changes its text, so a count of 2 here would mean the untouched
    // one was shaped again.
    label->SetText("امتیاز ۱۳");
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().labelsShaped, 1);
}

TEST_F(LabelTest, PersianDigitsShapeDifferentlyFromPreservedOnes) {
    auto* label = MakeLabel("12345", {540, 960}, {1000, 200}, 80);
    renderer->DrawFrame();
    auto persian = renderer->Capture();
    label->SetPreserveNumbers(true);
    renderer->DrawFrame();
    EXPECT_NE(renderer->Capture(), persian);
}

TEST_F(LabelTest, TransparentOrDisabledLabelsDrawNothing) {
    auto* label = MakeLabel("سلام", {540, 960}, {800, 200}, 80);
    label->SetColor(Color(0, 0, 0, 0));
    renderer->DrawFrame();
    EXPECT_EQ(InkIn({540, 960}, {800, 200}).count, 0);
    // Back to an opaque colour first, so that the empty box below can only come from disabling the
    // label.
    label->SetColor(Color::Black());
    label->SetEnabled(false);
    renderer->DrawFrame();
    EXPECT_EQ(InkIn({540, 960}, {800, 200}).count, 0);
}

TEST_F(LabelTest, NewGlyphsFromManyLabelsUploadThePageOnce) {
    // Each label brings letters the page has not seen, and all of them must still show.
    const char* words[] = {"کتاب", "سلام", "دنیا", "ژاله", "فصل", "غذا"};
    // Centres run from 300 to 1550 in steps of 250 with boxes 200 high, so no box overlaps the
    // next and each word's ink is counted alone.
    for (int i = 0; i < 6; ++i)
        MakeLabel(words[i], {540, 300.f + 250.f * static_cast<float>(i)}, {800, 200}, 60);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().labelsShaped, 6);
    EXPECT_EQ(renderer->LastStats().atlasUploads, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(InkIn({540, 300.f + 250.f * static_cast<float>(i)}, {800, 200}).count, 50) << words[i];
}

// From its second steady frame a label is drawn from one texture of its glyphs; it must look as
// the glyph-by-glyph frame did, wherever its origin falls inside a pixel.
TEST_F(LabelTest, ABakedLabelLooksAsItsGlyphsDrawnOneByOne) {
    struct Case {
        const char* text;
        Vector2 center;
        bool wrap;
    } cases[] = {
        {"سلام دنیا", {540, 960}, false},
        {"<color=#ff0000>قرمز</color> سیاه", {540.7f, 960.3f}, false},    // colour tags, half pixels
        {"امتیاز ۱۲۳ بازی کلمه فارسی پنج حرفی", {541.2f, 959.6f}, true},  // wrapped lines
    };
    for (const Case& c : cases) {
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* label = MakeLabel(c.text, c.center, {500, 400}, 60);
        label->SetWrap(c.wrap);
        // No DrawFrame comes before this capture, so it has to show the new label's first frame;
        // the DrawFrame after it brings the label to its steady state for the second capture.
        const std::vector<uint8_t> glyphByGlyph = renderer->Capture();
        renderer->DrawFrame();
        const std::vector<uint8_t> baked = renderer->Capture();
        ASSERT_EQ(glyphByGlyph.size(), baked.size());
        int inked = 0, differing = 0, worst = 0;
        for (size_t i = 0; i < baked.size(); i += 4) {
            // Reads the red channel alone, so black text counts but pure red glyphs, with red at
            // 255, do not.
            inked += glyphByGlyph[i] < 200;
            int d = 0;
            // The largest difference over red, green and blue; alpha is left out. The bytes are
            // promoted to int before subtracting, so a negative difference is handled.
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(glyphByGlyph[i + k] - baked[i + k]));
            differing += d > 0;
            worst = std::max(worst, d);
        }
        // Guards the comparison: two blank captures would also match perfectly.
        EXPECT_GT(inked, 200) << c.text;
        EXPECT_LE(worst, 8) << c.text << ": only rounding apart (" << differing << " pixels differ)";
    }
}

TEST_F(LabelTest, AChangeToABakedLabelShowsOnItsFirstFrame) {
    auto* label = MakeLabel("سلام", {540, 960}, {800, 200}, 80);
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    const std::vector<uint8_t> before = renderer->Capture();
    label->SetColor(Color::Rgb255(255, 0, 0));
    renderer->DrawFrame();
    EXPECT_GT(InkIn({540, 960}, {800, 200}).coloured, 50) << "the new colour";
    renderer->DrawFrame();
    EXPECT_GT(InkIn({540, 960}, {800, 200}).coloured, 50) << "and once baked";
    // The colour must return to black as well as the text, or the final comparison with the first
    // capture could not match.
    label->SetColor(Color::Black());
    label->SetText("دنیا");
    renderer->DrawFrame();
    EXPECT_NE(renderer->Capture(), before) << "the new text";
    label->SetText("سلام");
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    EXPECT_EQ(renderer->Capture(), before) << "the old text again, baked again";
    Ink atRest = InkIn({540, 960}, {800, 200});
    RectTransform::Of(label->GetGameObject())->SetAnchoredPosition({540 + 100.5f, 960});
    renderer->DrawFrame();
    // The search box moves 100 units with the label, so its ink is measured whole in the new
    // place.
    Ink moved = InkIn({640, 960}, {800, 200});
    EXPECT_NEAR(moved.minX - atRest.minX, 100.5f * Canvas::ScaleFactor(), 1.f) << "moved with its rect";
}

TEST_F(LabelTest, BakedLabelsSurviveAResize) {
    MakeLabel("سلام دنیا", {540, 960}, {800, 200}, 80);
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    renderer->Resize(270, 480);  // a new surface and renderer: the old textures go with it
    // Checking each of the three frames covers both the glyph-by-glyph drawing after the resize
    // and the baked drawing that follows.
    for (int i = 0; i < 3; ++i) {
        renderer->DrawFrame();
        EXPECT_GT(InkIn({540, 960}, {800, 200}).count, 50) << "frame " << i;
    }
}

// The page went up whole on the first frame; letters met later are sent as the rows they took,
// and must show from the page on their first (glyph-by-glyph) frame.
TEST_F(LabelTest, LettersMetLaterShowFromThePagesChangedRows) {
    MakeLabel("سلام", {540, 1500}, {800, 200}, 60);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->LastStats().atlasUploads, 1);
    const char* words[] = {"ژاله", "غذا", "فصل"};
    for (int i = 0; i < 3; ++i) {
        // Centres at 1200, 900 and 600 keep the new words clear of each other and of the first at
        // 1500.
        MakeLabel(words[i], {540, 1200.f - 300.f * static_cast<float>(i)}, {800, 200}, 60);
        renderer->DrawFrame();
        EXPECT_EQ(renderer->LastStats().atlasUploads, 1) << words[i];
        EXPECT_GT(InkIn({540, 1200.f - 300.f * static_cast<float>(i)}, {800, 200}).count, 50) << words[i];
    }
    // Sending only some rows must leave the glyphs already on the page intact.
    EXPECT_GT(InkIn({540, 1500}, {800, 200}).count, 50) << "the first word still shows";
}

}  // namespace
}  // namespace engine::test
