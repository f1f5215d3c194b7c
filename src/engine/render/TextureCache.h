// Sprite textures by name, loaded once from the rasterised art (art/<name>.png), with a grey
// copy made on first use for the grey material. Missing pictures warn once and stay missing.
#pragma once
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture cannot be loaded.
    const Texture* Get(const std::string& spriteName, bool grey);
    size_t Count() const { return textures.size(); }
    void Clear();

private:
    SDL_Renderer* renderer;
    // (name, grey) -> texture; a null texture records a miss so it is tried only once.
    std::map<std::pair<std::string, bool>, Texture> textures;
};

}  // namespace engine
