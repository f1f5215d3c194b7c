// Draws a picture turned, scaled or mirrored straight into 32-bit pixels in memory. The software
// renderer draws such a quad as two triangles, sampling and blending each pixel through a slow
// general path; this walks only the pixels the quad covers, row span by row span, samples
// bilinearly, skips fully transparent texels and blends only where the result is translucent.
#pragma once
#include <cstdint>

namespace engine {

class PixelQuad {
public:
    // Pixels of 4 bytes, 0xAARRGGBB words (ARGB8888), `pitch` bytes a row.
    struct Pixels {
        uint8_t* data = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    struct Picture {
        const uint8_t* data = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    // Where the picture lands: texel-space point (s, t) (texel centres at half units, t running
    // down) goes to origin + s * perS + t * perT on the target.
    struct Map {
        float originX = 0, originY = 0;
        float sX = 1, sY = 0;  // target step for one texel along a row
        float tX = 0, tY = 1;  // target step for one texel down a column
    };

    // Draws the texel-space rect [s0, s1) x [t0, t1) of the picture through `map`: every target
    // pixel whose centre falls inside is sampled (bilinear, clamped to the picture's edge),
    // multiplied by the colour (r, g, b, a) and blended over: dst = src * a + dst * (1 - a) on each
    // colour channel, src alpha over dst alpha. Nothing outside the target is touched.
    static void Draw(const Pixels& target, const Picture& picture, const Map& map, float s0, float t0,
                     float s1, float t1, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255);
};

}  // namespace engine
