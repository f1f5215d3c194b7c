// Whether the picture may differ from the last frame drawn. Every change that shows marks it
// (setters compare first, so a value written again each frame leaves it alone), and the window
// loop draws only while it is marked, so a still page costs nothing to show.
#pragma once

namespace engine {

class Redraw {
public:
    static void Mark();
    static bool Due();
    // The frame about to be drawn takes the mark; what changes while it draws marks the next.
    static void Clear();

    // Stores `value` and marks only when it differs from what the field holds.
    template <class T, class U>
    static void Assign(T& field, const U& value) {
        if (field == value) return;
        field = value;
        Mark();
    }
};

}  // namespace engine
