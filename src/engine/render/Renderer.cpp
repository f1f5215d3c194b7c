#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/core/EngineSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PixelFill.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// More glyph pages than this means many sizes piled up; starting afresh bounds the memory.
constexpr int kMaxAtlasPages = 4;
// Layouts of labels not drawn for this many frames are dropped.
constexpr uint64_t kLabelCacheFrames = 120;
// How long after its last turned frame a picture still draws turned while its size settles.
constexpr uint64_t kSettleFrames = 30;
// Pictures at least this large get a copy that knows its opaque middle even at their own size.
constexpr int kMiddleWorthPixels = 256 * 256;

// Channels outside 0 to 1 are clamped before the cast, which could otherwise overflow a byte.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// ShapeLabel lays a label out again when this is false, so an option that affects layout but is
// missing here would leave a stale layout on screen. Floats are compared exactly, as unchanged
// inputs give the same values each frame.
bool SameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    return a.weight == b.weight && a.fontSize == b.fontSize && a.boxSize.x == b.boxSize.x &&
           a.boxSize.y == b.boxSize.y && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.rightToLeft == b.rightToLeft && a.wrap == b.wrap && a.bestFit == b.bestFit &&
           a.minFontSize == b.minFontSize && a.bestFitStep == b.bestFitStep &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.color == b.color;
}

// Relies on the nine anchors being numbered row by row, and on both alignment enums following that
// order. Anchor 5 gives 5 % 3 = 2, the third horizontal choice, and 5 / 3 = 1, the second vertical
// one.
void Align(TextAnchor anchor, TextHAlign& h, TextVAlign& v) {
    int i = static_cast<int>(anchor);
    h = static_cast<TextHAlign>(i % 3);
    v = static_cast<TextVAlign>(i / 3);
}

// Upright and unscaled on the canvas: drawn at its layout size, on the pixel grid's axes.
bool IsUnscaled(const Affine2D& m) {
    // The translation is not tested, since a label may stand anywhere. A mirrored matrix fails,
    // because its a or d is near -1.
    return std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f && std::fabs(m.b) < 1e-4f &&
           std::fabs(m.c) < 1e-4f;
}

// Where the ray from the centre at `turns` (clockwise from twelve o'clock) leaves the square [-1, 1]^2.
Vector2 SquareEdgePoint(float turns) {
    // Sine gives x and cosine gives y because the angle starts at the top, with y pointing up.
    // Dividing by the larger part pushes the point out to the edge: 0.125 turns has both parts
    // near 0.707 and becomes the corner (1, 1), while -0.125 becomes (-1, 1). The divisor cannot
    // be zero, as sine and cosine are not zero together.
    float a = turns * 2 * std::numbers::pi_v<float>;
    float dx = std::sin(a), dy = std::cos(a);
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {dx / m, dy / m};
}

}  // namespace

// The renderer returned owns both the surface and the SDL renderer drawing into it. If the second
// cannot be made, the surface is freed here, since no Renderer exists yet to do it. Sizes below 1
// become 1.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h) {
    w = std::max(1, w), h = std::max(1, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("Cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, s, nullptr));
}

// Tries SDL's default choice of driver first and the software one only when that fails. The window
// stays the caller's: the destructor destroys the SDL renderer but not the window.
std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) Log::Info(std::string("Renderer: ") + info.name);
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr, window));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& w) {
    auto r = CreateForWindow(w.Sdl());
    if (!r) return nullptr;
    // A renderer attached earlier forgets the window before the new one takes its place. Otherwise
    // its destructor would later null w.renderer, which by then points at the new renderer.
    if (w.renderer) w.renderer->windowOwner = nullptr;
    w.renderer = r.get();
    r->windowOwner = &w;
    w.UpdateSize();
    return r;
}

Renderer::Renderer(SDL_Renderer* r, SDL_Surface* s, SDL_Window* w)
    : renderer(r),
      surface(s),
      window(w),
      background(EngineSettings::Get().background),
      textures(std::make_unique<TextureCache>(r)) {
    // Queued quads hold bare texture pointers, so the cache gets a way to have them drawn before
    // it changes a texture. The callback captures this, so the Renderer must stay at its address.
    textures->SetBeforeChange([this] { Flush(); });
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // With a surface the sizes already match, so nothing is rebuilt and only width and height are
    // recorded. For a window the zeros are a fallback, raised to 1, used if SDL cannot tell the
    // output size.
    Resize(s ? s->w : 0, s ? s->h : 0);
}

