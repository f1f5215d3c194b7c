// Glyph atlas packing and caching, and the fonts it rasterises from.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// Loads the regular font at 32 pixels for each test and keeps the library at hand for tests that
// need other sizes.
class GlyphAtlasTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    std::shared_ptr<Font> font;
    void SetUp() override {
        font = fonts.Get(FontWeight::Regular, 32);
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // invalid font.
        ASSERT_TRUE(font->IsValid()) << "run scripts/setup for the font";
    }
    // Glyph index 0 stands for a character the font lacks. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    uint32_t Glyph(char32_t cp) {
        uint32_t id = font->GlyphIndex(cp);
        EXPECT_NE(id, 0u) << "font lacks U+" << std::hex << static_cast<uint32_t>(cp);
        return id;
    }
};

TEST_F(GlyphAtlasTest, SecondLookupIsCachedAndLeavesPagesAlone) {
    GlyphAtlas atlas;
    const AtlasGlyph* first = atlas.Find(*font, Glyph(U'م'));
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->Empty());
    const uint64_t version = atlas.Version();
    const uint64_t pageVersion = atlas.Page(first->page).version;
    // The same address, not just equal contents, shows that the cached entry was returned. The two
    // versions below must then stay put, as nothing was drawn.
    EXPECT_EQ(atlas.Find(*font, Glyph(U'م')), first);
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(atlas.Page(first->page).version, pageVersion);
    EXPECT_EQ(atlas.GlyphCount(), 1u);

    atlas.Find(*font, Glyph(U'ک'));
    EXPECT_GT(atlas.Version(), version);
    EXPECT_GT(atlas.Page(first->page).version, pageVersion);
}

TEST_F(GlyphAtlasTest, RowVersionsMarkTheRowsANewGlyphWrote) {
    GlyphAtlas atlas;
    const AtlasGlyph* first = atlas.Find(*font, Glyph(U'م'));
    ASSERT_FALSE(first->Empty());
    // Taken between the two lookups, so any row with a later version was written by the second
    // glyph.
    const uint64_t before = atlas.Page(first->page).version;
    // A tall glyph, so it reaches rows the first did not.
    const AtlasGlyph* second = atlas.Find(*font, Glyph(U'ک'));
    ASSERT_FALSE(second->Empty());
    ASSERT_EQ(second->page, first->page);
    const AtlasPage& page = atlas.Page(first->page);
    ASSERT_EQ(static_cast<int>(page.rowVersions.size()), page.height);
    for (int row = 0; row < page.height; ++row) {
        // The rect covers a half-open range of rows: y = 10 and h = 5 means rows 10 to 14.
        const bool written = row >= second->rect.y && row < second->rect.y + second->rect.h;
        const uint64_t v = page.rowVersions[static_cast<size_t>(row)];
        if (written)
            EXPECT_EQ(v, page.version) << "row " << row;
        else
            EXPECT_LE(v, before) << "row " << row << " was not written";
    }
}

TEST_F(GlyphAtlasTest, PageHoldsTheRasterisedCoverage) {
    GlyphAtlas atlas;
    const uint32_t id = Glyph(U'ب');
    const AtlasGlyph* g = atlas.Find(*font, id);
    ASSERT_TRUE(g && !g->Empty());
    Font::Bitmap bitmap;
    // Rasterises the same glyph directly, bypassing the atlas, to have an independent copy to
    // compare with.
    ASSERT_TRUE(font->Rasterize(id, bitmap));
    ASSERT_EQ(g->rect.w, bitmap.width);
    ASSERT_EQ(g->rect.h, bitmap.height);
    EXPECT_EQ(g->left, bitmap.left);
    EXPECT_EQ(g->top, bitmap.top);
    const AtlasPage& page = atlas.Page(g->page);
    ASSERT_EQ(page.pixels.size(), static_cast<size_t>(page.width * page.height));
    int covered = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Both buffers hold one byte per pixel, row by row, but with different row lengths. On
            // a page 512 wide with the rect at (10, 20), pixel (3, 2) of the glyph is at 22 * 512
            // + 13 = 11277.
            const uint8_t v = page.pixels[static_cast<size_t>((g->rect.y + y) * page.width + g->rect.x + x)];
            ASSERT_EQ(v, bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)]);
            covered += v > 0;
        }
    }
    // Two blank bitmaps would also match byte for byte, so some pixels must be covered.
    EXPECT_GT(covered, 10);
}

TEST_F(GlyphAtlasTest, SizesAreSeparateEntries) {
    GlyphAtlas atlas;
    auto big = fonts.Get(FontWeight::Regular, 64);
    const AtlasGlyph* small = atlas.Find(*font, Glyph(U'س'));
    const AtlasGlyph* large = atlas.Find(*big, big->GlyphIndex(U'س'));
    ASSERT_TRUE(small && large);
    // The character is the same, so the entries can differ only through the font object they were
    // looked up with.
    EXPECT_NE(small, large);
    EXPECT_GT(large->rect.w, small->rect.w);
}

