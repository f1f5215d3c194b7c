#include "engine/render/PixelQuad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Two channels at a time in one word (red and blue, or alpha and green, 16 bits apart), so the
// same integer steps give the same pixels on every machine, with or without vector units.
constexpr uint32_t kPair = 0x00FF00FFu;

// a + (b - a) * f / 128 on all four channels, rounded to nearest.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 128 - f;
    const uint32_t rb = (((a & kPair) * g + (b & kPair) * f + 0x00400040u) >> 7) & kPair;
    const uint32_t ag = ((((a >> 8) & kPair) * g + ((b >> 8) & kPair) * f + 0x00400040u) >> 7) & kPair;
    return rb | ag << 8;
}

// x / 255 on both halves of a pair word whose halves are at most 255 * 255, rounded to nearest.
inline uint32_t Div255(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kPair)) >> 8) & kPair;
}

inline uint32_t Blend(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24, keep = 255 - a;
    const uint32_t rb = Div255((src & kPair) * a + (dst & kPair) * keep);
    // Alpha rides with green: src alpha over dst alpha is 255 * a + dstA * (1 - a).
    const uint32_t ag = Div255((((src >> 8) & 0xFFu) | 0x00FF0000u) * a + ((dst >> 8) & kPair) * keep);
    return rb | ag << 8;
}

inline uint32_t Modulate(uint32_t c, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return ((c >> 24) * a / 255) << 24 | (((c >> 16) & 0xFFu) * r / 255) << 16 |
           (((c >> 8) & 0xFFu) * g / 255) << 8 | (c & 0xFFu) * b / 255;
}

#if defined(__SSE2__)
// The same steps as two Lerps across and one down, on one pixel's four texels in 16-bit lanes:
// the same pixel, bit for bit. `rowA` points at the upper two texels, `rowB` at the lower two.
inline __m128i Bilinear(const uint32_t* rowA, const uint32_t* rowB, uint32_t fs, uint32_t ft) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(64);
    const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowA)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowB)), zero);
    // Lanes 0-3 weigh the left (or upper) texel, lanes 4-7 the right (or lower) one.
    __m128i w = _mm_cvtsi32_si128(static_cast<int>((128 - fs) | fs << 16));
    w = _mm_unpacklo_epi16(w, w);
    w = _mm_unpacklo_epi32(w, w);
    const __m128i pu = _mm_mullo_epi16(upper, w), pl = _mm_mullo_epi16(lower, w);
    const __m128i across = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(pu, pl), _mm_unpackhi_epi64(pu, pl)), half), 7);
    __m128i v = _mm_cvtsi32_si128(static_cast<int>((128 - ft) | ft << 16));
    v = _mm_unpacklo_epi16(v, v);
    v = _mm_unpacklo_epi32(v, v);
    const __m128i pv = _mm_mullo_epi16(across, v);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pv, _mm_srli_si128(pv, 8)), half), 7);
}
#endif

// The whole x with lo <= base + step * x < hi, as [from, to); empty when from >= to.
void Solve(double base, double step, double lo, double hi, long long& from, long long& to) {
    if (std::fabs(step) < 1e-12) {
        if (base >= lo && base < hi) return;  // every x
        from = 0, to = 0;
        return;
    }
    const double a = (lo - base) / step, b = (hi - base) / step;
    long long f, t;
    if (step > 0) {
        f = static_cast<long long>(std::ceil(a)), t = static_cast<long long>(std::ceil(b));
    } else {
        f = static_cast<long long>(std::floor(b)) + 1, t = static_cast<long long>(std::floor(a)) + 1;
    }
    from = std::max(from, f), to = std::min(to, t);
}

}  // namespace

