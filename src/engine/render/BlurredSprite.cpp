#include "engine/render/BlurredSprite.h"

#include <cmath>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PixelBlur.h"

namespace engine {
namespace {

std::map<std::string, PngImage>& Made() {
    static std::map<std::string, PngImage> made;
    return made;
}

// Each blur pass smooths far more than a pixel, so a smaller copy loses nothing visible and
// quarters the work; the renderer scales it back up linearly.
constexpr int kDetailPerPixel = 8;

}  // namespace

std::string BlurredSprite::NameFor(const std::string& source, float radius) {
    return source + "~blur" + std::to_string(static_cast<int>(std::lround(radius)));
}

const PngImage* BlurredSprite::Pixels(const std::string& spriteName) {
    auto it = Made().find(spriteName);
    return it == Made().end() ? nullptr : &it->second;
}

void BlurredSprite::Clear() {
    Made().clear();
}

const Sprite* BlurredSprite::Make(const std::string& source, float radius) {
    const Sprite* original = Sprite::Get(source);
    const std::string name = NameFor(source, radius);
    if (Pixels(name)) return Sprite::Get(name);
    auto path = Assets::Find("art/" + source + ".png");
    if (!path) return original;  // Assets already warned
    std::string error;
    auto png = PngFile::Read(*path, &error);
    if (!png) {
        Log::Warning("Sprite " + source + ": cannot read " + path->string() + " to blur it: " + error);
        return original;
    }
    // The radius in the picture's own pixels: the PNG may be rasterised larger than the layout.
    const float pixelsPerUnit = original->size.x > 0 ? png->width / original->size.x : 1;
    float pixelRadius = radius * pixelsPerUnit;
    const int factor = std::max(1, static_cast<int>(pixelRadius / kDetailPerPixel));
    PngImage blurred;
    blurred.rgba =
        PixelBlur::Downsample(png->rgba, png->width, png->height, factor, blurred.width, blurred.height);
    pixelRadius /= static_cast<float>(factor);
    // Three box passes of radius r spread like a Gaussian of sigma about r.
    const int box = std::max(1, static_cast<int>(std::lround(pixelRadius)));
    PixelBlur::Blur(blurred.rgba, blurred.width, blurred.height, box);
    Made()[name] = std::move(blurred);
    return Sprite::Define(name, original->size);
}

}  // namespace engine
