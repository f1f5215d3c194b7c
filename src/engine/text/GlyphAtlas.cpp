/*
 * Finds the place of a glyph's coverage in a page: a cache lookup first, and on a miss rasterising
 * into a shared scratch bitmap, choosing a spot on a shelf and copying the rows. Pages and packers
 * are parallel vectors, so they must grow and be cleared together. One atlas-wide counter stamps
 * the page and the rows touched by each copy.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize_, int padding_)
    : pageSize(std::max(16, pageSize_)), padding(std::clamp(padding_, 0, 8)) {}

void GlyphAtlas::Clear() {
    pages.clear();
    packers.clear();
    glyphs.clear();
    // Counts on instead of restarting, so glyphs in a new page never carry a version that a reader
    // holds from before.
    ++version;
    ++generation;
}

bool GlyphAtlas::PlaceInPage(int index, int w, int h, int& x, int& y) {
    Packer& packer = packers[static_cast<size_t>(index)];
    const int cellW = w + padding, cellH = h + padding;
    // A shelf much taller than the glyph would waste its height, so such glyphs open a new shelf.
    for (Shelf& shelf : packer.shelves) {
        // A cell 10 high accepts shelves from 10 to 17 high (10 + 5 + 2).
        if (cellH <= shelf.height && shelf.height <= cellH + cellH / 2 + 2 && shelf.x + cellW <= pageSize) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += cellW;
            return true;
        }
    }
    if (packer.nextY + cellH > pageSize || padding + cellW > pageSize) return false;
    Shelf shelf{packer.nextY, cellH, padding};
    x = shelf.x;
    y = shelf.y;
    shelf.x += cellW;
    packer.shelves.push_back(shelf);
    packer.nextY += cellH;
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // Tested before a page is created, so an oversized glyph does not leave an empty page behind.
    // A 1024 page with padding 1 takes at most 1022 pixels a side.
    if (w + 2 * padding > pageSize || h + 2 * padding > pageSize) return false;
    for (int i = 0; i < PageCount(); ++i) {
        if (PlaceInPage(i, w, h, x, y)) {
            page = i;
            return true;
        }
    }
    auto fresh = std::make_unique<AtlasPage>();
    fresh->width = fresh->height = pageSize;
    fresh->pixels.assign(static_cast<size_t>(pageSize) * static_cast<size_t>(pageSize), 0);
    fresh->rowVersions.assign(static_cast<size_t>(pageSize), 0);
    pages.push_back(std::move(fresh));
    // Starting at `padding` leaves a blank top border; the size test above already allowed for it,
    // so the placement below succeeds.
    packers.push_back(Packer{{}, padding});
    page = PageCount() - 1;
    return PlaceInPage(page, w, h, x, y);
}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, uint32_t glyphId) {
    if (!font.IsValid()) return nullptr;
    // A Font has one size, so its id covers the size too. Font 2, glyph 5 gives 0x200000005.
    const uint64_t key = (static_cast<uint64_t>(font.Id()) << 32) | glyphId;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return &it->second;

    AtlasGlyph glyph;
    if (font.Rasterize(glyphId, scratch)) {
        glyph.left = scratch.left;
        glyph.top = scratch.top;
        if (scratch.width > 0 && scratch.height > 0) {
            int page = -1, x = 0, y = 0;
            if (Place(scratch.width, scratch.height, page, x, y)) {
                AtlasPage& p = *pages[static_cast<size_t>(page)];
                for (int row = 0; row < scratch.height; ++row) {
                    std::memcpy(
                        p.pixels.data() + static_cast<size_t>(y + row) * static_cast<size_t>(p.width) +
                            static_cast<size_t>(x),
                        scratch.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(scratch.width),
                        static_cast<size_t>(scratch.width));
                }
                p.version = ++version;
                for (int row = 0; row < scratch.height; ++row)
                    p.rowVersions[static_cast<size_t>(y) + static_cast<size_t>(row)] = p.version;
                glyph.page = page;
                glyph.rect = {x, y, scratch.width, scratch.height};
            } else {
                Log::Warning("Glyph " + std::to_string(glyphId) + " of " + font.Name() + " at " +
                             std::to_string(font.PixelSize()) + " px does not fit an atlas page; not drawn");
            }
        }
    }
    // Blank and failed glyphs are stored as well, so they are rasterised and warned about once.
    // Rehashing an unordered_map does not move its elements, which keeps returned pointers good.
    return &glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
