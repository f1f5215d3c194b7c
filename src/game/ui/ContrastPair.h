// One text colour over one surface that the game draws; the theme lists every such pair.
#pragma once
#include "engine/core/Color.h"
#include "game/ui/Surface.h"

namespace game {

struct ContrastPair {
    const char* name;
    engine::Color text;
    Surface surface;
};

}  // namespace game
