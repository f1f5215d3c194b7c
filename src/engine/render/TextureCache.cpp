#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures.clear();
}

const TextureCache::Texture* TextureCache::Get(const std::string& name, bool grey) {
    auto key = std::make_pair(name, grey);
    if (auto it = textures.find(key); it != textures.end()) return it->second.texture ? &it->second : nullptr;
    Texture& slot = textures[key];
    auto path = Assets::Find("art/" + name + ".png");
    if (!path) return nullptr;  // Assets already warned
    std::string error;
    auto png = PngFile::Read(*path, &error);
    if (!png) {
        Log::Warning("Sprite " + name + ": cannot read " + path->string() + ": " + error);
        return nullptr;
    }
    std::vector<uint32_t> argb(static_cast<size_t>(png->width) * static_cast<size_t>(png->height));
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &png->rgba[i * 4];
        uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
        if (grey) {
            // Rec. 601 luma: what the eye reads as the colour's brightness.
            uint32_t y = (299 * r + 587 * g + 114 * b + 500) / 1000;
            r = g = b = y;
        }
        argb[i] = a << 24 | r << 16 | g << 8 | b;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, png->width, png->height);
    if (!tex) {
        Log::Warning("Sprite " + name + ": cannot create texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, argb.data(), png->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    slot = {tex, png->width, png->height};
    return &slot;
}

}  // namespace engine