// The order matters: textures belong to the SDL renderer and go before it, and the surface goes
// last because the software renderer draws into it. The window's pointer back to this object is
// cleared first so it does not dangle.
Renderer::~Renderer() {
    if (windowOwner) windowOwner->renderer = nullptr;
    FreeLabelTextures();
    textures.reset();
    for (SDL_Texture* t : pageTextures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

// For a surface, w and h are the size wanted. For a window they are used only when SDL reports no
// usable output size, as the drawable decides its own size.
void Renderer::Resize(int w, int h) {
    if (surface) {
        w = std::max(1, w), h = std::max(1, h);
        if (surface->w != w || surface->h != h) {
            // The software renderer draws into its surface for good, so both are made anew; so are
            // the textures, which belong to the old renderer.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            // The new pair is complete before anything old is released, so a failure leaves the
            // old surface and renderer working at their former size.
            SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
            if (!r) {
                Log::Warning(std::string("Cannot resize the offscreen surface: ") + SDL_GetError());
                if (s) SDL_FreeSurface(s);
            } else {
                // Only the textures of the labels go. Their layouts live in ordinary memory and
                // remain usable, as does the atlas, from which the pages are uploaded again.
                FreeLabelTextures();
                textures.reset();
                for (SDL_Texture* t : pageTextures)
                    if (t) SDL_DestroyTexture(t);
                pageTextures.clear();
                // Versions are dropped together with the textures. A version left behind would
                // make AtlasPageTexture take a new, empty texture for one already filled.
                pageVersions.clear();
                SDL_DestroyRenderer(renderer);
                SDL_FreeSurface(surface);
                surface = s;
                renderer = r;
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                textures = std::make_unique<TextureCache>(renderer);
                textures->SetBeforeChange([this] { Flush(); });
            }
        }
        // Taken from the surface, not from the arguments, so the size is still right when the
        // resize failed.
        width = surface->w;
        height = surface->h;
    } else {
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = w, oh = h;
        width = std::max(1, ow);
        height = std::max(1, oh);
    }
    Canvas::SetScreenSize(width, height);
}

// Canvas coordinates grow upwards in canvas units, screen coordinates downwards in pixels. With a
// scale of 2 and a height of 1080, the point (100, 50) lands at (200, 980).
Vector2 Renderer::ToScreen(Vector2 c) const {
    float k = Canvas::ScaleFactor();
    return {c.x * k, static_cast<float>(height) - c.y * k};
}

// The whole message is the key, so two sprites without a picture each get a warning, but neither
// gets one every frame.
void Renderer::WarnOnce(const std::string& message) {
    if (warned.insert(message).second) Log::Warning(message);
}

// Only a window has something to present; an offscreen frame is complete once DrawScene has drawn
// it into the surface.
void Renderer::DrawFrame() {
    DrawScene();
    if (!surface) SDL_RenderPresent(renderer);
}

void Renderer::DrawScene() {
    if (!surface) Resize(width, height);  // follows the drawable when the window changed size
    Vector2 screen = Canvas::ScreenSize();
    if (static_cast<int>(screen.x) != width || static_cast<int>(screen.y) != height)
        Canvas::SetScreenSize(width, height);
    ++frame;
    stats = {};
    if (atlas.PageCount() > kMaxAtlasPages) {
        atlas.Clear();
        for (SDL_Texture* t : pageTextures)
            if (t) SDL_DestroyTexture(t);
        pageTextures.clear();
        pageVersions.clear();
    }

    EventSystem::UpdateLayout();
    PreloadTextures();  // before the clear: slices it makes switch the render target

    // Cleared before the first thing is drawn, unless that is an opaque picture over the whole
    // screen (the background), which leaves nothing of the clear to see.
    pendingClear = true;

    canvases.clear();
    for (GameObject* root : World::Roots())
        if (root->GetComponent<Canvas>()) canvases.push_back(root);
    if (canvases.empty())
        if (Canvas* c = Canvas::Main()) canvases.push_back(c->GetGameObject());
    // Every label is shaped first, so a page that gained glyphs is converted and sent once,
    // not once for each label that added to it.
    for (GameObject* root : canvases) ShapeTree(root, 1);
    for (int page = 0; page < atlas.PageCount(); ++page) AtlasPageTexture(page);
    for (GameObject* root : canvases) DrawTree(root, 1);
    Flush();
    ClearIfPending();
    SDL_RenderFlush(renderer);  // headless readers look at the surface straight after

    if (frame % 60 == 0) {
        for (auto it = labels.begin(); it != labels.end();) {
            if (frame - it->second.lastFrame > kLabelCacheFrames) {
                FreeLabelTexture(it->second);
                it = labels.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(seenImages, [&](const auto& kv) {
            return frame - std::max(kv.second.lastFrame, kv.second.turnedFrame) > kLabelCacheFrames;
        });
    }
}

// Walks depth first, an object's own components before its children, so later siblings and deeper
// objects cover earlier ones. Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25,
// unless the inner group ignores its parents and starts from its own value.
void Renderer::DrawTree(GameObject* g, float alpha) {
    if (!g || g->IsDestroyed() || !g->IsActiveSelf()) return;
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->IsEnabled())
        alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    if (alpha <= 0) return;  // nothing below can show
    for (const auto& c : g->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            if (image->IsEnabled()) DrawImage(image, alpha);
        } else if (auto* label = dynamic_cast<Text*>(c.get())) {
            if (label->IsEnabled()) DrawLabel(label, alpha);
        }
    }
    for (size_t i = 0; i < g->GetChildCount(); ++i) DrawTree(g->GetChild(i), alpha);
}

// Called once a frame and spreads its work through preloadPending: a change of roots or scene sets
// it, and a pass that reaches the end of the image list clears it.
void Renderer::PreloadTextures() {
    std::vector<GameObject*> roots = World::Roots();
    int scene = World::CurrentSceneIndex();
    if (roots != preloadedRoots || scene != preloadedScene) {
        preloadedRoots = roots;
        preloadedScene = scene;
        // A new scene's first frame reads only the pictures it shows (drawing loads them), so it
        // is on screen sooner; the rest follow on the frames after.
        preloadPending = true;
        return;
    }
    if (!preloadPending) return;
    // Pictures behind inactive objects (popups, later pages) are read a few milliseconds a frame
    // while the scene is new, rather than from disk on the frame that first shows them.
    const auto start = std::chrono::steady_clock::now();
    // The list is built anew each time and walked from its start, so no pointer to an object that
    // may since have been destroyed is kept between frames. Pictures loaded on earlier frames are
    // passed over by asking the cache for them again.
    std::vector<Image*> images;
    for (GameObject* root : roots) root->GetComponentsInChildren(images, true);
    for (Image* image : images) {
        // The time is checked between images, so one large picture can overrun the budget, but the
        // next one then waits for another frame.
        if (std::chrono::steady_clock::now() - start > kPreloadBudget) return;  // more next frame
        const Sprite* sprite = image->GetSprite();
        if (!sprite || !textures->Get(sprite->name, image->GetMaterial() == Image::Material::Grey)) continue;
        // A sliced panel is also drawn at its size now; a size that changes by then is made again.
        RectTransform* rt = image->GetRectTransform();
        if (image->GetType() != Image::Type::Sliced || !sprite->HasBorder() || !rt) continue;
        Rect r = rt->GetRect();
        // The result is dropped on purpose: the call is made so that the cache holds the panel
        // when DrawImage asks with the same arguments.
        if (r.width > 0 && r.height > 0) SliceFor(image, *sprite, r);
    }
    preloadPending = false;
}

// Skips the same objects as DrawTree, with the same alpha rules, so the labels shaped here are
// those drawn later. If the two walks differ, DrawLabel still shapes a missed label itself, at the
// price of another page upload in mid-frame.
void Renderer::ShapeTree(GameObject* g, float alpha) {
    if (!g || g->IsDestroyed() || !g->IsActiveSelf()) return;
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->IsEnabled())
        alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    if (alpha <= 0) return;
    for (const auto& c : g->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* label = dynamic_cast<Text*>(c.get()); label && label->IsEnabled()) ShapeLabel(label, alpha);
    }
    for (size_t i = 0; i < g->GetChildCount(); ++i) ShapeTree(g->GetChild(i), alpha);
}

