// An RGBA colour with float channels in [0, 1].
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Holds a colour as four separate floats and combines colours channel by channel, alpha included,
// with no clamping in the inline operations.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // The float divisor keeps the fraction: 128 becomes about 0.502, where integer division would
    // give 0.
    static constexpr Color Rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // "#rrggbb" or "#rrggbbaa"; nullopt if malformed.
    static std::optional<Color> FromHex(std::string_view hex);
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    // t is not limited: 0 gives x, 1 gives y, and 2 overshoots to 2y - x.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    uint32_t ToRgba8() const;  // 0xRRGGBBAA
};

}  // namespace engine