void PixelQuad::Draw(const Pixels& target, const Picture& picture, const Map& map, float s0, float t0,
                     float s1, float t1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!target.data || !picture.data || picture.width <= 0 || picture.height <= 0 || a == 0) return;
    s0 = std::max(s0, 0.f), t0 = std::max(t0, 0.f);
    s1 = std::min(s1, static_cast<float>(picture.width)),
    t1 = std::min(t1, static_cast<float>(picture.height));
    if (s0 >= s1 || t0 >= t1) return;
    const double det = static_cast<double>(map.sX) * map.tY - static_cast<double>(map.sY) * map.tX;
    if (std::fabs(det) < 1e-9) return;  // squashed to a line: covers no pixel centre

    // The target's bounding rows of the quad's four corners.
    double minY = 1e30, maxY = -1e30;
    for (float s : {s0, s1})
        for (float t : {t0, t1}) {
            const double y = map.originY + s * static_cast<double>(map.sY) + t * static_cast<double>(map.tY);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    const int rowFrom = std::max(0, static_cast<int>(std::floor(minY)));
    const int rowTo = std::min(target.height, static_cast<int>(std::ceil(maxY)) + 1);

    // Texel coordinates of a target pixel centre are linear along a row.
    const double dsdx = map.tY / det, dtdx = -map.sY / det;
    const int stepS = static_cast<int>(std::lround(dsdx * 65536)),
              stepT = static_cast<int>(std::lround(dtdx * 65536));
    const bool tinted = (r & g & b) != 255 || a != 255;
    const int maxS = picture.width - 1, maxT = picture.height - 1;

    // One pixel, clamping at the picture's edge.
    auto one = [&](uint32_t* o, int sF, int tF) {
        const int sx = sF >> 16, ty = tF >> 16;
        const uint32_t fs = static_cast<uint32_t>(sF >> 9) & 127u, ft = static_cast<uint32_t>(tF >> 9) & 127u;
        uint32_t c00, c10, c01, c11;
        if (static_cast<unsigned>(sx) < static_cast<unsigned>(maxS) &&
            static_cast<unsigned>(ty) < static_cast<unsigned>(maxT)) {
            // Inside: the four texels are there without clamping.
            const auto* rowA =
                reinterpret_cast<const uint32_t*>(picture.data + static_cast<ptrdiff_t>(ty) * picture.pitch) +
                sx;
            const auto* rowB =
                reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(rowA) + picture.pitch);
            c00 = rowA[0], c10 = rowA[1], c01 = rowB[0], c11 = rowB[1];
        } else {
            const int xa = std::clamp(sx, 0, maxS), xb = std::clamp(sx + 1, 0, maxS);
            const int ya = std::clamp(ty, 0, maxT), yb = std::clamp(ty + 1, 0, maxT);
            const auto* rowA =
                reinterpret_cast<const uint32_t*>(picture.data + static_cast<ptrdiff_t>(ya) * picture.pitch);
            const auto* rowB =
                reinterpret_cast<const uint32_t*>(picture.data + static_cast<ptrdiff_t>(yb) * picture.pitch);
            c00 = rowA[xa], c10 = rowA[xb], c01 = rowB[xa], c11 = rowB[xb];
        }
        if (((c00 | c10 | c01 | c11) >> 24) == 0) return;  // nothing to show here
        uint32_t c = Lerp(Lerp(c00, c10, fs), Lerp(c01, c11, fs), ft);
        if (tinted) c = Modulate(c, r, g, b, a);
        const uint32_t alpha = c >> 24;
        if (alpha == 255)
            *o = c;
        else if (alpha != 0)
            *o = Blend(c, *o);
    };

    for (int y = rowFrom; y < rowTo; ++y) {
        const double dx = 0.5 - map.originX, dy = y + 0.5 - map.originY;
        const double sRow = (dx * map.tY - dy * map.tX) / det, tRow = (map.sX * dy - map.sY * dx) / det;
        long long from = 0, to = target.width;
        Solve(sRow, dsdx, s0, s1, from, to);
        Solve(tRow, dtdx, t0, t1, from, to);
        if (from >= to) continue;
        // 16.16 fixed point, less half a texel: bilinear weights from texel centres.
        const double fromX = static_cast<double>(from);
        int sFix = static_cast<int>(std::llround((sRow + dsdx * fromX) * 65536)) - 32768;
        int tFix = static_cast<int>(std::llround((tRow + dtdx * fromX) * 65536)) - 32768;
        uint32_t* out =
            reinterpret_cast<uint32_t*>(target.data + static_cast<ptrdiff_t>(y) * target.pitch) + from;
        long long x = from;
#if defined(__SSE2__)
        // Four pixels a step, those whose texels are all inside the picture without clamping.
        for (; x + 4 <= to; x += 4, out += 4, sFix += 4 * stepS, tFix += 4 * stepT) {
            const uint32_t* rows[4][2];
            uint32_t fs[4], ft[4], any = 0;
            bool inside = true;
            for (int i = 0; i < 4; ++i) {
                const int si = sFix + i * stepS, ti = tFix + i * stepT;
                const int sx = si >> 16, ty = ti >> 16;
                inside = inside && static_cast<unsigned>(sx) < static_cast<unsigned>(maxS) &&
                         static_cast<unsigned>(ty) < static_cast<unsigned>(maxT);
                fs[i] = static_cast<uint32_t>(si >> 9) & 127u, ft[i] = static_cast<uint32_t>(ti >> 9) & 127u;
                rows[i][0] = reinterpret_cast<const uint32_t*>(picture.data +
                                                               static_cast<ptrdiff_t>(ty) * picture.pitch) +
                             sx;
                rows[i][1] = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(rows[i][0]) +
                                                               picture.pitch);
            }
            if (!inside) {  // at the picture's edge
                for (int i = 0; i < 4; ++i) one(out + i, sFix + i * stepS, tFix + i * stepT);
                continue;
            }
            for (int i = 0; i < 4; ++i) any |= rows[i][0][0] | rows[i][0][1] | rows[i][1][0] | rows[i][1][1];
            if ((any >> 24) == 0) continue;
            const __m128i half0 = _mm_unpacklo_epi64(Bilinear(rows[0][0], rows[0][1], fs[0], ft[0]),
                                                     Bilinear(rows[1][0], rows[1][1], fs[1], ft[1]));
            const __m128i half1 = _mm_unpacklo_epi64(Bilinear(rows[2][0], rows[2][1], fs[2], ft[2]),
                                                     Bilinear(rows[3][0], rows[3][1], fs[3], ft[3]));
            const __m128i four = _mm_packus_epi16(half0, half1);
            const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            if (!tinted &&
                _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alphaMask), alphaMask)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
                continue;
            }
            uint32_t px[4];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px), four);
            for (int i = 0; i < 4; ++i) {
                uint32_t v = px[i];
                if (tinted) v = Modulate(v, r, g, b, a);
                const uint32_t alpha = v >> 24;
                if (alpha == 255)
                    out[i] = v;
                else if (alpha != 0)
                    out[i] = Blend(v, out[i]);
            }
        }
#endif
        for (; x < to; ++x, ++out, sFix += stepS, tFix += stepT) one(out, sFix, tFix);
    }
}

}  // namespace engine