void Renderer::DrawImage(Image* image, float alpha) {
    RectTransform* rt = image->GetRectTransform();
    if (!rt) return;
    Color tint = image->GetColor() * image->GetStateTint();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    Rect r = rt->GetRect();
    if (r.width == 0 || r.height == 0) return;
    Affine2D m = rt->LocalToCanvas();
    const Sprite* sprite = image->GetSprite();
    const TextureCache::Texture* tex = nullptr;
    if (sprite) {
        tex = textures->Get(sprite->name, image->GetMaterial() == Image::Material::Grey);
        if (!tex) WarnOnce("Sprite " + sprite->name + " has no picture; drawing a flat rectangle");
    }
    ++stats.images;
    SDL_Texture* t = tex ? tex->texture : nullptr;
    SDL_Color col = ToSdl(tint);
    // Upright (no rotation or mirroring): its place on screen is a rect of whole pixels.
    const bool upright = m.a > 0 && m.d > 0 && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    const float px = Canvas::ScaleFactor();
    const Vector2 screenA = ToScreen(m.Apply({r.x, r.y + r.height})),
                  screenB = ToScreen(m.Apply({r.x + r.width, r.y}));
    // Whole pixels as SDL's software renderer takes a float rect (truncated), so a copy lands
    // where the stretched quad did.
    const int screenX = static_cast<int>(screenA.x), screenY = static_cast<int>(screenA.y);
    const int screenW = static_cast<int>(screenB.x - screenA.x),
              screenH = static_cast<int>(screenB.y - screenA.y);
    // A tint and an on-screen size unchanged since the frame before are worth a cached copy: the
    // tint multiplied in and the size matched, it is drawn without colour modulation or
    // stretching, each several times faster in the software renderer. Tweens draw as before.
    bool steadySize = false;
    const bool steadyTint = tex && upright && Steady(image, col, screenW, screenH, steadySize);
    // A picture that comes to rest upright after turning (a wheel stopping, its last sub-pixel
    // steps changing its size) keeps the turned path until its copy is steady: SDL stretching
    // and blending it costs several times more.
    bool turnedBefore = false;
    if (tex && surface) {
        Seen& seen = seenImages[image];
        turnedBefore =
            upright && !steadySize && seen.turnedFrame > 0 && frame - seen.turnedFrame <= kSettleFrames;
        if (!upright) seen.turnedFrame = frame;
    }
    const uint32_t bake =
        steadyTint ? uint32_t{col.r} << 16 | uint32_t{col.g} << 8 | col.b : TextureCache::kNoTint;
    // The copy at the screen rect: drawn 1:1 on whole pixels.
    auto drawCopy = [&](const TextureCache::Texture* copy) {
        if (!copy) return false;
        if (bake != TextureCache::kNoTint) col.r = col.g = col.b = 255;
        const float x0 = static_cast<float>(screenX), y0 = static_cast<float>(screenY);
        const float x1 = x0 + static_cast<float>(copy->width), y1 = y0 + static_cast<float>(copy->height);
        SDL_Vertex v[4] = {{{x0, y0}, col, {0, 0}},
                           {{x1, y0}, col, {1, 0}},
                           {{x1, y1}, col, {1, 1}},
                           {{x0, y1}, col, {0, 1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        const bool blendCopy = !(copy->opaque && col.a == 255);
        if (blendCopy && copy->innerW > 0 && col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255) {
            // Its opaque middle copied without blending, only the edges around it blended.
            Flush();
            ClearIfPending();
            const int w = copy->width, h = copy->height;
            const int ix = copy->innerX, iy = copy->innerY, iw = copy->innerW, ih = copy->innerH;
            const SDL_Rect parts[5] = {{ix, iy, iw, ih},
                                       {0, 0, w, iy},
                                       {0, iy + ih, w, h - iy - ih},
                                       {0, iy, ix, ih},
                                       {ix + iw, iy, w - ix - iw, ih}};
            SDL_SetTextureColorMod(copy->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(copy->texture, 255);
            for (int i = 0; i < 5; ++i) {
                if (parts[i].w <= 0 || parts[i].h <= 0) continue;
                SDL_SetTextureBlendMode(copy->texture, i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect to{screenX + parts[i].x, screenY + parts[i].y, parts[i].w, parts[i].h};
                SDL_RenderCopy(renderer, copy->texture, &parts[i], &to);
                ++stats.drawCalls;
            }
            SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
            return true;
        }
        if (!blendCopy && screenX <= 0 && screenY <= 0 && screenX + copy->width >= width &&
            screenY + copy->height >= height)
            pendingClear = false;
        Queue(copy->texture, v, 4, idx, 6, blendCopy);
        return true;
    };
    const bool copyAtScreenSize = steadySize && screenW > 0 && screenH > 0;
    auto vertex = [&](Vector2 local, Vector2 uv) {
        Vector2 s = ToScreen(m.Apply(local));
        return SDL_Vertex{{s.x, s.y}, col, {uv.x, uv.y}};
    };
    // Copying an opaque picture costs far less than blending it (the full-screen background).
    bool blend = !(tex && tex->opaque && col.a == 255);

    // A quad from local rect (x0, y0)-(x1, y1) with uv (u0, v0) at the lower left; v runs down the texture.
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        if (x1 <= x0 || y1 <= y0) return;
        if ((!upright || turnedBefore) && t && surface &&
            DrawMapped(t, ToScreen(m.Apply({x0, y1})), ToScreen(m.Apply({x1, y1})),
                       ToScreen(m.Apply({x0, y0})), u0, v1, u1, v0, col))
            return;
        // Upper left, upper right, lower right, lower left: the order SDL's software path reads as a rect.
        SDL_Vertex v[4] = {vertex({x0, y1}, {u0, v1}), vertex({x1, y1}, {u1, v1}), vertex({x1, y0}, {u1, v0}),
                           vertex({x0, y0}, {u0, v0})};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        Queue(t, v, 4, idx, 6, blend);
    };

    Image::Type type = image->GetType();
    if (type == Image::Type::Sliced && sprite && sprite->HasBorder() && tex) {
        float bl = sprite->border[0], bb = sprite->border[1], br = sprite->border[2], bt = sprite->border[3];
        // Borders shrink together when the rect is smaller than they are.
        float fx = (bl + br > r.width) ? r.width / (bl + br) : 1.f;
        float fy = (bb + bt > r.height) ? r.height / (bb + bt) : 1.f;
        float xs[4] = {r.x, r.x + bl * fx, r.x + r.width - br * fx, r.x + r.width};
        float ys[4] = {r.y, r.y + bb * fy, r.y + r.height - bt * fy, r.y + r.height};
        if (copyAtScreenSize &&
            drawCopy(SliceFor(image, *sprite, r, bake, screenW, screenH, std::min(m.a, m.d) * px)))
            return;
        if (const auto* slice = SliceFor(image, *sprite, r)) {
            t = slice->texture;
            quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 1, 1, 0);
            return;
        }
        float us[4] = {0, bl / sprite->size.x, 1 - br / sprite->size.x, 1};
        float vs[4] = {1, 1 - bb / sprite->size.y, bt / sprite->size.y, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        return;
    }

    if (image->GetPreserveAspect() && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
        float aspect = sprite->size.x / sprite->size.y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) / 2, r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) / 2, r.height = h;
        }
    }

    if (!t && surface && upright && type != Image::Type::Filled) {
        // A flat rect headless: blended straight into the surface, many times faster than SDL's fill.
        Flush();
        ClearIfPending();
        SDL_RenderFlush(renderer);
        PixelFill::BlendRect(static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
                             screenX, screenY, screenW, screenH, col.r, col.g, col.b, col.a);
        return;
    }
    if (type == Image::Type::Simple && copyAtScreenSize) {
        // Stretching a picture of another size each frame costs far more than copying one made at
        // the size once (the blurred background is a small copy).
        const bool sameSize = screenW == tex->width && screenH == tex->height;
        // At its own size too when large and translucent: the copy knows its opaque middle, which
        // is then copied without blending (a wheel of 760 x 760 blends in 6 ms, copies in 0.3).
        const bool findMiddle = surface && !tex->opaque && screenW * screenH >= kMiddleWorthPixels;
        if ((!sameSize || bake != TextureCache::kNoTint || findMiddle) &&
            drawCopy(textures->Sized(sprite->name, image->GetMaterial() == Image::Material::Grey, screenW,
                                     screenH, bake)))
            return;
    }
    if (type != Image::Type::Filled) {
        quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 1, 1, 0);
        return;
    }
    float amount = image->GetFillAmount();
    if (amount <= 0) return;
    switch (image->GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            quad(r.x, r.y, r.x + r.width * amount, r.y + r.height, 0, 1, amount, 0);
            return;
        case Image::FillMethod::Vertical:
            quad(r.x, r.y, r.x + r.width, r.y + r.height * amount, 0, 1, 1, 1 - amount);
            return;
        case Image::FillMethod::Radial360:
            break;
    }
    if (amount >= 1) {
        quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 1, 1, 0);
        return;
    }
    // A fan from the centre, starting at twelve o'clock, through every rect corner the sweep passes.
    float sign = image->IsFillClockwise() ? 1.f : -1.f;
    auto at = [&](Vector2 n) {  // n in [-1, 1]^2 over the rect
        Vector2 local{r.x + (n.x + 1) / 2 * r.width, r.y + (n.y + 1) / 2 * r.height};
        return vertex(local, {(n.x + 1) / 2, 1 - (n.y + 1) / 2});
    };
    SDL_Vertex v[8];
    int n = 0;
    v[n++] = at({0, 0});
    v[n++] = at(SquareEdgePoint(0));
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < amount) v[n++] = at(SquareEdgePoint(sign * corner));
    v[n++] = at(SquareEdgePoint(sign * amount));
    int idx[18];
    int k = 0;
    for (int i = 1; i + 1 < n; ++i) idx[k++] = 0, idx[k++] = i, idx[k++] = i + 1;
    Queue(t, v, n, idx, k, blend);
}

