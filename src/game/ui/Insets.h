// Distances from the four sides of a parent, in canvas units (left, bottom, right, top, as
// RectTransform::Stretch takes them).
#pragma once

namespace game {

struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    static constexpr Insets All(float d) { return {d, d, d, d}; }
    static constexpr Insets Symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
};

}  // namespace game
