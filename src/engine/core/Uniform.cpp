#include "engine/core/Uniform.h"

#include <cmath>

namespace engine {
namespace {
// Values the float division can round up to 1 are kept just below it.
float BelowOne(float u) {
    return u >= 1.f ? std::nextafter(1.f, 0.f) : u;
}
}  // namespace

float Uniform::Unit32(uint32_t draw) {
    return BelowOne(static_cast<float>(draw) / 4294967296.f);
}

float Uniform::Unit64(uint64_t draw) {
    return BelowOne(static_cast<float>(draw) / 18446744073709551616.f);
}

uint64_t Uniform::Multiply(uint64_t a, uint64_t b, uint64_t& low) {
    const uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo;
    const uint64_t lh = aLo * bHi;
    const uint64_t hl = aHi * bLo;
    const uint64_t hh = aHi * bHi;
    // The middle column: never overflows (at most 3 * (2^32 - 1)).
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    low = (middle << 32) | (ll & 0xFFFFFFFFu);
    return hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

}  // namespace engine
