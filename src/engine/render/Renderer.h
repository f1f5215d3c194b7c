// Draws the UI tree (images and labels under each canvas) with an SDL renderer: on a window,
// or headless into an offscreen surface. Both share one drawing path, so screenshots match.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Redraw.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {

class GameObject;
class Image;
struct Rect;
struct Sprite;
class Text;
class TextureCache;
class Window;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;  // SDL_RenderGeometry calls
        int triangles = 0;
        int images = 0;
        int labels = 0;
        int labelsShaped = 0;  // layouts computed this frame (0 on a static frame)
        int atlasUploads = 0;  // glyph pages sent to the GPU / surface
    };
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    // Null (and a logged error) if SDL cannot make the surface or renderer.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    // Also keeps the window's drawable size and resizes in step with this renderer.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Headless: a new surface of that size. Window: re-reads the drawable size (arguments are hints).
    void Resize(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    bool IsHeadless() const { return surface != nullptr; }

    void SetBackground(Color c) { Redraw::Assign(background, c); }
    Color GetBackground() const { return background; }

    // Clears, draws every canvas, and presents in window mode.
    void DrawFrame();
    // Draws the current tree and writes it as PNG; empty on success, else the error.
    std::string Screenshot(const std::string& pngPath);
    // Draws the current tree (without presenting) and reads it back, RGBA rows top to bottom.
    std::vector<uint8_t> Capture();
    // A pixel of the last frame drawn (headless) or of the last Capture (window); zero outside.
    Pixel ReadPixel(int x, int y) const;

    const Stats& LastStats() const { return stats; }
    // True while pictures of the scene are still being read ahead, a few each frame: a loop that
    // sleeps when nothing changes should keep calling PreloadTextures until this is false.
    bool PreloadPending() const { return preloadPending; }
    // Loads the pictures of every image in the scene, active or not, each time the roots change:
    // from the frame after the change on, within kPreloadBudget a frame. DrawFrame calls it too.
    void PreloadTextures();
    SDL_Renderer* Sdl() const { return renderer; }

private:
    // What a label's drawn pixels follow besides its layout: the colour (ARGB) and where its
    // origin falls inside a pixel (glyphs are rounded to whole pixels from it).
    struct InkKey {
        uint64_t layoutId = 0;
        uint32_t argb = 0;
        float fx = -1, fy = -1;
        bool operator==(const InkKey&) const = default;
    };
    struct LabelCache {
        std::string text;
        TextLayoutOptions options;
        uint64_t generation = 0;
        TextLayoutResult layout;
        uint64_t layoutId = 0;  // a new one for every layout made
        uint64_t lastFrame = 0;
        // A label drawn the same way two frames running is kept as one texture of its glyphs in
        // their colour: one unmodulated copy a frame instead of one modulated copy per glyph.
        InkKey lastInk, inkOfTexture;
        uint64_t lastInkFrame = 0;
        SDL_Texture* texture = nullptr;
        int textureW = 0, textureH = 0;
        int inkX = 0, inkY = 0;  // the texture's top left from the origin's whole pixel
    };

    friend class Window;
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window);
    void DrawScene();
    void DrawTree(GameObject* g, float alpha);
    void DrawImage(Image* image, float alpha);
    void DrawLabel(Text* label, float alpha);
    // Composites the label's glyphs in `argb` into its texture, placed as drawing them one by one
    // from an origin `fx`, `fy` into its pixel would place them. False when it cannot be made.
    bool BakeLabel(LabelCache& cache, const InkKey& ink);
    static void FreeLabelTexture(LabelCache& cache);
    void FreeLabelTextures();
    // The 9-slice of the image drawn at rect r's size (null when it cannot be made).
    // Made at w x h screen pixels and `px` pixels a canvas unit when given, else at r's size.
    const TextureCache::Texture* SliceFor(Image* image, const Sprite& sprite, const Rect& r,
                                          uint32_t tint = TextureCache::kNoTint, int w = 0, int h = 0,
                                          float px = 0);
    // Whether the image had this tint on the frame before too (worth baking into a copy); the
    // same for its w x h on-screen size in `steadySize`.
    bool Steady(const Image* image, SDL_Color c, int w, int h, bool& steadySize);
    // Lays out the labels DrawTree would draw, adding their glyphs to the atlas.
    void ShapeTree(GameObject* g, float alpha);
    // The label's layout, redone when it changed; null when it draws nothing.
    LabelCache* ShapeLabel(Text* label, float alpha);
    SDL_Texture* AtlasPageTexture(int page);
    // Headless: draws the texture's part (uL, vT)-(uR, vB) with its upper left, upper right and
    // lower left corners at those screen points, straight into the surface; SDL's software path
    // draws a turned quad many times slower. False (nothing drawn) in window mode or when the
    // texture's pixels cannot be read.
    bool DrawMapped(SDL_Texture* texture, Vector2 upperLeft, Vector2 upperRight, Vector2 lowerLeft, float uL,
                    float vT, float uR, float vB, SDL_Color col);
    // Queues triangles for one texture (null: flat colour); batches runs of the same texture.
    void Queue(SDL_Texture* texture, const SDL_Vertex* verts, int count, const int* indices, int indexCount,
               bool blend = true);
    void Flush();
    // Clears to the background if this frame has not been yet.
    void ClearIfPending();
    void WarnOnce(const std::string& message);
    Vector2 ToScreen(Vector2 canvas) const;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target; null in window mode
    SDL_Window* window = nullptr;
    Window* windowOwner = nullptr;  // the engine window this draws on, told when this goes away
    int width = 0, height = 0;
    Color background;  // from EngineSettings when made
    Stats stats;
    uint64_t frame = 0;

    std::unique_ptr<TextureCache> textures;
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout{fonts, atlas};
    std::vector<SDL_Texture*> pageTextures;
    std::vector<uint64_t> pageVersions;
    std::vector<uint32_t> pageUpload;  // scratch: page rows converted for the texture
    std::unordered_map<const Text*, LabelCache> labels;
    uint64_t layoutsMade = 0;
    std::vector<uint32_t> bakePixels;  // scratch for BakeLabel
    struct Seen {
        uint32_t rgb = 0;
        int w = 0, h = 0;
        uint64_t rgbSince = 0, sizeSince = 0, lastFrame = 0;
        uint64_t turnedFrame = 0;  // the last frame it was drawn turned
    };
    std::unordered_map<const Image*, Seen> seenImages;
    std::set<std::string> warned;
    std::vector<GameObject*> preloadedRoots;  // the roots PreloadTextures last walked
    int preloadedScene = -1;
    bool preloadPending = false;                                      // pictures of the scene not yet read
    static constexpr std::chrono::microseconds kPreloadBudget{4000};  // per frame, a quarter of one at 60 Hz

    bool pendingClear = false;
    std::vector<GameObject*> canvases;  // this frame's, kept to spare an allocation a frame
    SDL_Texture* batchTexture = nullptr;
    bool batchBlend = true;
    std::vector<SDL_Vertex> batchVerts;
    std::vector<int> batchIndices;

    std::vector<uint8_t> captured;  // window mode: the last Capture
    int capturedWidth = 0, capturedHeight = 0;
};

}  // namespace engine
