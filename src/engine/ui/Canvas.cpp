/*
 * Converts between window pixels and canvas units, and runs layout down a canvas's tree. The
 * screen size is shared by all canvases and the scale is worked out from it on each call, so a
 * resize needs no refresh beyond the redraw mark.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Ref<Canvas> mainCanvas;
std::optional<Vector2> screenSize;

void Layout(GameObject* g) {
    if (g->IsDestroyed() || !g->IsActiveSelf()) return;
    std::vector<LayoutGroup*> groups;
    g->GetComponents(groups);
    // An object's groups run before the descent because they may resize its children, whose own
    // groups then read the new rects.
    for (auto* lg : groups)
        if (lg->IsEnabled()) lg->ApplyLayout();
    for (size_t i = 0; i < g->GetChildCount(); ++i) Layout(g->GetChild(i));
}
}  // namespace

Canvas* Canvas::Main() {
    return mainCanvas.Get();
}

void Canvas::Awake() {
    mainCanvas = this;
    RectTransform::Of(GetGameObject());
}

void Canvas::OnDestroy() {
    if (mainCanvas.Get() == this) mainCanvas = nullptr;
}

void Canvas::SetScreenSize(int width, int height) {
    // Sizes are raised to at least 1 so that the scale factor, which the conversions divide by,
    // cannot become zero.
    const Vector2 size{static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    if (screenSize && *screenSize == size) return;
    screenSize = size;
    Redraw::Mark();
}

Vector2 Canvas::ReferenceResolution() {
    const Vector2 r = EngineSettings::Get().referenceResolution;
    if (r.x > 0 && r.y > 0) return r;
    return screenSize ? *screenSize : Vector2{1, 1};
}

Vector2 Canvas::ScreenSize() {
    return screenSize ? *screenSize : ReferenceResolution();
}

float Canvas::ScaleFactor() {
    const Vector2 screen = ScreenSize(), reference = ReferenceResolution();
    // The smaller ratio wins so that the whole reference area fits: a 1000x1000 screen with a
    // 500x1000 reference gives min(2, 1) = 1, and Size() is then 1000x1000 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vector2 Canvas::Size() {
    return ScreenSize() / ScaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 s) {
    float k = ScaleFactor();
    // Screen y runs down and canvas y runs up: at scale 2 on a screen 1000 high, y = 200 becomes
    // (1000 - 200) / 2 = 400.
    return {s.x / k, (ScreenSize().y - s.y) / k};
}

Vector2 Canvas::CanvasToScreen(Vector2 c) {
    float k = ScaleFactor();
    return {c.x * k, ScreenSize().y - c.y * k};
}

void Canvas::UpdateLayout() {
    Layout(GetGameObject());
}

}  // namespace engine
