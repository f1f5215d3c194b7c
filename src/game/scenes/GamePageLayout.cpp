#include "game/scenes/GamePageLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/Theme.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

GamePageLayout::Fit GamePageLayout::FitFor(float pageHeight) const {
    const float room = std::max(0.0f, pageHeight - top - bottom);
    Fit fit;
    fit.scale = boardSize.y > 0 ? std::min(1.0f, room / boardSize.y) : 1.0f;
    fit.fromTop = top;
    return fit;
}

GamePageLayout::Wide GamePageLayout::WideFor(Vector2 page, float canvasHeight) const {
    Wide w;
    // A landscape screen's height spans as many dp as a portrait one's width: drawing the
    // column's 1080 units over that height gives them the portrait's size per dp. A notch or
    // a squarer window that leaves too little room shrinks everything instead of clipping it.
    w.unit = std::max(
        0.01f, std::min({canvasHeight / ColumnWidth, page.y / ColumnMinHeight, page.x / WideMinWidth}));
    w.frame = page / w.unit;
    // The row marks sit in a margin at the board's left, as on the tall page.
    const float marks = std::max(0.0f, (ColumnWidth - boardSize.x) / 2);
    const float gap = Theme::SpaceM;
    float scale = 1;
    if (boardSize.y > 0) scale = std::min(scale, (w.frame.y - 2 * Theme::SpaceL) / boardSize.y);
    if (boardSize.x + marks > 0)
        scale = std::min(scale, (w.frame.x - ColumnWidth - 3 * gap) / (boardSize.x + marks));
    w.boardScale = std::max(0.0f, scale);
    // Centred as one block; the board at the right, where a Persian reader starts.
    const float width = ColumnWidth + gap + (marks + boardSize.x) * w.boardScale;
    w.columnLeft = std::max(0.0f, (w.frame.x - width) / 2);
    const Vector2 boardShown = boardSize * w.boardScale;
    w.boardRect = {w.columnLeft + width - boardShown.x, (w.frame.y - boardShown.y) / 2, boardShown.x,
                   boardShown.y};
    return w;
}

void GamePageLayout::CollectParts() {
    GameObject* page = GetGameObject();
    for (size_t i = 0; i < page->GetChildCount(); ++i) {
        GameObject* child = page->GetChild(i);
        RectTransform* rt = RectTransform::Of(child);
        const bool part = rt == topBar.Get() || rt == keyboard.Get() || child->GetComponent<engine::Button>();
        if (!part) continue;
        const bool known =
            std::any_of(parts.begin(), parts.end(), [rt](const Part& p) { return p.rt.Get() == rt; });
        if (known) continue;
        parts.push_back({RectPlacement::Of(*rt), rt});
    }
}

void GamePageLayout::ApplyLayout() {
    CollectParts();
    const Vector2 page = RectTransform::Of(GetGameObject())->GetSize();
    if (page.x > page.y)
        PlaceWide(page);
    else
        PlaceTall(page.y);
}

void GamePageLayout::PlaceTall(float pageHeight) {
    if (wide) {
        for (const Part& p : parts) {
            RectTransform* rt = p.rt.Get();
            if (!rt) continue;
            p.ApplyTo(*rt);
        }
        wide = false;
    }
    const Fit fit = FitFor(pageHeight);
    for (RectTransform* rt : {board.Get(), scoreRows.Get()}) {
        if (!rt) continue;
        rt->Place({0.5f, 1}, boardSize, {0, -fit.fromTop}, {0.5f, 1});
        rt->SetLocalScale({fit.scale, fit.scale, 1});
    }
    // The message keeps its size and centres on the board.
    if (RectTransform* rt = message.Get()) {
        const Vector2 size = rt->GetSizeDelta();
        rt->SetLocalScale({1, 1, 1});
        rt->Place({0.5f, 1}, size, {0, -(fit.fromTop + (boardSize.y * fit.scale - size.y) / 2)}, {0.5f, 1});
    }
}

void GamePageLayout::PlaceWide(Vector2 page) {
    wide = true;
    const Wide w = WideFor(page, engine::Canvas::Size().y);
    const Vector3 unit{w.unit, w.unit, 1};
    // Each part keeps where it sat on the tall page, now within the column (frame units),
    // placed from the page's lower left corner and drawn `unit` times larger.
    const Vector2 column{ColumnWidth, w.frame.y};
    for (const Part& p : parts) {
        RectTransform* rt = p.rt.Get();
        if (!rt) continue;
        const Vector2 span = Vector2::Scale(p.anchorMax - p.anchorMin, column);
        const Vector2 pivotAt =
            Vector2::Scale(p.anchorMin, column) + Vector2::Scale(span, p.pivot) + p.position;
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(span + p.sizeDelta);
        rt->SetAnchoredPosition((pivotAt + Vector2{w.columnLeft, 0}) * w.unit);
        rt->SetLocalScale(unit);
    }
    const float scale = w.boardScale * w.unit;
    const Vector2 boardTop{w.boardRect.x + w.boardRect.width / 2, w.boardRect.y + w.boardRect.height};
    for (RectTransform* rt : {board.Get(), scoreRows.Get()}) {
        if (!rt) continue;
        rt->Place({0, 0}, boardSize, boardTop * w.unit, {0.5f, 1});
        rt->SetLocalScale({scale, scale, 1});
    }
    if (RectTransform* rt = message.Get()) {
        rt->Place({0, 0}, rt->GetSizeDelta(), w.boardRect.Center() * w.unit);
        rt->SetLocalScale(unit);
    }
}

}  // namespace game
