// Sprite textures by name, loaded once from the rasterised art (art/<name>.png), with a grey
// copy made on first use for the grey material. Missing pictures warn once and stay missing.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted by alpha
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture cannot be loaded.
    const Texture* Get(const std::string& spriteName, bool grey);
    // The sprite's 9-slice drawn once at w x h target pixels (borders in target pixels, left,
    // bottom, right, top), so a sliced image is one quad: no seams between slices when it is
    // rotated, and a cheap copy every frame. Null when the sprite is missing or the size is odd.
    // The caller must not have geometry queued for a cached slice texture when this evicts.
    const Texture* Sliced(const std::string& spriteName, bool grey, float spriteWidth, float spriteHeight,
                          const float spriteBorder[4], int w, int h, const float targetBorder[4]);
    size_t Count() const { return textures.size(); }
    static constexpr size_t MaxSliced = 256;
    void Clear();

private:
    SDL_Renderer* renderer;
    // (name, grey) -> texture; a null texture records a miss so it is tried only once.
    std::map<std::pair<std::string, bool>, Texture> textures;
    struct SliceKey {
        std::string name;
        bool grey;
        int w, h, l, b, r, t;
        // Spelled out: libc++ 13 cannot default <=> over a std::string member.
        bool operator<(const SliceKey& o) const {
            return std::tie(name, grey, w, h, l, b, r, t) <
                   std::tie(o.name, o.grey, o.w, o.h, o.l, o.b, o.r, o.t);
        }
    };
    std::map<SliceKey, Texture> sliced;
};

}  // namespace engine
