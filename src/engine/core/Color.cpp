/*
 * Converts colours between hex text, with or without a leading #, and float channels or a packed
 * 32-bit value.
 */
#include "engine/core/Color.h"

#include <algorithm>

namespace engine {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = hi * 16 + lo;
    }
    return Color::Rgb255(v[0], v[1], v[2], v[3]);
}

uint32_t Color::ToRgba8() const {
    // Clamping keeps a channel from spilling into its neighbour's byte, and the half rounds to
    // nearest: 0.5 becomes 128.
    auto c = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
