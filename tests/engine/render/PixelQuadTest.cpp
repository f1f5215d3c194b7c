#include "engine/render/PixelQuad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr int kTargetW = 160, kTargetH = 120;
constexpr uint32_t kBackground = 0xFF203040u;

// A picture with smooth colour, an opaque middle, a translucent ring and transparent corners whose
// colour is not black (bilinear sampling must weigh it as it lies, as the window's GPU does).
std::vector<uint32_t> Picture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            const uint32_t a = d < 0.7 ? 255 : d < 1 ? static_cast<uint32_t>((1 - d) / 0.3 * 255) : 0;
            const uint32_t r = static_cast<uint32_t>(x * 255 / (w - 1)),
                           g = static_cast<uint32_t>(y * 255 / (h - 1));
            const uint32_t b = (x / 3 + y / 3) % 2 ? 230 : 20;  // hard edges inside too
            px[static_cast<size_t>(y * w + x)] = a << 24 | r << 16 | g << 8 | b;
        }
    return px;
}

struct Case {
    const char* name;
    int w, h;
    float degrees, scale;
    bool mirror;
    uint8_t r, g, b, a;
    float centreX = kTargetW / 2.f, centreY = kTargetH / 2.f;
};

const Case kCases[] = {
    {"upright", 40, 40, 0, 1, false, 255, 255, 255, 255},
    {"quarter turn", 40, 40, 90, 1, false, 255, 255, 255, 255},
    {"eighth turn", 40, 40, 45, 1, false, 255, 255, 255, 255},
    {"wide picture turned", 57, 23, 30, 1, false, 255, 255, 255, 255},
    {"tall picture past a half turn", 19, 61, 200, 1, false, 255, 255, 255, 255},
    {"grown and turned", 33, 21, 63, 2.3f, false, 255, 255, 255, 255},
    {"shrunk, mirrored, tinted", 64, 48, 17, 0.6f, true, 200, 120, 255, 180},
    {"off the target's corner", 50, 50, 45, 1.5f, false, 255, 255, 255, 255, 5, 110},
};

// The picture's centre at the case's point, turned clockwise on screen by `degrees`.
PixelQuad::Map MapOf(const Case& c) {
    const double a = c.degrees * std::numbers::pi / 180;
    PixelQuad::Map m;
    m.sX = static_cast<float>(std::cos(a) * c.scale * (c.mirror ? -1 : 1));
    m.sY = static_cast<float>(std::sin(a) * c.scale * (c.mirror ? -1 : 1));
    m.tX = static_cast<float>(-std::sin(a) * c.scale), m.tY = static_cast<float>(std::cos(a) * c.scale);
    m.originX = c.centreX - (m.sX * c.w + m.tX * c.h) / 2;
    m.originY = c.centreY - (m.sY * c.w + m.tY * c.h) / 2;
    return m;
}

std::vector<uint32_t> Drawn(const Case& c, const std::vector<uint32_t>& pic) {
    std::vector<uint32_t> target(kTargetW * kTargetH, kBackground);
    PixelQuad::Draw({reinterpret_cast<uint8_t*>(target.data()), kTargetW * 4, kTargetW, kTargetH},
                    {reinterpret_cast<const uint8_t*>(pic.data()), c.w * 4, c.w, c.h}, MapOf(c), 0, 0,
                    static_cast<float>(c.w), static_cast<float>(c.h), c.r, c.g, c.b, c.a);
    return target;
}

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Slow and exact: each pixel centre mapped back in double precision, bilinear in floating point,
// then tinted and blended. The fast path may round each step differently, by a unit or two.
TEST(PixelQuadTest, MatchesAnExactBilinearReference) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto pic = Picture(c.w, c.h);
        const auto ours = Drawn(c, pic);
        const PixelQuad::Map m = MapOf(c);
        const double det = static_cast<double>(m.sX) * m.tY - static_cast<double>(m.sY) * m.tX;
        int covered = 0, worst = 0;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                const double dx = x + 0.5 - m.originX, dy = y + 0.5 - m.originY;
                const double s = (dx * m.tY - dy * m.tX) / det, t = (m.sX * dy - m.sY * dx) / det;
                const uint32_t got = ours[static_cast<size_t>(y * kTargetW + x)];
                // Centres within a hair of the edge may fall either way.
                const bool nearEdge = std::fabs(s) < 1e-3 || std::fabs(t) < 1e-3 ||
                                      std::fabs(s - c.w) < 1e-3 || std::fabs(t - c.h) < 1e-3;
                if (nearEdge) continue;
                if (s < 0 || t < 0 || s >= c.w || t >= c.h) {
                    ASSERT_EQ(got, kBackground) << "outside the quad at " << x << ", " << y;
                    continue;
                }
                ++covered;
                const double u = s - 0.5, v = t - 0.5;
                const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
                const double fu = u - x0, fv = v - y0;
                auto texel = [&](int tx, int ty, int shift) {
                    tx = std::clamp(tx, 0, c.w - 1), ty = std::clamp(ty, 0, c.h - 1);
                    return static_cast<double>(Channel(pic[static_cast<size_t>(ty * c.w + tx)], shift));
                };
                auto sample = [&](int shift) {
                    return (texel(x0, y0, shift) * (1 - fu) + texel(x0 + 1, y0, shift) * fu) * (1 - fv) +
                           (texel(x0, y0 + 1, shift) * (1 - fu) + texel(x0 + 1, y0 + 1, shift) * fu) * fv;
                };
                const double a = sample(24) * c.a / 255 / 255;
                const double mod[3] = {c.b / 255.0, c.g / 255.0, c.r / 255.0};
                for (int ch = 0; ch < 4; ++ch) {
                    const int shift = ch * 8;
                    const double under = Channel(kBackground, shift);
                    const double want =
                        ch == 3 ? 255 * a + under * (1 - a) : sample(shift) * mod[ch] * a + under * (1 - a);
                    const int diff = std::abs(Channel(got, shift) - static_cast<int>(std::lround(want)));
                    worst = std::max(worst, diff);
                    ASSERT_LE(diff, 3) << "channel " << ch << " at " << x << ", " << y;
                }
            }
        EXPECT_GT(covered, 100);
        RecordProperty(std::string("worst_") + std::to_string(&c - kCases), worst);
    }
}

