// One font file at one pixel size: HarfBuzz shapes text with it and FreeType rasterises its glyphs.
// A font that failed to load stays usable: IsValid() is false and it has no glyphs.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;
struct FT_FaceRec_;

namespace engine {

class Font {
public:
    using Data = std::shared_ptr<const std::vector<unsigned char>>;

    // 8-bit coverage of one glyph, rows top to bottom, `width` bytes per row.
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0;  // pixels from the pen position to the bitmap's left edge
        int top = 0;   // pixels from the baseline up to the bitmap's top edge
        std::vector<uint8_t> pixels;
    };

    // Never null: a missing or corrupt file logs a warning and yields an invalid font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, int pixelSize);
    // Shares the file's bytes with other sizes of the same face; null or empty data yields an invalid font.
    static std::shared_ptr<Font> FromData(Data data, int pixelSize, std::string name);
    // Whole file contents, or null (and a warning) when it cannot be read.
    static Data ReadFile(const std::filesystem::path& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsValid() const { return hbFont != nullptr; }
    int PixelSize() const { return pixelSize; }
    const std::string& Name() const { return name; }
    // Unique for the life of the process; the glyph atlas keys its cache by it.
    uint32_t Id() const { return id; }
    float Ascender() const { return ascender; }      // pixels above the baseline
    float Descender() const { return descender; }    // pixels below the baseline, positive
    float LineHeight() const { return lineHeight; }  // baseline to baseline, at line spacing 1
    // Glyph id for a code point; 0 when the font has no glyph for it or is invalid.
    uint32_t GlyphIndex(char32_t cp) const;
    // Null when invalid. Scaled so that positions come out in 26.6 fixed point pixels.
    hb_font_t* HbFont() const { return hbFont; }
    // False (and an empty bitmap) for an invalid font or a glyph FreeType cannot render.
    bool Rasterize(uint32_t glyphId, Bitmap& out) const;

private:
    struct Library;
    Font(int pixelSize, std::string name);

    std::shared_ptr<Library> library;
    Data data;
    FT_FaceRec_* face = nullptr;
    hb_font_t* hbFont = nullptr;
    int pixelSize = 0;
    std::string name;
    uint32_t id = 0;
    float ascender = 0, descender = 0, lineHeight = 0;
};

}  // namespace engine
