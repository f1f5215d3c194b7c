// A picture by name, with its natural size and 9-slice borders from the art manifest.
#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 size{100, 100};          // natural size in canvas units
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top (canvas units), for sliced drawing
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }

    // The sprite of that name; unknown names get a default entry (the renderer warns once if
    // the picture itself is missing). Pointers stay valid for the whole run.
    static const Sprite* Get(const std::string& name);
    // A sprite made by code rather than the manifest (a derived picture), at that natural size.
    static const Sprite* Define(const std::string& name, Vector2 size);
};

}  // namespace engine
