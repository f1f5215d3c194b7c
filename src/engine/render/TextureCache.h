// Sprite textures by name, loaded once from the rasterised art (art/<name>.png), with a grey
// copy made on first use for the grey material. Missing pictures warn once and stay missing.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted by alpha
        // A copy's fully opaque middle, found when the renderer blends in software: it can be
        // copied without blending, leaving only the edges to blend. Empty when not worth it.
        int innerX = 0, innerY = 0, innerW = 0, innerH = 0;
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
    // `tint` (0xRRGGBB) is multiplied in once, so drawing it needs no colour modulation, which
    // the software renderer blends several times slower.
    // The caller must not have geometry queued for a cached slice texture when this evicts.
    const Texture* Sliced(const std::string& spriteName, bool grey, float spriteWidth, float spriteHeight,
                          const float spriteBorder[4], int w, int h, const float targetBorder[4],
                          uint32_t tint = kNoTint);
    // The whole picture scaled once to w x h target pixels with `tint` multiplied in: a picture
    // drawn at another size than it was rasterised (the blurred background is a small copy) is
    // then a plain copy every frame instead of a filtered stretch. Same rules as Sliced.
    const Texture* Sized(const std::string& spriteName, bool grey, int w, int h, uint32_t tint = kNoTint);
    // Called before a copy is drawn (it switches the render target) or an old one is freed: the
    // renderer sends what it has queued, which may read a copy about to go.
    void SetBeforeChange(std::function<void()> hook) { beforeChange = std::move(hook); }
    size_t Count() const { return textures.size(); }
    size_t SizedCount() const { return sliced.size(); }
    static constexpr size_t MaxSliced = 256;
    static constexpr uint32_t kNoTint = 0xFFFFFF;
    void Clear();
    // The largest rect of fully opaque pixels found growing out from the middle (x, y, w, h) of
    // w x h ARGB pixels; all zero when it covers under half the picture.
    static void OpaqueMiddle(const uint32_t* argb, int w, int h, int out[4]);
    // Whether the renderer draws in software. Its pictures and copies are then streaming
    // textures, whose pixels SDL_LockTexture hands out to read.
    bool Software();

private:
    SDL_Renderer* renderer;
    // (name, grey) -> texture; a null texture records a miss so it is tried only once.
    std::map<std::pair<std::string, bool>, Texture> textures;
    struct SliceKey {
        std::string name;
        bool grey;
        int w, h, l, b, r, t;  // borders of -1: the whole picture scaled (Sized)
        uint32_t tint;
        // Spelled out: libc++ 13 cannot default <=> over a std::string member.
        bool operator<(const SliceKey& o) const {
            return std::tie(name, grey, w, h, l, b, r, t, tint) <
                   std::tie(o.name, o.grey, o.w, o.h, o.l, o.b, o.r, o.t, o.tint);
        }
    };
    struct Made {
        Texture texture;
        uint64_t lastUse = 0;
    };
    // A cached copy for the key, made by `draw` into a fresh target texture on a miss.
    template <class Draw>
    const Texture* Make(const SliceKey& key, const Texture& src, Draw draw);
    // Frees the least recently used half, so a run of new sizes keeps the copies in use.
    void EvictOldest();
    std::map<SliceKey, Made> sliced;
    uint64_t uses = 0;
    std::function<void()> beforeChange;
    int software = -1;  // whether the renderer draws in software (-1: not asked yet)
    std::vector<uint32_t> readBack;
};

}  // namespace engine
