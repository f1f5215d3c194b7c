// Blends a flat colour over a rectangle of 32-bit pixels in memory. The software renderer blends
// a translucent fill one pixel at a time, which makes a popup's full-screen backdrop cost more
// than the rest of the frame; this does four pixels a step where SSE2 is there.
#pragma once
#include <cstdint>

namespace engine {

class PixelFill {
public:
    // Over pixels of 4 bytes in B, G, R, A order (ARGB8888 on a little-endian machine), `pitch`
    // bytes a row: dst = src * a + dst * (1 - a) on each channel, the alpha channel included
    // (as src alpha over dst alpha), each term rounded down. The rect is clipped to width x height.
    static void BlendRect(uint8_t* pixels, int pitch, int width, int height, int x, int y, int w, int h,
                          uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

}  // namespace engine
