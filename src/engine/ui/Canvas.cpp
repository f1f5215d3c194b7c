#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Ref<Canvas> mainCanvas;
Vector2 screenSize{1080 / 2.f, 1920 / 2.f};

void Layout(GameObject* g) {
    if (g->IsDestroyed() || !g->IsActiveSelf()) return;
    std::vector<LayoutGroup*> groups;
    g->GetComponents(groups);
    for (auto* lg : groups)
        if (lg->IsEnabled()) lg->ApplyLayout();
    for (size_t i = 0; i < g->GetChildCount(); ++i) Layout(g->GetChild(i));
}
}  // namespace

Canvas* Canvas::Main() { return mainCanvas.Get(); }

void Canvas::Awake() {
    mainCanvas = this;
    RectTransform::Of(GetGameObject());
}

void Canvas::OnDestroy() {
    if (mainCanvas.Get() == this) mainCanvas = nullptr;
}

void Canvas::SetScreenSize(int width, int height) {
    screenSize = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

Vector2 Canvas::ScreenSize() { return screenSize; }

float Canvas::ScaleFactor() {
    return std::min(screenSize.x / ReferenceResolution.x, screenSize.y / ReferenceResolution.y);
}

Vector2 Canvas::Size() { return screenSize / ScaleFactor(); }

Vector2 Canvas::ScreenToCanvas(Vector2 s) {
    float k = ScaleFactor();
    return {s.x / k, (screenSize.y - s.y) / k};
}

Vector2 Canvas::CanvasToScreen(Vector2 c) {
    float k = ScaleFactor();
    return {c.x * k, screenSize.y - c.y * k};
}

void Canvas::UpdateLayout() { Layout(GetGameObject()); }

}  // namespace engine