TEST_F(GlyphAtlasTest, FullPagesSpillIntoNewPagesWithoutOverlap) {
    // Pages of 64 pixels are too small to hold all 52 letters at this size, which forces new
    // pages.
    GlyphAtlas atlas(64, 1);
    // Pointers from early lookups are read after many later ones, so entries must keep their
    // addresses while glyphs and pages are added.
    std::vector<const AtlasGlyph*> placed;
    for (char32_t cp = U'a'; cp <= U'z'; ++cp) placed.push_back(atlas.Find(*font, Glyph(cp)));
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) placed.push_back(atlas.Find(*font, Glyph(cp)));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = *placed[i];
        ASSERT_FALSE(a.Empty()) << i;
        // The padding keeps glyphs off the left and top edges, while the right and bottom sides
        // may reach 64.
        EXPECT_GE(a.rect.x, 1);
        EXPECT_GE(a.rect.y, 1);
        EXPECT_LE(a.rect.x + a.rect.w, 64);
        EXPECT_LE(a.rect.y + a.rect.h, 64);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = *placed[j];
            // Rects on different pages may share coordinates without conflict.
            if (a.page != b.page) continue;
            // With one pixel of padding, rects must not even touch.
            const bool apart = a.rect.x + a.rect.w < b.rect.x + 1 || b.rect.x + b.rect.w < a.rect.x + 1 ||
                               a.rect.y + a.rect.h < b.rect.y + 1 || b.rect.y + b.rect.h < a.rect.y + 1;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, SpaceIsCachedAsEmpty) {
    GlyphAtlas atlas;
    const AtlasGlyph* space = atlas.Find(*font, Glyph(U' '));
    // A blank glyph gives a non-null empty entry, unlike an invalid font, for which Find returns
    // null. It has no pixels, so no page is created for it.
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->Empty());
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST_F(GlyphAtlasTest, GlyphLargerThanAPageIsEmptyNotACrash) {
    // A 16-pixel page cannot hold an M at 200 pixels, and a new page would be no larger.
    GlyphAtlas atlas(16, 1);
    auto huge = fonts.Get(FontWeight::Regular, 200);
    const AtlasGlyph* g = atlas.Find(*huge, huge->GlyphIndex(U'M'));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Empty());
}

TEST_F(GlyphAtlasTest, ClearForgetsGlyphsAndBumpsGeneration) {
    GlyphAtlas atlas;
    atlas.Find(*font, Glyph(U'a'));
    const uint64_t generation = atlas.Generation();
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    // The generation has to move on because the entries handed out earlier are gone; a layout
    // records the generation it was made in.
    EXPECT_GT(atlas.Generation(), generation);
}

TEST(FontTest, LoadsTheGameFont) {
    auto path = Assets::Find("fonts/Vazirmatn-Regular.ttf");
    ASSERT_TRUE(path);
    auto font = Font::Load(*path, 24);
    ASSERT_TRUE(font->IsValid());
    EXPECT_EQ(font->PixelSize(), 24);
    EXPECT_GT(font->Ascender(), 10);
    EXPECT_GT(font->Descender(), 0);
    // The descender is a positive distance below the baseline, so the two add up to the glyph
    // height, and the line may add a gap on top.
    EXPECT_GE(font->LineHeight(), font->Ascender() + font->Descender());
    EXPECT_NE(font->GlyphIndex(U'س'), 0u);
    EXPECT_NE(font->GlyphIndex(U'۱'), 0u);
    // Loading the same file at the same size again still gives a font with its own id.
    EXPECT_NE(Font::Load(*path, 24)->Id(), font->Id());
}

TEST(FontTest, MissingOrCorruptFileGivesAnInvalidFontAndAWarning) {
    const auto garbage = std::filesystem::temp_directory_path() / "engine_text_not_a_font.ttf";
    {
        // The stream closes at the end of this block, so the bytes are on disk before the font is
        // loaded.
        std::ofstream out(garbage, std::ios::binary);
        out << "this is not a font file at all";
    }
    for (const auto& path : {std::filesystem::path("/nonexistent/font.ttf"), garbage}) {
        SCOPED_TRACE(path.string());
        int warnings = 0;
        auto previous = Log::SetSink(
            [&](Log::Level level, const std::string&) { warnings += level == Log::Level::Warning; });
        auto font = Font::Load(path, 24);
        // The sink refers to `warnings`, a local of this iteration, so the old one goes back
        // before that goes out of scope.
        Log::SetSink(std::move(previous));
        EXPECT_FALSE(font->IsValid());
        EXPECT_EQ(warnings, 1);
        // An invalid font still answers calls: no glyph index, no bitmap, and null from the atlas.
        EXPECT_EQ(font->GlyphIndex(U'a'), 0u);
        Font::Bitmap bitmap;
        EXPECT_FALSE(font->Rasterize(1, bitmap));
        GlyphAtlas atlas;
        EXPECT_EQ(atlas.Find(*font, 1), nullptr);
    }
    std::filesystem::remove(garbage);
}

TEST(FontLibraryTest, BucketsSizesAndReusesFonts) {
    EXPECT_EQ(FontLibrary::BucketSize(20.4f), 20);
    EXPECT_EQ(FontLibrary::BucketSize(20.6f), 21);
    EXPECT_EQ(FontLibrary::BucketSize(-5), FontLibrary::kMinPixelSize);
    EXPECT_EQ(FontLibrary::BucketSize(1e9f), FontLibrary::kMaxPixelSize);
    // NaN fails every ordered comparison, so it would pass through a plain clamp unchanged.
    EXPECT_EQ(FontLibrary::BucketSize(std::numeric_limits<float>::quiet_NaN()), FontLibrary::kMinPixelSize);
    FontLibrary fonts;
    auto a = fonts.Get(FontWeight::Regular, 20.2f);
    // Both 20.2 and 19.8 round to 20, so they share one font object.
    EXPECT_EQ(fonts.Get(FontWeight::Regular, 19.8f), a);
    EXPECT_NE(fonts.Get(FontWeight::Bold, 20), a);
    EXPECT_EQ(a->PixelSize(), 20);
}

}  // namespace
}  // namespace engine
