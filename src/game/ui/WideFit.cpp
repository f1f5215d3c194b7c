#include "game/ui/WideFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/services/SafeArea.h"
#include "game/ui/Column.h"

namespace game {

namespace {

// How far the parent reaches past the safe area on each axis, in its own units: the larger
// of left and right, of top and bottom (the layer grows about the middle).
engine::Vector2 Inset(engine::RectTransform* parent, engine::Vector2 room) {
    engine::Vector2 corners[4];
    parent->GetWorldCorners(corners);
    const engine::Vector2 lo = corners[0], hi = corners[2];
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return {0, 0};
    engine::Vector2 min, max;
    SafeArea::Anchors(engine::Platform::SafeArea(), engine::Platform::ScreenArea(), min, max);
    const engine::Vector2 canvas = engine::Canvas::Size();
    const engine::Vector2 safeLo{min.x * canvas.x, min.y * canvas.y},
        safeHi{max.x * canvas.x, max.y * canvas.y};
    const float x = std::max({0.0f, safeLo.x - lo.x, hi.x - safeHi.x});
    const float y = std::max({0.0f, safeLo.y - lo.y, hi.y - safeHi.y});
    return {x * room.x / (hi.x - lo.x), y * room.y / (hi.y - lo.y)};
}

}  // namespace

float WideFit::ScaleFor(engine::Vector2 room, engine::Vector2 inset, engine::Vector2 contentSize,
                        float margin) {
    if (room.x <= room.y || room.y <= 0) return 1;
    // The portrait width in canvas units spans the phone's short side: the landscape height.
    const float portraitWidth = engine::Canvas::ReferenceResolution().x;
    float scale = portraitWidth > 0 ? room.y / portraitWidth : 1;
    if (contentSize.y > 0) scale = std::min(scale, (room.y - 2 * (inset.y + margin)) / contentSize.y);
    if (contentSize.x > 0) scale = std::min(scale, (room.x - 2 * (inset.x + margin)) / contentSize.x);
    return std::max(1.0f, scale);
}

void WideFit::ApplyLayout() {
    engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject());
    engine::RectTransform* parent = rt->ParentRect();
    if (!parent) return;
    const engine::Vector2 room = parent->GetSize();
    engine::RectTransform* c = content.Get();
    // A panel with a wide arrangement takes it before its size counts.
    if (c)
        if (auto* column = c->GetGameObject()->GetComponent<Column>()) column->Shape(room.x > room.y);
    const float scale = room.x > room.y ? ScaleFor(room, Inset(parent, room),
                                                   c ? c->GetSize() : engine::Vector2{0, 0}, margin)
                                        : 1;
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({room.x / scale - room.x, room.y / scale - room.y});
    rt->SetLocalScale({scale, scale, 1});
}

}  // namespace game
