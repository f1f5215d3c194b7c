// Lays out a label: bidi reordering (FriBidi), shaping (HarfBuzz), wrapping, alignment and
// shrink-to-fit, giving glyph quads that point into a GlyphAtlas and are ready to draw.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextTypes.h"

struct hb_buffer_t;

namespace engine {

struct TextLayoutOptions {
    FontWeight weight = FontWeight::Regular;
    float fontSize = 32;  // pixels; bucketed to whole pixels by FontLibrary
    // The box the text is placed in. A zero (or negative) side is unbounded: the text's own size is used
    // for alignment on that axis, and neither wrapping nor bestFit is limited by it.
    Vector2 boxSize{0, 0};
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool rightToLeft = false;      // base direction of every paragraph: true for Persian labels
    bool wrap = false;             // break lines at spaces to stay inside boxSize.x
    bool bestFit = false;          // shrink the font size until the text fits the box
    float minFontSize = 10;        // bestFit never goes below this
    float bestFitStep = 1;         // pixels taken off per bestFit step (at least 1)
    float lineSpacing = 1;         // multiple of the font's line height between baselines
    bool richText = false;         // honour <color=#rrggbb[aa]>..</color> and <b>..</b>
    Color color = Color::White();  // colour of text outside colour tags
};

// One glyph to draw: copy `src` from atlas page `page` to `dst`, tinted with `color`.
struct GlyphQuad {
    int page = 0;
    AtlasRect src;
    TextRect dst;  // pixels from the box's top-left
    Color color;
    uint32_t glyphId = 0;
    uint32_t sourceOffset = 0;  // byte offset in the input UTF-8 of the first character this glyph shows
};

struct TextLine {
    std::vector<GlyphQuad> glyphs;  // left to right on screen
    float x = 0;                    // left edge of the line's advance box, from the box's left
    float width = 0;                // sum of the line's advances
    float top = 0;                  // top of the line (baseline - ascender), from the box's top
    float baseline = 0;             // from the box's top
};

struct TextLayoutResult {
    std::vector<TextLine> lines;   // top to bottom; an empty paragraph gives an empty line
    Vector2 size;                  // widest line by the height of all lines
    TextRect bounds;               // `size` placed in the box as aligned
    int fontSize = 0;              // pixel size finally used (after bestFit)
    bool fits = true;              // false when the text overflows the bounded sides of the box
    uint64_t atlasGeneration = 0;  // GlyphAtlas::Generation() the quads belong to
    size_t GlyphCount() const;
};

class TextLayout {
public:
    // Both must outlive this object. Not thread-safe: one TextLayout per thread.
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Missing fonts give a result with no lines, never a crash.
    TextLayoutResult Layout(std::string_view utf8, const TextLayoutOptions& options);

private:
    FontLibrary& fonts;
    GlyphAtlas& atlas;
    hb_buffer_t* buffer = nullptr;
};

}  // namespace engine
