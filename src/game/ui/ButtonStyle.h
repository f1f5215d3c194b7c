// How a button looks: its face, the style of its label and its size on the canvas.
#pragma once
#include "engine/core/Vector2.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/TextStyle.h"

namespace game {

struct ButtonStyle {
    PanelStyle face;
    TextStyle label;
    engine::Vector2 size{480, 150};
};

}  // namespace game
