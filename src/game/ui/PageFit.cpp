#include "game/ui/PageFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PageFit::ApplyLayout() {
    engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject());
    engine::RectTransform* parent = rt->ParentRect();
    if (!parent) return;
    const engine::Vector2 room = parent->GetSize();
    const float scale = room.y > 0 && room.y < minHeight ? room.y / minHeight : 1.0f;
    // Stretched over the parent and centred on it: the page slides by its anchored position,
    // which stays the slide's.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({room.x / scale - room.x, room.y / scale - room.y});
    rt->SetLocalScale({scale, scale, 1});
}

}  // namespace game
