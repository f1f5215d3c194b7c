#include "game/ui/WideColumns.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

using engine::RectTransform;
using engine::Vector2;

void WideColumns::Add(RectTransform* part, int column, Vector2 shift, int span) {
    if (!part) return;
    parts.push_back({RectPlacement::Of(*part), part, column, shift, std::max(1, span)});
}

float WideColumns::UnitFor(Vector2 page, int columns) const {
    // A landscape screen's height spans as many dp as an upright one's width.
    // No columns: the height alone.
    const float block = columns > 0 ? columns * columnWidth + (columns - 1) * gap : 0;
    float unit = std::min(page.y / columnWidth, page.y / height);
    if (block > 0) unit = std::min(unit, page.x / block);
    return std::max(0.01f, unit);
}

void WideColumns::ApplyLayout() {
    const Vector2 page = RectTransform::Of(GetGameObject())->GetSize();
    if (page.x <= page.y) {
        if (!wide) return;
        for (const Part& p : parts) {
            RectTransform* rt = p.rt.Get();
            if (!rt) continue;
            p.ApplyTo(*rt);
        }
        wide = false;
        return;
    }
    wide = true;
    int columns = 1;
    for (const Part& p : parts) columns = std::max(columns, p.column + p.span);
    const float unit = UnitFor(page, columns);
    const Vector2 frame = page / unit;
    // What spans the page needs no room beside it: drawn at the dp size the height allows.
    const float pageUnit = std::max(unit, UnitFor({page.x, page.y}, 0));
    const Vector2 pageFrame = page / pageUnit;
    const float block = columns * columnWidth + (columns - 1) * gap;
    const float left = std::max(0.0f, (frame.x - block) / 2);
    // The columns show the upright page's top `height` units, in the middle of a taller frame.
    const float bottom = std::max(0.0f, (frame.y - height) / 2);
    for (const Part& p : parts) {
        RectTransform* rt = p.rt.Get();
        if (!rt) continue;
        Vector2 box = pageFrame, origin{0, 0};
        float u = pageUnit;
        if (p.column != WholePage) {
            u = unit;
            box = {p.span * columnWidth + (p.span - 1) * gap, height};
            origin = {left + (columns - p.column - p.span) * (columnWidth + gap), bottom};
        }
        const Vector2 span = Vector2::Scale(p.anchorMax - p.anchorMin, box);
        const Vector2 pivotAt =
            origin + Vector2::Scale(p.anchorMin, box) + Vector2::Scale(span, p.pivot) + p.position + p.shift;
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(span + p.sizeDelta);
        rt->SetAnchoredPosition(pivotAt * u);
        rt->SetLocalScale({u * p.scale.x, u * p.scale.y, p.scale.z});
    }
}

}  // namespace game
