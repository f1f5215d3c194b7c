// Where a rectangle was placed (anchors, pivot, position, size, scale), kept so that a layout
// that moved it for another screen shape can put it back exactly.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct RectPlacement {
    engine::Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    engine::Vector3 scale;

    static RectPlacement Of(const engine::RectTransform& rt) {
        return {rt.GetAnchorMin(),        rt.GetAnchorMax(), rt.GetPivot(),
                rt.GetAnchoredPosition(), rt.GetSizeDelta(), rt.GetLocalScale()};
    }
    void ApplyTo(engine::RectTransform& rt) const {
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(sizeDelta);
        rt.SetLocalScale(scale);
    }
};

}  // namespace game
