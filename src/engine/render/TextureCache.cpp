#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/BlurredSprite.h"
#include "engine/render/PngFile.h"

namespace engine {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures.clear();
    for (auto& [key, t] : sliced)
        if (t.texture) SDL_DestroyTexture(t.texture);
    sliced.clear();
}

const TextureCache::Texture* TextureCache::Sliced(const std::string& name, bool grey, float spriteWidth,
                                                  float spriteHeight, const float spriteBorder[4], int w,
                                                  int h, const float targetBorder[4]) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || spriteWidth <= 0 || spriteHeight <= 0) return nullptr;
    int tb[4];
    for (int i = 0; i < 4; ++i) tb[i] = static_cast<int>(targetBorder[i] + 0.5f);
    SliceKey key{name, grey, w, h, tb[0], tb[1], tb[2], tb[3]};
    if (auto it = sliced.find(key); it != sliced.end()) return it->second.texture ? &it->second : nullptr;
    const Texture* src = Get(name, grey);
    if (!src) return nullptr;
    if (sliced.size() >= MaxSliced) {
        for (auto& [k, t] : sliced)
            if (t.texture) SDL_DestroyTexture(t.texture);
        sliced.clear();
    }
    Texture& slot = sliced[key];
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Source borders in texture pixels (the PNG may be rendered larger than the sprite's size).
    float sx = src->width / spriteWidth, sy = src->height / spriteHeight;
    int sl = static_cast<int>(spriteBorder[0] * sx + 0.5f),
        sb = static_cast<int>(spriteBorder[1] * sy + 0.5f);
    int sr = static_cast<int>(spriteBorder[2] * sx + 0.5f),
        st = static_cast<int>(spriteBorder[3] * sy + 0.5f);
    int srcX[4] = {0, sl, src->width - sr, src->width};
    int srcY[4] = {0, st, src->height - sb, src->height};  // rows run down: top border first
    int dstX[4] = {0, tb[0], w - tb[2], w};
    int dstY[4] = {0, tb[3], h - tb[1], h};
    SDL_SetTextureBlendMode(src->texture, SDL_BLENDMODE_NONE);  // copy alpha as it is
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]};
            SDL_Rect d{dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]};
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopy(renderer, src->texture, &s, &d);
        }
    SDL_SetTextureBlendMode(src->texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    slot = {tex, w, h, src->opaque};
    return &slot;
}

const TextureCache::Texture* TextureCache::Get(const std::string& name, bool grey) {
    auto key = std::make_pair(name, grey);
    if (auto it = textures.find(key); it != textures.end()) return it->second.texture ? &it->second : nullptr;
    Texture& slot = textures[key];
    // A picture made in memory (a blurred copy) comes first; the rest are files.
    std::optional<PngImage> png;
    if (const PngImage* made = BlurredSprite::Pixels(name)) {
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
            r = g = b = y;
        }
        opaque = opaque && a == 255;
        const uint32_t word = a << 24 | r << 16 | g << 8 | b;
        std::memcpy(p, &word, 4);
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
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
