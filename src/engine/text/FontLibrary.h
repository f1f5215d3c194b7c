// Hands out the game's fonts by weight and pixel size, loading each file once and keeping
// one Font per (weight, size bucket) so that shaping and the glyph atlas can reuse it.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "engine/text/Font.h"
#include "engine/text/TextTypes.h"

namespace engine {

class FontLibrary {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // The fonts EngineSettings names, found through Assets.
    FontLibrary();
    // Explicit files; an empty or missing path gives invalid fonts for that weight (with one warning).
    FontLibrary(std::filesystem::path regular, std::filesystem::path bold);

    // Never null. The size is bucketed with BucketSize; an invalid font when the file is missing.
    std::shared_ptr<Font> Get(FontWeight weight, float pixelSize);
    // Whole pixels, clamped to [kMinPixelSize, kMaxPixelSize]; not-a-number gives kMinPixelSize.
    static int BucketSize(float pixelSize);
    // True when the weight's file loaded.
    bool HasWeight(FontWeight weight);
    // Drops every cached Font (the file bytes stay loaded).
    void Clear() { fonts.clear(); }

private:
    struct Face {
        std::filesystem::path path;
        Font::Data data;
        bool tried = false;
    };
    Face& FaceOf(FontWeight weight) { return weight == FontWeight::Bold ? bold : regular; }
    const Font::Data& DataOf(FontWeight weight);

    Face regular, bold;
    std::map<std::pair<FontWeight, int>, std::shared_ptr<Font>> fonts;
};

}  // namespace engine