// Reports whether the tint, and through steadySize the size, have stayed the same since an earlier
// frame without a break in drawing. An image first drawn on frame 10 gets rgbSince = 10 and is not
// steady; on frame 11 with the same tint it is. Position and alpha do not count.
bool Renderer::Steady(const Image* image, SDL_Color c, int w, int h, bool& steadySize) {
    const uint32_t rgb = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    Seen& seen = seenImages[image];
    const bool gap = seen.lastFrame + 1 < frame;  // not drawn on the frame before
    if (gap || seen.rgb != rgb) seen.rgbSince = frame;
    if (gap || seen.w != w || seen.h != h) seen.sizeSince = frame;
    seen.rgb = rgb;
    seen.w = w, seen.h = h;
    seen.lastFrame = frame;
    steadySize = frame > seen.sizeSince;
    return frame > seen.rgbSince;
}

// Without w, h and px it asks for the panel at layout size times the canvas scale. Preloading and
// the stretched fallback both call it that way, so they request the same slice.
const TextureCache::Texture* Renderer::SliceFor(Image* image, const Sprite& sprite, const Rect& r,
                                                uint32_t tint, int w, int h, float px) {
    float bl = sprite.border[0], bb = sprite.border[1], br = sprite.border[2], bt = sprite.border[3];
    float fx = (bl + br > r.width) ? r.width / (bl + br) : 1.f;
    float fy = (bb + bt > r.height) ? r.height / (bb + bt) : 1.f;
    // Drawn once at its on-screen size and then copied as one quad.
    if (px <= 0) px = Canvas::ScaleFactor();
    if (w <= 0 || h <= 0)
        w = static_cast<int>(r.width * px + 0.5f), h = static_cast<int>(r.height * px + 0.5f);
    // Border widths in target pixels, in the sprite's order of left, bottom, right, top. A left
    // border of 20 that fits, at 1.5 pixels a unit, becomes 30.
    float targetBorder[4] = {bl * fx * px, bb * fy * px, br * fx * px, bt * fy * px};
    return textures->Sliced(sprite.name, image->GetMaterial() == Image::Material::Grey, sprite.size.x,
                            sprite.size.y, sprite.border, w, h, targetBorder, tint);
}

