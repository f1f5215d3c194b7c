#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/PixelFill.h"

namespace engine::test {
namespace {

// The headless renderer blends flat rects itself; they must come out as SDL's own blended fill
// would have drawn them, pixel for pixel, whatever the width (vector body and scalar tail) and
// wherever the rect is clipped.
TEST(PixelFillTest, MatchesSdlsBlendedFill) {
    constexpr int kW = 37, kH = 9;
    struct Case {
        int x, y, w, h;
        uint8_t r, g, b, a;
    } cases[] = {
        {0, 0, kW, kH, 0, 0, 0, 128},         // a popup's dimming
        {3, 2, 1, 1, 255, 10, 200, 77},       // one pixel
        {5, 1, 4, 3, 12, 250, 99, 200},       // exactly one vector step
        {2, 0, 17, 9, 200, 100, 50, 1},       // body and tail
        {-6, -3, 20, 6, 90, 180, 30, 254},    // clipped at the top left
        {30, 5, 20, 20, 255, 255, 255, 255},  // clipped at the bottom right, opaque
        {10, 4, 8, 2, 40, 40, 40, 0},         // invisible
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(sdl, nullptr);
        auto* px = static_cast<uint8_t*>(sdl->pixels);
        for (int y = 0; y < kH; ++y)
            for (int i = 0; i < kW * 4; ++i) px[y * sdl->pitch + i] = static_cast<uint8_t>(random());
        std::vector<uint8_t> ours(px, px + static_cast<size_t>(sdl->pitch) * kH);
        SDL_SetSurfaceBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_Rect rect{c.x, c.y, c.w, c.h};
        SDL_RenderFillRect(renderer, &rect);
        SDL_RenderFlush(renderer);
        PixelFill::BlendRect(ours.data(), sdl->pitch, kW, kH, c.x, c.y, c.w, c.h, c.r, c.g, c.b, c.a);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int k = 0; k < 3; ++k) {  // the screen's alpha is made opaque when read
                    const size_t i = static_cast<size_t>(y * sdl->pitch + x * 4 + k);
                    differing += px[i] != ours[i];
                }
        EXPECT_EQ(differing, 0) << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h << " alpha "
                                << int{c.a};
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
    }
}

TEST(PixelFillTest, NothingOutsideTheBufferIsTouched) {
    // A rect far larger than the buffer, with guard bytes after each row's last pixel.
    constexpr int kW = 6, kH = 3, kPitch = kW * 4 + 8;
    std::vector<uint8_t> pixels(kPitch * kH, 7);
    PixelFill::BlendRect(pixels.data(), kPitch, kW, kH, -100, -100, 1000, 1000, 255, 255, 255, 255);
    for (int y = 0; y < kH; ++y) {
        for (int i = 0; i < kW * 4; ++i) EXPECT_EQ(pixels[y * kPitch + i], 255);
        for (int i = kW * 4; i < kPitch; ++i) EXPECT_EQ(pixels[y * kPitch + i], 7) << "row " << y;
    }
    PixelFill::BlendRect(nullptr, kPitch, kW, kH, 0, 0, kW, kH, 0, 0, 0, 255);  // no buffer: no crash
}

}  // namespace
}  // namespace engine::test
