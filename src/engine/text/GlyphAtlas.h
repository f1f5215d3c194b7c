// Rasterised glyphs (8-bit coverage) packed into square pages in CPU memory. The renderer
// uploads a page to a texture and re-uploads it only when the page's version changes.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextTypes.h"

namespace engine {

// One page: `width * height` coverage bytes, row-major, no row padding (an A8 texture).
struct AtlasPage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // Changes every time glyphs are added to this page; never goes back to an earlier value.
    uint64_t version = 0;
    // The version at which each row last changed, so a reader that has a version only needs
    // the rows past it (a new glyph or two, not the whole page).
    std::vector<uint64_t> rowVersions;
};

struct AtlasGlyph {
    int page = -1;   // index into the atlas's pages; -1 for glyphs with nothing to draw (spaces)
    AtlasRect rect;  // where the coverage sits in the page
    int left = 0;    // pixels from the pen position to the rect's left edge
    int top = 0;     // pixels from the baseline up to the rect's top edge
    bool Empty() const { return page < 0 || rect.w == 0 || rect.h == 0; }
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;

    // `pageSize` is clamped to at least 16 pixels; `padding` keeps filtering from bleeding between glyphs.
    explicit GlyphAtlas(int pageSize = kDefaultPageSize, int padding = 1);

    // The glyph of `font` at its size, rasterised and packed on first use. Null only for an invalid
    // font; a glyph that cannot be drawn (or is larger than a page) comes back Empty().
    // The pointer stays valid until Clear().
    const AtlasGlyph* Find(const Font& font, uint32_t glyphId);

    int PageCount() const { return static_cast<int>(pages.size()); }
    // Page references stay valid until Clear(), even when pages are added.
    const AtlasPage& Page(int index) const { return *pages.at(static_cast<size_t>(index)); }
    int PageSize() const { return pageSize; }
    size_t GlyphCount() const { return glyphs.size(); }
    // Changes whenever any page's pixels change.
    uint64_t Version() const { return version; }
    // Changes on Clear(): layouts made before then point at glyphs that are gone and must be redone.
    uint64_t Generation() const { return generation; }
    // Forgets every glyph and page (e.g. when too many sizes have piled up).
    void Clear();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Packer {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceInPage(int index, int w, int h, int& x, int& y);

    int pageSize;
    int padding;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<Packer> packers;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    uint64_t version = 0;
    uint64_t generation = 0;
    Font::Bitmap scratch;
};

}  // namespace engine
