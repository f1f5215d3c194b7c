/*
 * Turns a weight and a requested size into a shared Font: the size is rounded to a bucket, the
 * cache is searched, and on a miss the weight's file bytes go into a new Font. Each file is read
 * at most once, on first use, and its bytes outlive the cached fonts. Invalid fonts are cached
 * like good ones.
 */
#include "engine/text/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path FindAsset(const std::string& relative) {
    if (relative.empty()) return {};
    auto found = Assets::Find(relative);
    return found ? *found : std::filesystem::path{};
}
}  // namespace

FontLibrary::FontLibrary()
    : FontLibrary(FindAsset(EngineSettings::Get().regularFont), FindAsset(EngineSettings::Get().boldFont)) {}

FontLibrary::FontLibrary(std::filesystem::path regularPath, std::filesystem::path boldPath) {
    regular.path = std::move(regularPath);
    bold.path = std::move(boldPath);
}

int FontLibrary::BucketSize(float pixelSize) {
    // Negated so that not-a-number, which fails every comparison, lands here and never reaches
    // lround. 3.2 gives 4 and 15.5 gives 16.
    if (!(pixelSize >= static_cast<float>(kMinPixelSize))) return kMinPixelSize;
    if (pixelSize >= static_cast<float>(kMaxPixelSize)) return kMaxPixelSize;
    return static_cast<int>(std::lround(pixelSize));
}

const Font::Data& FontLibrary::DataOf(FontWeight weight) {
    Face& f = FaceOf(weight);
    if (!f.tried) {
        // Set before reading so that a failure is remembered too: later calls return the null data
        // without another warning.
        f.tried = true;
        if (f.path.empty()) {
            Log::Warning(std::string("No font file for the ") +
                         (weight == FontWeight::Bold ? "bold" : "regular") +
                         " weight; its text is not drawn");
        } else {
            f.data = Font::ReadFile(f.path);
        }
    }
    return f.data;
}

bool FontLibrary::HasWeight(FontWeight weight) {
    return DataOf(weight) != nullptr;
}

std::shared_ptr<Font> FontLibrary::Get(FontWeight weight, float pixelSize) {
    const int size = BucketSize(pixelSize);
    auto key = std::make_pair(weight, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    const Font::Data& data = DataOf(weight);
    auto font = Font::FromData(data, size, FaceOf(weight).path.filename().string());
    fonts.emplace(key, font);
    return font;
}

}  // namespace engine
