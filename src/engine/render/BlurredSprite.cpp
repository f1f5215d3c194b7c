#include "engine/render/BlurredSprite.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadSupport.h"
#include "engine/render/PixelBlur.h"

namespace engine {
namespace {

// Each blur pass smooths far more than a pixel, so a smaller copy loses nothing visible and
// quarters the work; the renderer scales it back up linearly.
constexpr int kDetailPerPixel = 8;

struct Outcome {
    PngImage image;
    // The decoded source, until the texture cache takes it: the same full-screen picture is
    // then decoded once, not twice.
    std::optional<PngImage> source;
    std::string error;  // set when the source could not be decoded
};

// Decoding a full-screen picture and blurring it takes longer than the rest of start-up's
// drawing, and nothing shows the copy before the first page change: it is made on a thread
// of its own and waited for when first drawn.
struct Copy {
    std::string source, path;
    std::shared_future<std::shared_ptr<Outcome>> job;
    bool resolved = false;
    bool failed = false;
};

std::map<std::string, Copy>& Made() {
    static std::map<std::string, Copy> made;
    return made;
}

std::shared_ptr<Outcome> Blur(const std::string& path, float radius, float naturalWidth) {
    auto result = std::make_shared<Outcome>();
    Outcome& out = *result;
    auto& png = out.source;
    png = PngFile::Read(path, &out.error);
    if (!png) return result;
    // The radius in the picture's own pixels: the PNG may be rasterised larger than the layout.
    const float pixelsPerUnit = naturalWidth > 0 ? png->width / naturalWidth : 1;
    float pixelRadius = radius * pixelsPerUnit;
    const int factor = std::max(1, static_cast<int>(pixelRadius / kDetailPerPixel));
    out.image.rgba =
        PixelBlur::Downsample(png->rgba, png->width, png->height, factor, out.image.width, out.image.height);
    pixelRadius /= static_cast<float>(factor);
    // Three box passes of radius r spread like a Gaussian of sigma about r.
    const int box = std::max(1, static_cast<int>(std::lround(pixelRadius)));
    PixelBlur::Blur(out.image.rgba, out.image.width, out.image.height, box);
    return result;
}

}  // namespace

std::string BlurredSprite::NameFor(const std::string& source, float radius) {
    return source + "~blur" + std::to_string(static_cast<int>(std::lround(radius)));
}

const PngImage* BlurredSprite::Pixels(const std::string& spriteName) {
    auto it = Made().find(spriteName);
    if (it == Made().end()) return nullptr;
    Copy& copy = it->second;
    if (!copy.resolved) {
        copy.resolved = true;
        const Outcome& outcome = *copy.job.get();
        copy.failed = !outcome.error.empty();
        if (copy.failed)
            Log::Warning("Sprite " + copy.source + ": cannot read " + copy.path +
                         " to blur it: " + outcome.error);
    }
    return copy.failed ? nullptr : &copy.job.get()->image;
}

std::optional<PngImage> BlurredSprite::TakeSource(const std::string& sourceName) {
    for (auto& [name, copy] : Made()) {
        if (copy.source != sourceName) continue;
        Outcome& outcome = *copy.job.get();
        if (!outcome.source) continue;
        std::optional<PngImage> taken = std::move(outcome.source);
        outcome.source.reset();
        return taken;
    }
    return std::nullopt;
}

bool BlurredSprite::Owns(const std::string& spriteName) {
    return Made().count(spriteName) != 0;
}

void BlurredSprite::Clear() {
    Made().clear();  // waits for copies still being made
}

const Sprite* BlurredSprite::Make(const std::string& source, float radius) {
    const Sprite* original = Sprite::Get(source);
    const std::string name = NameFor(source, radius);
    if (auto it = Made().find(name); it != Made().end()) {
        if (!it->second.resolved || !it->second.failed) return Sprite::Get(name);
        Made().erase(it);  // tried again, as a source that was fixed on disk would be
    }
    auto path = Assets::Find("art/" + source + ".png");
    if (!path) return original;  // Assets already warned
    // A file that is not a PNG at all is caught here, so the caller keeps the plain picture.
    std::string error;
    if (!PngFile::Probe(*path, &error)) {
        Log::Warning("Sprite " + source + ": cannot read " + path->string() + " to blur it: " + error);
        return original;
    }
    Copy copy;
    copy.source = source;
    copy.path = path->string();
    const float naturalWidth = original->size.x;
    auto work = [file = copy.path, radius, naturalWidth] { return Blur(file, radius, naturalWidth); };
    // Without threads the copy is made when first drawn.
    try {
        copy.job =
            std::async(ThreadSupport::Available ? std::launch::async : std::launch::deferred, work).share();
    } catch (const std::system_error&) {
        copy.job = std::async(std::launch::deferred, work).share();
    }
    Made()[name] = std::move(copy);
    return Sprite::Define(name, original->size);
}

}  // namespace engine
