// How a background looks: a sprite (none: a flat rect), its tint, 9-slicing, and whether it
// catches presses (a modal backdrop does; decoration lets them through).
#pragma once
#include "engine/core/Color.h"

namespace game {

struct PanelStyle {
    const char* sprite = nullptr;
    engine::Color tint = engine::Color::White();
    bool sliced = true;
    bool catchesInput = false;
};

}  // namespace game
