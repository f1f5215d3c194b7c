// How a label looks: font size, colour, weight, alignment, and whether it wraps or shrinks to fit.
#pragma once
#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace game {

struct TextStyle {
    float size = 44;
    engine::Color colour = engine::Color::Black();
    bool bold = false;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool wrap = false;
    float minSize = 0;  // above 0: shrinks down to this size until the text fits its rect
};

}  // namespace game