// Returns the page's texture, creating it and bringing its pixels up to date when needed. Null
// means a page number out of range or a texture that could not be made, and callers skip those
// glyphs.
SDL_Texture* Renderer::AtlasPageTexture(int page) {
    if (page < 0 || page >= atlas.PageCount()) return nullptr;
    // The all-ones version marks a page that has never been uploaded, so its first upload covers
    // every row.
    if (static_cast<int>(pageTextures.size()) <= page) {
        pageTextures.resize(static_cast<size_t>(page) + 1, nullptr);
        pageVersions.resize(static_cast<size_t>(page) + 1, ~uint64_t{0});
    }
    const AtlasPage& p = atlas.Page(page);
    SDL_Texture*& t = pageTextures[static_cast<size_t>(page)];
    if (!t) {
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width,
                              p.height);
        if (!t) {
            WarnOnce(std::string("Cannot create a glyph texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Glyphs are drawn at the size they were rasterised, on whole pixels.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    if (pageVersions[static_cast<size_t>(page)] != p.version) {
        Flush();  // quads already queued read the old pixels, which stay the same
        // Only the rows changed since the last upload: a few new glyphs, not the whole page.
        const uint64_t had = pageVersions[static_cast<size_t>(page)];
        int top = 0, bottom = p.height;
        if (had != ~uint64_t{0} && static_cast<int>(p.rowVersions.size()) == p.height) {
            top = p.height, bottom = 0;
            // One band from the first changed row to the last is sent, with what lies between:
            // changes in rows 10 and 40 send rows 10 to 40. The bounds start inverted, so if no
            // row changed top stays below bottom on the page and nothing is uploaded.
            for (int row = 0; row < p.height; ++row)
                if (p.rowVersions[static_cast<size_t>(row)] > had) top = std::min(top, row), bottom = row + 1;
        }
        if (top < bottom) {
            const size_t from = static_cast<size_t>(top) * static_cast<size_t>(p.width);
            const size_t count = static_cast<size_t>(bottom - top) * static_cast<size_t>(p.width);
            pageUpload.resize(count);
            // Coverage goes into alpha over white, so 128 becomes 0x80FFFFFF. The vertex colour
            // then gives the glyph its colour, and one page serves labels of every colour.
            for (size_t i = 0; i < count; ++i)
                pageUpload[i] = uint32_t{p.pixels[from + i]} << 24 | 0x00FFFFFFu;
            SDL_Rect band{0, top, p.width, bottom - top};
            SDL_UpdateTexture(t, &band, pageUpload.data(), p.width * 4);
        }
        pageVersions[static_cast<size_t>(page)] = p.version;
        ++stats.atlasUploads;
    }
    return t;
}

// Returns the label's cache entry with an up-to-date layout, or null when there is nothing to
// draw: no rect, fully transparent, empty text or no font. Calling it twice in a frame is cheap,
// since the second call finds text and options unchanged.
Renderer::LabelCache* Renderer::ShapeLabel(Text* label, float alpha) {
    RectTransform* rt = label->GetRectTransform();
    if (!rt) return nullptr;
    Color base = label->GetColor() * label->GetStateTint();
    base.a *= alpha;
    if (base.a <= 0) return nullptr;
    std::string text = label->DisplayText();
    if (text.empty()) return nullptr;
    FontWeight weight = label->IsBold() ? FontWeight::Bold : FontWeight::Regular;
    if (!fonts.HasWeight(weight)) {
        WarnOnce(std::string("Font missing for ") + (label->IsBold() ? "bold" : "regular") + " labels");
        return nullptr;
    }
    Rect r = rt->GetRect();
    // Font sizes and the box are turned into screen pixels before layout, so glyphs are rasterised
    // at the size they appear: size 20 at scale 1.5 is laid out at 30. The layout's coordinates
    // are therefore pixels too.
    float k = Canvas::ScaleFactor();
    TextLayoutOptions o;
    o.weight = weight;
    o.fontSize = label->GetFontSize() * k;
    o.boxSize = {r.width * k, r.height * k};
    Align(label->GetAlignment(), o.hAlign, o.vAlign);
    o.rightToLeft = label->IsRightToLeft();
    o.wrap = label->GetWrap();
    o.bestFit = label->GetBestFit();
    o.minFontSize = label->GetMinFontSize() * k;
    o.lineSpacing = label->GetLineSpacing();
    o.richText = label->IsRichText();
    // Transparent black marks "the label's own colour", so colour changes and tweens need no new layout.
    o.color = Color::Clear();

    LabelCache& cache = labels[label];
    // Position and colour are not part of the test, so moving or tinting a label keeps its layout.
    // The generation is, because the quads point into the atlas as it was when they were laid out.
    if (cache.generation != atlas.Generation() || cache.lastFrame == 0 || cache.text != text ||
        !SameOptions(cache.options, o)) {
        cache.text = std::move(text);
        cache.options = o;
        cache.layout = layout.Layout(cache.text, o);
        cache.generation = atlas.Generation();
        // Numbers are unique across all labels, so a texture baked from an earlier layout cannot
        // match the new ink key.
        cache.layoutId = ++layoutsMade;
        ++stats.labelsShaped;
    }
    cache.lastFrame = frame;
    return &cache;
}

void Renderer::DrawLabel(Text* label, float alpha) {
    LabelCache* shaped = ShapeLabel(label, alpha);
    if (!shaped) return;
    LabelCache& cache = *shaped;
    ++stats.labels;
    RectTransform* rt = label->GetRectTransform();
    Color base = label->GetColor() * label->GetStateTint();
    base.a *= alpha;
    Rect r = rt->GetRect();
    float k = Canvas::ScaleFactor();

    Affine2D m = rt->LocalToCanvas();
    // Upright and unscaled: glyphs land on whole pixels, as rasterised.
    bool snap = IsUnscaled(m);
    Vector2 origin = ToScreen(m.Apply({r.x, r.y + r.height}));
    auto toScreen = [&](float px, float py) {
        return ToScreen(m.Apply({r.x + px / k, r.y + r.height - py / k}));
    };
    // Headless, a turned or scaled label is baked as it stands upright (from a whole-pixel origin)
    // and that one picture drawn mapped: its glyphs one by one would each take SDL's slow path.
    const bool mapped = !snap && surface;
    if (snap || mapped) {
        const float baseX = std::floor(origin.x), baseY = std::floor(origin.y);
        const SDL_Color c = ToSdl(base);
        const InkKey ink{cache.layoutId,
                         uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b},
                         snap ? origin.x - baseX : 0.f, snap ? origin.y - baseY : 0.f};
        const bool steady = ink == cache.lastInk && cache.lastInkFrame + 1 == frame;
        cache.lastInk = ink;
        cache.lastInkFrame = frame;
        // Mapped, baking costs less than one frame of glyphs, so it need not wait to be steady.
        const bool have = cache.texture && ink == cache.inkOfTexture;
        if (mapped && (have || BakeLabel(cache, ink))) {
            const float x0 = static_cast<float>(cache.inkX), y0 = static_cast<float>(cache.inkY);
            const float x1 = x0 + static_cast<float>(cache.textureW),
                        y1 = y0 + static_cast<float>(cache.textureH);
            if (DrawMapped(cache.texture, toScreen(x0, y0), toScreen(x1, y0), toScreen(x0, y1), 0, 0, 1, 1,
                           SDL_Color{255, 255, 255, 255}))
                return;
        } else if (snap && (have || (steady && BakeLabel(cache, ink)))) {
            const float x0 = baseX + static_cast<float>(cache.inkX),
                        y0 = baseY + static_cast<float>(cache.inkY);
            const float x1 = x0 + static_cast<float>(cache.textureW),
                        y1 = y0 + static_cast<float>(cache.textureH);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{x0, y0}, white, {0, 0}},
                               {{x1, y0}, white, {1, 0}},
                               {{x1, y1}, white, {1, 1}},
                               {{x0, y1}, white, {0, 1}}};
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            Queue(cache.texture, v, 4, idx, 6);
            return;
        }
    }
    for (const TextLine& line : cache.layout.lines) {
        for (const GlyphQuad& q : line.glyphs) {
            SDL_Texture* t = AtlasPageTexture(q.page);
            if (!t) continue;
            Color c =
                q.color == Color::Clear() ? base : Color{q.color.r, q.color.g, q.color.b, q.color.a * base.a};
            SDL_Color col = ToSdl(c);
            float pw = static_cast<float>(atlas.Page(q.page).width),
                  ph = static_cast<float>(atlas.Page(q.page).height);
            float u0 = q.src.x / pw, v0 = q.src.y / ph, u1 = (q.src.x + q.src.w) / pw,
                  v1 = (q.src.y + q.src.h) / ph;
            SDL_Vertex v[4];
            if (snap) {
                float x0 = std::round(origin.x + q.dst.x), y0 = std::round(origin.y + q.dst.y);
                float x1 = x0 + static_cast<float>(q.src.w), y1 = y0 + static_cast<float>(q.src.h);
                v[0] = {{x0, y0}, col, {u0, v0}};
                v[1] = {{x1, y0}, col, {u1, v0}};
                v[2] = {{x1, y1}, col, {u1, v1}};
                v[3] = {{x0, y1}, col, {u0, v1}};
            } else {
                Vector2 p0 = toScreen(q.dst.x, q.dst.y), p1 = toScreen(q.dst.Right(), q.dst.y);
                Vector2 p2 = toScreen(q.dst.Right(), q.dst.Bottom()), p3 = toScreen(q.dst.x, q.dst.Bottom());
                v[0] = {{p0.x, p0.y}, col, {u0, v0}};
                v[1] = {{p1.x, p1.y}, col, {u1, v0}};
                v[2] = {{p2.x, p2.y}, col, {u1, v1}};
                v[3] = {{p3.x, p3.y}, col, {u0, v1}};
            }
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            Queue(t, v, 4, idx, 6);
        }
    }
}

