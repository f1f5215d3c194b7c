// Legibility arithmetic after WCAG 2: relative luminance, contrast ratio, and a translucent
// colour laid over an opaque one (a faded label is as legible as what it blends to).
#pragma once
#include "engine/core/Color.h"

namespace game {

class Contrast {
public:
    static float Luminance(engine::Color c);
    // From 1 (same) to 21 (black on white); order does not matter. Both colours opaque.
    static float Ratio(engine::Color a, engine::Color b);
    // `top` blended over the opaque `below` by top's alpha.
    static engine::Color Over(engine::Color top, engine::Color below);
};

}  // namespace game
