/*
 * Loads a font at one pixel size, takes its metrics from HarfBuzz and rasterizes its glyphs with
 * FreeType. Load reads the file and hands the bytes to FromData, which returns a Font object even
 * when a step fails, so a caller cannot detect failure by testing for null. Both libraries work on
 * the same shared bytes instead of copies. GlyphIndex yields the glyph ids that Rasterize takes.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

// One FreeType library for all faces; it lives as long as any font still uses it.
struct Font::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
            Log::Error("FreeType could not start; text will not be drawn");
        }
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
    // The weak pointer does not keep the library alive: once the last font lets go, the next call
    // starts a new one. The lock stops two threads from each creating their own.
    static std::shared_ptr<Library> Shared() {
        static std::mutex mutex;
        static std::weak_ptr<Library> shared;
        std::lock_guard lock(mutex);
        auto lib = shared.lock();
        if (!lib) {
            lib = std::make_shared<Library>();
            shared = lib;
        }
        return lib;
    }
};

namespace {
std::atomic<uint32_t> nextFontId{1};

// Deletes only the blob's own shared pointer; the bytes go when no other reference is left.
void ReleaseData(void* user) {
    delete static_cast<Font::Data*>(user);
}
}  // namespace

Font::Font(int pixelSize_, std::string name_)
    : pixelSize(pixelSize_), name(std::move(name_)), id(nextFontId.fetch_add(1)) {}

// The library member is released after this body runs, so the face is closed while its FreeType
// library still exists.
Font::~Font() {
    if (hbFont) hb_font_destroy(hbFont);
    if (face) FT_Done_Face(face);
}

Font::Data Font::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Font file missing or unreadable: " + path.string());
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    if (bytes->empty()) {
        Log::Warning("Font file is empty: " + path.string());
        return nullptr;
    }
    return bytes;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, int pixelSize) {
    return FromData(ReadFile(path), pixelSize, path.filename().string());
}

std::shared_ptr<Font> Font::FromData(Data data, int pixelSize, std::string name) {
    std::shared_ptr<Font> font(new Font(pixelSize, std::move(name)));
    // No warning here, since ReadFile has already logged why it returned null.
    if (!data || data->empty()) return font;
    if (pixelSize <= 0) {
        Log::Warning("Font " + font->name + " asked for size " + std::to_string(pixelSize) + "; not loaded");
        return font;
    }
    font->library = Library::Shared();
    if (!font->library->handle) return font;

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(font->library->handle, data->data(), static_cast<FT_Long>(data->size()), 0,
                           &face) != 0 ||
        !face) {
        Log::Warning("Font " + font->name + " is not a font file FreeType can read");
        return font;
    }
    // Stored before the remaining checks, so the destructor closes the face if one of them fails.
    font->face = face;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Warning("Font " + font->name + " cannot be scaled to " + std::to_string(pixelSize) + " px");
        return font;
    }

    // The blob gets its own heap-held reference to the bytes, because HarfBuzz may keep the blob
    // for as long as the font made from it. ReleaseData drops that reference.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(data->data()), static_cast<unsigned>(data->size()),
                       HB_MEMORY_MODE_READONLY, new Data(data), ReleaseData);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // Gives up only the local reference; the face holds its own.
    hb_blob_destroy(blob);
    // HarfBuzz returns an empty face for bad data, not null, so the glyph count is the test.
    if (hb_face_get_glyph_count(hbFace) == 0) {
        hb_face_destroy(hbFace);
        Log::Warning("Font " + font->name + " has no glyphs HarfBuzz can use");
        return font;
    }
    font->hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Scale is in 1/64 pixel: size 32 gives 2048, and dividing a metric by 64 gives pixels.
    hb_font_set_scale(font->hbFont, pixelSize * 64, pixelSize * 64);

    font->data = std::move(data);
    // HarfBuzz's unrounded metrics scale exactly with the size, like the shaped advances.
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font->hbFont, &extents);
    font->ascender = static_cast<float>(extents.ascender) / 64.f;
    // HarfBuzz's descender is negative below the baseline, so it is flipped to a positive depth.
    // Extents of 1900, -500 and gap 0 give 29.6875 + 7.8125 = 37.5 px of line height.
    font->descender = static_cast<float>(-extents.descender) / 64.f;
    font->lineHeight =
        font->ascender + font->descender + std::max(0.f, static_cast<float>(extents.line_gap) / 64.f);
    return font;
}

// Returns 0, the missing-glyph id, both for an unmapped character and for a font that did not
// load.
uint32_t Font::GlyphIndex(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    if (!hbFont || !hb_font_get_nominal_glyph(hbFont, cp, &glyph)) return 0;
    return glyph;
}

// Each call overwrites the face's single glyph slot, so the pixels are copied out, and threads
// must not rasterize from one font at once even though the method is const.
bool Font::Rasterize(uint32_t glyphId, Bitmap& out) const {
    out = Bitmap{};
    if (!IsValid()) return false;
    // Light hinting snaps only vertically, so the shaped advances still match what is drawn.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    // A glyph with nothing to draw, such as a space, still succeeds, with zero size and no pixels.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return true;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows are copied one by one because the pitch may exceed the width. A negative pitch
        // reads them from the far end: with 3 rows and pitch -8, row 0 comes from offset 16 and
        // row 2 from offset 0.
        const unsigned char* src = bm.pitch >= 0
                                       ? bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch
                                       : bm.buffer + static_cast<ptrdiff_t>(out.height - 1 - row) * -bm.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width), src,
                    static_cast<size_t>(out.width));
    }
    return true;
}

}  // namespace engine