// The same quad through SDL's own software renderer, which samples the nearest texel (and about a
// texel off the centres): the picture lands the same way round in the same place.
TEST(PixelQuadTest, LandsWhereSdlsSoftwareRendererDrawsTheQuad) {
    for (const Case& c : kCases) {
        if (c.scale != 1) continue;  // nearest sampling of a stretch strays further
        SCOPED_TRACE(c.name);
        const auto pic = Picture(c.w, c.h);
        const auto ours = Drawn(c, pic);

        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0x20, 0x30, 0x40, 0xFF);  // kBackground's R, G, B
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderClear(sdl);
        SDL_Texture* tex =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
        ASSERT_NE(tex, nullptr);
        SDL_UpdateTexture(tex, nullptr, pic.data(), c.w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        const PixelQuad::Map m = MapOf(c);
        auto at = [&](float s, float t) {
            return SDL_FPoint{m.originX + s * m.sX + t * m.tX, m.originY + s * m.sY + t * m.tY};
        };
        const SDL_Color col{c.r, c.g, c.b, c.a};
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        SDL_Vertex v[4] = {{at(0, 0), col, {0, 0}},
                           {at(w, 0), col, {1, 0}},
                           {at(w, h), col, {1, 1}},
                           {at(0, h), col, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, tex, v, 4, idx, 6);
        SDL_RenderFlush(sdl);

        int apart = 0, total = 0;
        auto sdlAt = [&](int x, int y) {
            x = std::clamp(x, 0, kTargetW - 1), y = std::clamp(y, 0, kTargetH - 1);
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                                     y * target->pitch)[x];
        };
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                const uint32_t a = ours[static_cast<size_t>(y * kTargetW + x)];
                if (a == kBackground && (sdlAt(x, y) | 0xFF000000u) == kBackground) continue;
                ++total;
                // Red and green run smoothly across and down the picture: a mirrored, turned or
                // misplaced quad parts on them by far more than a texel's step. SDL's triangles
                // round to the texel next door at some angles, so a neighbour may match.
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const uint32_t b = sdlAt(x + dx, y + dy);
                        near = std::abs(Channel(a, 8) - Channel(b, 8)) <= 24 &&
                               std::abs(Channel(a, 16) - Channel(b, 16)) <= 24;
                    }
                if (!near) ++apart;
            }
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        EXPECT_GT(total, 300);
        EXPECT_LT(apart * 100, total * 4) << apart << " of " << total << " pixels apart";
    }
}

TEST(PixelQuadTest, DrawsNothingForAnEmptyPartOrASquashedMap) {
    const auto pic = Picture(8, 8);
    std::vector<uint32_t> target(kTargetW * kTargetH, kBackground);
    const PixelQuad::Pixels to{reinterpret_cast<uint8_t*>(target.data()), kTargetW * 4, kTargetW, kTargetH};
    const PixelQuad::Picture from{reinterpret_cast<const uint8_t*>(pic.data()), 32, 8, 8};
    PixelQuad::Map line;
    line.sX = 1, line.sY = 1, line.tX = 2, line.tY = 2;  // both axes along one line
    PixelQuad::Draw(to, from, line, 0, 0, 8, 8);
    PixelQuad::Draw(to, from, PixelQuad::Map{}, 4, 0, 4, 8);                    // no width
    PixelQuad::Draw(to, from, PixelQuad::Map{}, 0, 0, 8, 8, 255, 255, 255, 0);  // invisible
    PixelQuad::Map far;
    far.originX = -1e6f, far.originY = 1e6f;  // nowhere near the target
    PixelQuad::Draw(to, from, far, 0, 0, 8, 8);
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](uint32_t p) { return p == kBackground; }));
}

}  // namespace
}  // namespace engine::test
