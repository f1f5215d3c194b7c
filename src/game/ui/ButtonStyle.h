// How a button looks: its face, the style of its label, its size on the canvas and where the
// label sits on the face (art with a lip at the bottom lifts it).
#pragma once
#include "engine/core/Vector2.h"
#include "game/ui/Insets.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/TextStyle.h"

namespace game {

struct ButtonStyle {
    PanelStyle face;
    TextStyle label;
    engine::Vector2 size{480, 150};
    Insets labelInsets{};

    // The same look at another size: keys and icon buttons whose size the page's layout decides.
    constexpr ButtonStyle Sized(engine::Vector2 to) const {
        ButtonStyle copy = *this;
        copy.size = to;
        return copy;
    }
};

}  // namespace game
