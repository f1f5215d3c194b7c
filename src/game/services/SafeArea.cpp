/*
 * Turns the platform's safe rectangle into anchors, once in Awake and again from Update when the
 * rectangle differs from the one last applied.
 */
#include "game/services/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::Anchors(const engine::PixelRect& safe, const engine::PixelRect& screen, engine::Vector2& min,
                       engine::Vector2& max) {
    if (!(screen.width > 0) || !(screen.height > 0)) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    // Dividing by the screen size gives fractions of the parent, with y flipped. On a 1000 x 2000
    // screen, a safe area from y 100 to 1950 gives min.y 50/2000 = 0.025 and max.y 1900/2000 =
    // 0.95.
    min = {safe.x / screen.width, (screen.height - safe.Bottom()) / screen.height};
    max = {safe.Right() / screen.width, (screen.height - safe.y) / screen.height};
}

void SafeArea::Awake() {
    Fit(engine::Platform::SafeArea());
}

void SafeArea::Update() {
    const engine::PixelRect safe = engine::Platform::SafeArea();
    if (!(safe == applied)) Fit(safe);
}

void SafeArea::Fit(const engine::PixelRect& safe) {
    engine::Vector2 min, max;
    Anchors(safe, engine::Platform::ScreenArea(), min, max);
    engine::RectTransform::Of(GetGameObject())->SetAnchors(min, max);
    applied = safe;
}

float SafeArea::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