bool Renderer::BakeLabel(LabelCache& cache, const InkKey& ink) {
    // Where drawing glyph by glyph puts each one: rounded from the origin, which sits fx, fy into
    // the pixel at whole coordinates 0, 0.
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const TextLine& line : cache.layout.lines)
        for (const GlyphQuad& q : line.glyphs) {
            const int x = static_cast<int>(std::round(ink.fx + q.dst.x)),
                      y = static_cast<int>(std::round(ink.fy + q.dst.y));
            minX = std::min(minX, x), minY = std::min(minY, y);
            maxX = std::max(maxX, x + q.src.w), maxY = std::max(maxY, y + q.src.h);
        }
    if (minX >= maxX || minY >= maxY) return false;
    const int w = maxX - minX, h = maxY - minY;
    if (w > 4096 || h > 4096) return false;
    bakePixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const uint32_t ownRgb = ink.argb & 0xFFFFFFu, ownA = ink.argb >> 24;
    for (const TextLine& line : cache.layout.lines)
        for (const GlyphQuad& q : line.glyphs) {
            if (q.page < 0 || q.page >= atlas.PageCount()) continue;
            const AtlasPage& page = atlas.Page(q.page);
            // The colour and alpha modulation the glyph would have been drawn with.
            uint32_t rgb = ownRgb, a = ownA;
            if (!(q.color == Color::Clear())) {
                const SDL_Color g = ToSdl(Color{q.color.r, q.color.g, q.color.b, q.color.a * (ownA / 255.f)});
                rgb = uint32_t{g.r} << 16 | uint32_t{g.g} << 8 | g.b;
                a = g.a;
            }
            const int x0 = static_cast<int>(std::round(ink.fx + q.dst.x)) - minX,
                      y0 = static_cast<int>(std::round(ink.fy + q.dst.y)) - minY;
            for (int row = 0; row < q.src.h; ++row) {
                const uint8_t* cov =
                    &page.pixels[static_cast<size_t>(q.src.y + row) * static_cast<size_t>(page.width) +
                                 static_cast<size_t>(q.src.x)];
                uint32_t* out = &bakePixels[static_cast<size_t>(y0 + row) * static_cast<size_t>(w) +
                                            static_cast<size_t>(x0)];
                for (int col = 0; col < q.src.w; ++col) {
                    const uint32_t src = cov[col] * a / 255;  // as the modulated copy scales it
                    if (src == 0) continue;
                    // Glyphs that touch (joined letters) cover as one drawn over the other would.
                    const uint32_t under = out[col] >> 24;
                    const uint32_t total = src + under - src * under / 255;
                    out[col] = total << 24 | rgb;
                }
            }
        }
    if (!cache.texture || cache.textureW != w || cache.textureH != h) {
        FreeLabelTexture(cache);
        // Streaming headless, so a turned label can be drawn from its pixels.
        cache.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                              surface ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!cache.texture) return false;
        SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cache.texture, SDL_ScaleModeNearest);
        cache.textureW = w, cache.textureH = h;
    }
    Flush();  // queued geometry may read this texture's old pixels
    SDL_UpdateTexture(cache.texture, nullptr, bakePixels.data(), w * 4);
    cache.inkX = minX, cache.inkY = minY;
    cache.inkOfTexture = ink;
    return true;
}

