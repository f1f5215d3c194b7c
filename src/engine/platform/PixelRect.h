// A rectangle in screen pixels, origin at the top left and y pointing down (the UI's Rect is in
// canvas units with y up, so the two are kept apart).
#pragma once

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
