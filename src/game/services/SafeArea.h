// Fits a full-screen UI container to the part of the screen clear of notches and home bars,
// and follows the safe area when it changes (rotation, a different cut-out).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/platform/PixelRect.h"

namespace game {

class SafeArea : public engine::Behaviour {
public:
    // Anchors of a container over `safe` on a screen of `screen` (pixels, y down); anchors
    // count from the bottom left, as the UI's y points up. A screen without a size gives the
    // whole parent.
    static void Anchors(const engine::PixelRect& safe, const engine::PixelRect& screen, engine::Vector2& min,
                        engine::Vector2& max);

protected:
    void Awake() override;
    void Update() override;
    // The safe area changes with the window, whose events wake the loop.
    float UpdateDueIn() const override;

private:
    void Fit(const engine::PixelRect& safe);
    engine::PixelRect applied;
};

}  // namespace game
