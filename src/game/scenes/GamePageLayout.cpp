#include "game/scenes/GamePageLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

GamePageLayout::Fit GamePageLayout::FitFor(float pageHeight) const {
    const float room = std::max(0.0f, pageHeight - top - bottom);
    Fit fit;
    fit.scale = boardSize.y > 0 ? std::min(1.0f, room / boardSize.y) : 1.0f;
    fit.fromTop = top;
    return fit;
}

void GamePageLayout::ApplyLayout() {
    const Fit fit = FitFor(engine::RectTransform::Of(GetGameObject())->GetSize().y);
    for (engine::RectTransform* rt : {board.Get(), scoreRows.Get()}) {
        if (!rt) continue;
        rt->Place({0.5f, 1}, boardSize, {0, -fit.fromTop}, {0.5f, 1});
        rt->SetLocalScale({fit.scale, fit.scale, 1});
    }
    // The message keeps its size and centres on the board.
    if (engine::RectTransform* rt = message.Get()) {
        const engine::Vector2 size = rt->GetSizeDelta();
        rt->Place({0.5f, 1}, size, {0, -(fit.fromTop + (boardSize.y * fit.scale - size.y) / 2)}, {0.5f, 1});
    }
}

}  // namespace game
