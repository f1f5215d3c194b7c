// A softened copy of a sprite's picture, made once from the decoded pixels and kept for the
// whole run, so a blurred background costs nothing after start-up and stays in step with
// whatever size the art was rasterised at. The renderer draws it like any other sprite.
#pragma once
#include <string>

#include "engine/render/PngFile.h"
#include "engine/ui/Sprite.h"

namespace engine {

class BlurredSprite {
public:
    // The blurred copy of `source`, `radius` in canvas units; same natural size. Made on the
    // first call, shared afterwards. When the source cannot be read: a warning and the source
    // sprite itself, so the caller still has a picture.
    static const Sprite* Make(const std::string& source, float radius);
    // The pixels of a sprite made here; null for every other name.
    static const PngImage* Pixels(const std::string& spriteName);
    // The derived sprite's name ("bg_plain~blur28").
    static std::string NameFor(const std::string& source, float radius);
    // Forgets every copy (tests).
    static void Clear();
};

}  // namespace engine
