/*
 * Keeps two stores of SDL textures: source pictures by name and grey flag, and copies of them made
 * at an exact pixel size with the tint baked in. Get fills the first store from pixels in memory
 * or a PNG. Sliced and Sized look in the second, and on a miss take the source from Get and hand
 * Make a function that draws it into a new texture. Failures stay in both stores as null textures,
 * so they are not tried again on the next call. Every hit or make in the second store stamps a
 * rising counter, which EvictOldest uses to drop the older part when the store is full.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/BlurredSprite.h"
#include "engine/render/PngFile.h"

namespace engine {

// The renderer must still exist here: SDL_DestroyRenderer frees its own textures, so destroying
// them afterwards would touch dead ones.
TextureCache::~TextureCache() {
    Clear();
}

// Invalidates every Texture pointer handed out. Remembered failures go too, so the next request
// for such a name tries again.
void TextureCache::Clear() {
    for (auto& [key, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures.clear();
    for (auto& [key, m] : sliced)
        if (m.texture.texture) SDL_DestroyTexture(m.texture.texture);
    sliced.clear();
}

bool TextureCache::Software() {
    // Negative means not asked yet. The answer is kept, and a failed query counts as not software.
    if (software < 0) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software == 1;
}

// Writes x, y, width and height of a fully opaque rectangle around the centre pixel into `out`, or
// four zeros when there is none worth using. The result is found greedily, so it need not be the
// largest one possible.
void TextureCache::OpaqueMiddle(const uint32_t* argb, int w, int h, int out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    const int cx = w / 2, cy = h / 2;
    auto opaque = [&](int x, int y) {
        return (argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 24) == 255;
    };
    if (!opaque(cx, cy)) return;
    // Each row's opaque run through the middle column, then the tallest-times-widest stack of
    // rows grown out from the middle one.
    std::vector<int> left(static_cast<size_t>(h), 0), right(static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        // A row that is not opaque at the middle column keeps 0, 0, an empty run that stops the
        // growth below.
        if (!opaque(cx, y)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < w && opaque(r, y)) ++r;
        // The run is half open: `left` is its first opaque column, `right` the one after its last.
        left[static_cast<size_t>(y)] = l, right[static_cast<size_t>(y)] = r;
    }
    int top = cy, bottom = cy + 1;
    int l = left[static_cast<size_t>(cy)], r = right[static_cast<size_t>(cy)];
    int best = 0;
    for (;;) {
        // Growing goes on after the area shrinks, since later rows may make up for it; only the
        // best seen is kept. A run of 30 by 10 rows (300) narrowed to 20 is beaten once 16 rows
        // are stacked (320).
        if ((r - l) * (bottom - top) > best) {
            best = (r - l) * (bottom - top);
            out[0] = l, out[1] = top, out[2] = r - l, out[3] = bottom - top;
        }
        // Grow towards the row that narrows the run less.
        const bool canUp =
            top > 0 && right[static_cast<size_t>(top - 1)] > left[static_cast<size_t>(top - 1)];
        const bool canDown =
            bottom < h && right[static_cast<size_t>(bottom)] > left[static_cast<size_t>(bottom)];
        if (!canUp && !canDown) break;
        auto widthWith = [&](int y) {
            return std::min(r, right[static_cast<size_t>(y)]) - std::max(l, left[static_cast<size_t>(y)]);
        };
        const int up = canUp ? widthWith(top - 1) : -1, down = canDown ? widthWith(bottom) : -1;
        if (std::max(up, down) <= 0) break;
        // A tie goes up. `top` is included and `bottom` is not, hence the decrement before use and
        // the increment after.
        const int y = up >= down ? --top : bottom++;
        l = std::max(l, left[static_cast<size_t>(y)]), r = std::min(r, right[static_cast<size_t>(y)]);
    }
    // Not worth four more copies when the middle is a small part.
    if (best * 2 < w * h) out[0] = out[1] = out[2] = out[3] = 0;
}

// Needs at least one entry, as it reads the middle age. Stamps 1 to 5 have the median 3, so 1, 2
// and 3 go and two entries stay. Pointers to the dropped copies die with them.
void TextureCache::EvictOldest() {
    std::vector<uint64_t> ages;
    ages.reserve(sliced.size());
    for (const auto& [k, m] : sliced) ages.push_back(m.lastUse);
    std::nth_element(ages.begin(), ages.begin() + static_cast<ptrdiff_t>(ages.size() / 2), ages.end());
    const uint64_t median = ages[ages.size() / 2];
    for (auto it = sliced.begin(); it != sliced.end();) {
        if (it->second.lastUse <= median) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = sliced.erase(it);
        } else {
            ++it;
        }
    }
}

// Runs `draw` with a new key.w x key.h texture as the render target and stores the result under
// `key`. The source's blend mode and colour are changed only for the duration, because the same
// texture is also handed out by Get.
template <class Draw>
const TextureCache::Texture* TextureCache::Make(const SliceKey& key, const Texture& src, Draw draw) {
    // Has to come before the eviction destroys textures and before the render target changes, so
    // whatever the callback does still meets the old state.
    if (beforeChange) beforeChange();
    if (sliced.size() >= MaxSliced) EvictOldest();
    // Entered before anything can fail: an early return leaves a null texture that Sliced and
    // Sized find and report as null, until it is evicted or cleared.
    Made& slot = sliced[key];
    slot.lastUse = ++uses;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!tex) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(src.texture, SDL_BLENDMODE_NONE);  // copy alpha as it is
    SDL_SetTextureColorMod(src.texture, static_cast<Uint8>(key.tint >> 16), static_cast<Uint8>(key.tint >> 8),
                           static_cast<Uint8>(key.tint));
    draw();
    int inner[4] = {0, 0, 0, 0};
    bool readable = false;
    if (Software()) {
        // Read back once: for the opaque middle, and for a streaming copy the renderer can read
        // (a turned picture is drawn from its pixels); a target texture cannot be locked.
        readBack.resize(static_cast<size_t>(key.w) * static_cast<size_t>(key.h));
        // Reads the current target, so it must run before the previous one is restored.
        readable = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack.data(),
                                        key.w * 4) == 0;
        if (readable && !src.opaque && key.w >= 32 && key.h >= 32)
            OpaqueMiddle(readBack.data(), key.w, key.h, inner);
    }
    SDL_SetTextureColorMod(src.texture, 255, 255, 255);
    SDL_SetTextureBlendMode(src.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    if (readable) {
        // If the streaming copy cannot be made, the target texture is kept and used instead. The
        // target was restored above, so `tex` is no longer being drawn to when it is destroyed.
        if (SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING, key.w, key.h)) {
            SDL_UpdateTexture(copy, nullptr, readBack.data(), key.w * 4);
            SDL_DestroyTexture(tex);
            tex = copy;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    slot.texture = {tex, key.w, key.h, src.opaque, inner[0], inner[1], inner[2], inner[3]};
    return &slot.texture;
}

// Borders run left, bottom, right, top in both arrays. Corners keep the target border sizes, while
// edges and middle stretch to fill the rest.
const TextureCache::Texture* TextureCache::Sliced(const std::string& name, bool grey, float spriteWidth,
                                                  float spriteHeight, const float spriteBorder[4], int w,
                                                  int h, const float targetBorder[4], uint32_t tint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || spriteWidth <= 0 || spriteHeight <= 0) return nullptr;
    int tb[4];
    for (int i = 0; i < 4; ++i) tb[i] = static_cast<int>(targetBorder[i] + 0.5f);
    // Keyed on rounded borders, so 7.6 and 8.2 share the entry for 8.
    SliceKey key{name, grey, w, h, tb[0], tb[1], tb[2], tb[3], tint & kNoTint};
    if (auto it = sliced.find(key); it != sliced.end()) {
        it->second.lastUse = ++uses;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    // Fetched before Make, so a missing source adds no entry to `sliced`. The pointer outlives
    // Make's eviction, which touches only `sliced`.
    const Texture* src = Get(name, grey);
    if (!src) return nullptr;
    return Make(key, *src, [&] {
        // Source borders in texture pixels (the PNG may be rendered larger than the sprite's size).
        float sx = src->width / spriteWidth, sy = src->height / spriteHeight;
        // For a 200 pixel wide PNG of a sprite 100 wide, sx is 2 and a border of 12 covers 24
        // texture pixels.
        int sl = static_cast<int>(spriteBorder[0] * sx + 0.5f),
            sb = static_cast<int>(spriteBorder[1] * sy + 0.5f);
        int sr = static_cast<int>(spriteBorder[2] * sx + 0.5f),
            st = static_cast<int>(spriteBorder[3] * sy + 0.5f);
        int srcX[4] = {0, sl, src->width - sr, src->width};
        int srcY[4] = {0, st, src->height - sb, src->height};  // rows run down: top border first
        // With w = 300, left 10 and right 20 the cuts are 0, 10, 280, 300, leaving a middle 270
        // wide.
        int dstX[4] = {0, tb[0], w - tb[2], w};
        int dstY[4] = {0, tb[3], h - tb[1], h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                SDL_Rect s{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
                SDL_Rect d{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
                // Empty cells are skipped, as are negative ones: borders of 15 and 15 in a width
                // of 20 put the cuts at 15 and 5, a middle of -10.
                if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopy(renderer, src->texture, &s, &d);
            }
    });
}

const TextureCache::Texture* TextureCache::Sized(const std::string& name, bool grey, int w, int h,
                                                 uint32_t tint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // Borders of -1 keep a whole-picture copy apart from a Sliced entry of the same size with zero
    // borders.
    SliceKey key{name, grey, w, h, -1, -1, -1, -1, tint & kNoTint};
    if (auto it = sliced.find(key); it != sliced.end()) {
        it->second.lastUse = ++uses;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    const Texture* src = Get(name, grey);
    if (!src) return nullptr;
    return Make(key, *src, [&] { SDL_RenderCopy(renderer, src->texture, nullptr, nullptr); });
}

const TextureCache::Texture* TextureCache::Get(const std::string& name, bool grey) {
    auto key = std::make_pair(name, grey);
    if (auto it = textures.find(key); it != textures.end()) return it->second.texture ? &it->second : nullptr;
    // Stored empty first, so each failing return below is remembered and neither reads the file
    // nor warns again.
    Texture& slot = textures[key];
    // A picture made in memory (a blurred copy) comes first; the rest are files.
    std::optional<PngImage> png;
    if (const PngImage* made = BlurredSprite::Pixels(name)) {
        // Copied, because the conversion below overwrites the bytes in place.
        png = *made;
    } else if (BlurredSprite::Owns(name)) {
        return nullptr;  // its source failed to decode; BlurredSprite warned
    } else if (auto decoded = BlurredSprite::TakeSource(name)) {
        png = std::move(decoded);  // decoded already, to be blurred
    } else {
        auto path = Assets::Find("art/" + name + ".png");
        if (!path) return nullptr;  // Assets already warned
        std::string error;
        png = PngFile::Read(*path, &error);
        if (!png) {
            Log::Warning("Sprite " + name + ": cannot read " + path->string() + ": " + error);
            return nullptr;
        }
    }
    // Turned into 0xAARRGGBB words where it lies: a full-screen picture is 8 MB.
    const size_t count = static_cast<size_t>(png->width) * static_cast<size_t>(png->height);
    bool opaque = true;
    uint8_t* bytes = png->rgba.data();
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = bytes + i * 4;
        uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        if (grey) {
            // Rec. 601 luma: what the eye reads as the colour's brightness.
            uint32_t y = (299 * r + 587 * g + 114 * b + 500) / 1000;
            // The weights add up to 1000 and the 500 rounds, so white stays 255 and pure red gives
            // 76745 / 1000 = 76. Alpha is left alone.
            r = g = b = y;
        }
        // One pixel below 255 clears this for the whole picture; Make then looks for an opaque
        // middle in its copies.
        opaque = opaque && a == 255;
        const uint32_t word = a << 24 | r << 16 | g << 8 | b;
        // All four bytes were read before this overwrites them; memcpy stores the word without
        // assuming the byte buffer is aligned for it.
        std::memcpy(p, &word, 4);
    }
    // Streaming in software, so the renderer can read the pixels it draws turned.
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         Software() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                         png->width, png->height);
    if (!tex) {
        Log::Warning("Sprite " + name + ": cannot create texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, bytes, png->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    slot = {tex, png->width, png->height, opaque};
    return &slot;
}

}  // namespace engine
