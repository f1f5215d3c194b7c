/*
 * Turns sRGB channels into linear light, weighs them into a luminance and compares two luminances
 * as a ratio.
 */
#include "game/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Contrast::Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast::Ratio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps black from causing a division by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color Contrast::Over(engine::Color top, engine::Color below) {
    return engine::Color::Lerp(below, {top.r, top.g, top.b, 1}, top.a);
}

}  // namespace game
