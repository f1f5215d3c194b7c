// What a text is drawn on, for the contrast check: a sprite's face gradient (by its id in the
// SVG source) under a tint, or a flat colour when there is no sprite.
#pragma once
#include "engine/core/Color.h"

namespace game {

struct Surface {
    const char* sprite = nullptr;
    const char* gradient = "face";
    engine::Color tint = engine::Color::White();
    // What a translucent surface lies over (a message over the board); unused while transparent.
    engine::Color below = {0, 0, 0, 0};
};

}  // namespace game
