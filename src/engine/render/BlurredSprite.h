// A softened copy of a sprite's picture, made once from the decoded pixels (on a thread of its
// own, started by Make) and kept for the whole run, so a blurred background costs nothing after
// start-up and stays in step with whatever size the art was rasterised at. The renderer draws
// it like any other sprite.
#pragma once
#include <optional>
#include <string>

#include "engine/render/PngFile.h"
#include "engine/ui/Sprite.h"

namespace engine {

class BlurredSprite {
public:
    // The blurred copy of `source`, `radius` in canvas units; same natural size. Started on the
    // first call, shared afterwards. When the source is missing or not a PNG: a warning and the
    // source sprite itself, so the caller still has a picture.
    static const Sprite* Make(const std::string& source, float radius);
    // The pixels of a sprite made here, waiting for them if they are still being made; null for
    // every other name, and (with a warning, once) when the source failed to decode after all.
    static const PngImage* Pixels(const std::string& spriteName);
    // The decoded pixels of `sourceName` that a copy was made from, handed over once (waiting
    // for the copy if need be), so the source's own texture needs no second decode; nullopt
    // when no copy of it was made, it failed, or they were taken already.
    static std::optional<PngImage> TakeSource(const std::string& sourceName);
    // True for the name of a copy Make started, whether or not it succeeded.
    static bool Owns(const std::string& spriteName);
    // The derived sprite's name ("bg_plain~blur28").
    static std::string NameFor(const std::string& source, float radius);
    // Forgets every copy, waiting for those still being made (tests).
    static void Clear();
};

}  // namespace engine