bool Renderer::DrawMapped(SDL_Texture* t, Vector2 ul, Vector2 ur, Vector2 ll, float uL, float vT, float uR,
                          float vB, SDL_Color col) {
    if (!surface || !t) return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    const float s0 = uL * static_cast<float>(w), s1 = uR * static_cast<float>(w);
    const float t0 = vT * static_cast<float>(h), t1 = vB * static_cast<float>(h);
    if (s0 == s1 || t0 == t1) return true;  // no texels: nothing to draw
    Flush();
    ClearIfPending();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer);  // what is queued lands first
    PixelQuad::Map map;
    map.sX = (ur.x - ul.x) / (s1 - s0), map.sY = (ur.y - ul.y) / (s1 - s0);
    map.tX = (ll.x - ul.x) / (t1 - t0), map.tY = (ll.y - ul.y) / (t1 - t0);
    map.originX = ul.x - s0 * map.sX - t0 * map.tX;
    map.originY = ul.y - s0 * map.sY - t0 * map.tY;
    PixelQuad::Draw({static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h},
                    {static_cast<const uint8_t*>(pixels), pitch, w, h}, map, std::min(s0, s1),
                    std::min(t0, t1), std::max(s0, s1), std::max(t0, t1), col.r, col.g, col.b, col.a);
    SDL_UnlockTexture(t);
    ++stats.drawCalls;
    return true;
}

