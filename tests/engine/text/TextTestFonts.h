// Shared fixture pieces for the text tests: the game's fonts and helpers to read laid-out glyphs.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine::testing {

inline std::vector<GlyphQuad> AllQuads(const TextLayoutResult& r) {
    std::vector<GlyphQuad> out;
    for (const auto& line : r.lines) out.insert(out.end(), line.glyphs.begin(), line.glyphs.end());
    return out;
}

// The glyph drawn for the character at `offset` bytes into the input, if any.
inline std::optional<GlyphQuad> QuadAt(const TextLayoutResult& r, uint32_t offset) {
    for (const auto& q : AllQuads(r))
        if (q.sourceOffset == offset) return q;
    return std::nullopt;
}

class TextFixture : public ::testing::Test {
protected:
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout{fonts, atlas};

    void SetUp() override {
        ASSERT_TRUE(fonts.HasWeight(FontWeight::Regular)) << "run scripts/setup for the font";
    }

    TextLayoutResult Rtl(const std::string& text, float size = 40) {
        TextLayoutOptions o;
        o.rightToLeft = true;
        o.fontSize = size;
        return layout.Layout(text, o);
    }
    TextLayoutResult Ltr(const std::string& text, float size = 40) {
        TextLayoutOptions o;
        o.fontSize = size;
        return layout.Layout(text, o);
    }
    // Glyph id of the character at `offset` when `text` is laid out right to left.
    uint32_t GlyphOf(const std::string& text, uint32_t offset) {
        auto q = QuadAt(Rtl(text), offset);
        EXPECT_TRUE(q.has_value()) << "no glyph at byte " << offset << " of " << text;
        return q ? q->glyphId : 0;
    }
};

}  // namespace engine::testing
