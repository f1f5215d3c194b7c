/*
 * Clips a rectangle to the pixel buffer and blends one colour over it, row by row. The colour's
 * share is worked out once; each row then goes through the SSE2 loop four pixels at a time, and
 * the scalar loop takes what remains, or the whole row without SSE2. Both loops must round alike,
 * or a seam would show where one hands over to the other.
 */
#include "engine/render/PixelFill.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void PixelFill::BlendRect(uint8_t* pixels, int pitch, int width, int height, int x, int y, int w, int h,
                          uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (!pixels || x0 >= x1 || y0 >= y1 || a == 0) return;
    // Per channel in memory order: the colour premultiplied and what stays of dst, each rounded
    // down on its own as SDL's own blended fill does, so both give the same pixels.
    const uint16_t keep = static_cast<uint16_t>(255 - a);
    // With r = 200 and a = 128 the share is 25600 / 255 = 100; a dst of 100 keeps 100 * 127 / 255
    // = 49, giving 149. The two terms never exceed a and 255 - a, so their sum fits a byte.
    const uint16_t add[4] = {static_cast<uint16_t>(b * a / 255), static_cast<uint16_t>(g * a / 255),
                             static_cast<uint16_t>(r * a / 255), a};
    for (int row = y0; row < y1; ++row) {
        uint8_t* p = pixels + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(x0) * 4;
        int n = x1 - x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i keepV = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i addV =
            _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                           static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                           static_cast<short>(add[2]), static_cast<short>(add[3]));
        // floor(v / 255) for any 16-bit v is (v * 0x8081) >> 23.
        const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
        for (; n >= 4; n -= 4, p += 16) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
            // A product is at most 255 * 255 = 65025, so the low 16 bits hold it whole. The
            // high-half multiply shifts by 16 and the next step by 7, making 23; it must be
            // unsigned, as both factors can exceed 0x7fff.
            lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(lo, keepV), magic), 7), addV);
            hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(hi, keepV), magic), 7), addV);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; n > 0; --n, p += 4)
            for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(p[c] * keep / 255 + add[c]);
    }
}

}  // namespace engine