// Releases only the texture and its key. The layout stays valid, so the label can be drawn glyph
// by glyph and baked again.
void Renderer::FreeLabelTexture(LabelCache& cache) {
    if (cache.texture) SDL_DestroyTexture(cache.texture);
    cache.texture = nullptr;
    cache.textureW = cache.textureH = 0;
    cache.inkOfTexture = {};
}

void Renderer::FreeLabelTextures() {
    for (auto& [label, cache] : labels) FreeLabelTexture(cache);
}

// Clears at most once for each time the flag is set, just before the first drawing. The alpha is
// fixed at 255, so the frame starts opaque whatever alpha the background has.
void Renderer::ClearIfPending() {
    if (!pendingClear) return;
    pendingClear = false;
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::Queue(SDL_Texture* texture, const SDL_Vertex* verts, int count, const int* indices,
                     int indexCount, bool blend) {
    ClearIfPending();
    // Quads are never reordered to get longer batches, since overlapping ones must keep their
    // order. A change of texture or blend mode therefore always ends the batch.
    if (texture != batchTexture || blend != batchBlend) Flush();
    batchTexture = texture;
    batchBlend = blend;
    // Callers number their vertices from 0, so the indices move by what is already queued: a
    // second quad's 0, 1, 2 become 4, 5, 6.
    int base = static_cast<int>(batchVerts.size());
    batchVerts.insert(batchVerts.end(), verts, verts + count);
    for (int i = 0; i < indexCount; ++i) batchIndices.push_back(base + indices[i]);
}

// Sends the batch as one draw call and resets it; with nothing queued it draws nothing. The blend
// mode is set here and not in Queue because it is a state of the texture and holds for the whole
// call. Flat quads have no texture and use the renderer's draw blend mode.
void Renderer::Flush() {
    if (!batchIndices.empty()) {
        if (batchTexture)
            SDL_SetTextureBlendMode(batchTexture, batchBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, batchTexture, batchVerts.data(), static_cast<int>(batchVerts.size()),
                           batchIndices.data(), static_cast<int>(batchIndices.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batchIndices.size()) / 3;
    }
    batchVerts.clear();
    batchIndices.clear();
    batchTexture = nullptr;
    batchBlend = true;
}

// Draws a fresh scene and reads it back without presenting it. The pixels are also kept in
// captured, from which ReadPixel answers when there is no surface.
std::vector<uint8_t> Renderer::Capture() {
    DrawScene();
    captured.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // ABGR8888 names a 32-bit word from its high byte down, so on a little-endian machine the
    // bytes lie as R, G, B, A, as PngImage expects.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, captured.data(), width * 4) != 0) {
        Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
        captured.clear();
        // With the sizes at 0, ReadPixel treats each position as outside and does not index the
        // emptied buffer.
        capturedWidth = capturedHeight = 0;
        return {};
    }
    // The screen is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < captured.size(); i += 4) captured[i] = 255;
    capturedWidth = width;
    capturedHeight = height;
    return captured;
}

std::string Renderer::Screenshot(const std::string& pngPath) {
    if (surface) {
        // Headless: the surface is written as it lies, with no copy of the frame read back.
        DrawScene();
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return std::string("cannot read the frame back: ") + SDL_GetError();
        const std::string error = PngFile::Write(
            pngPath, PngFile::Rows{surface->w, surface->h, static_cast<const uint8_t*>(surface->pixels),
                                   static_cast<size_t>(surface->pitch), PngFile::Layout::Argb32});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return error;
    }
    PngImage img;
    img.rgba = Capture();
    // Width and height are at least 1, so an empty result can only mean that the read failed.
    if (img.rgba.empty()) return std::string("cannot read the frame back: ") + SDL_GetError();
    img.width = width;
    img.height = height;
    return PngFile::Write(pngPath, img);
}

// Headless it reads the surface as it is now; for a window it reads the last Capture, which may be
// older than the frame on screen. Positions outside give a default Pixel.
Renderer::Pixel Renderer::ReadPixel(int x, int y) const {
    if (surface) {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
        auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        // The row is found in bytes through the pitch, then read as ARGB words: 0xFF336699 gives
        // red 0x33, green 0x66 and blue 0x99. Alpha is reported as 255 whatever blending left
        // there.
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
    if (x < 0 || y < 0 || x >= capturedWidth || y >= capturedHeight) return {};
    const uint8_t* p =
        &captured[(static_cast<size_t>(y) * static_cast<size_t>(capturedWidth) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
