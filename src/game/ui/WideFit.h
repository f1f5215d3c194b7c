// Draws a layer over the whole screen (a popup and its backdrop, the message pills) at the
// phone's size per dp on a screen wider than tall: the canvas keeps the portrait height there,
// so a part built for a phone held upright would be drawn at little more than half its size.
// The layer is laid out smaller and scaled up about the screen's centre, as much as the
// portrait's size per dp and no more than keeps `content` (the panel) a margin inside the safe
// area. A content laid out by a Column is told the screen's shape first (its wide arrangement).
// On a tall screen it fills its parent as built.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class WideFit : public engine::LayoutGroup {
public:
    // What must stay whole inside the safe area; none: only the dp scale counts.
    engine::Ref<engine::RectTransform> content;
    // Kept free around the content, in the parent's units.
    float margin = 60;

    // The scale for a parent of `room` units whose edges lie `inset` units (the larger of each
    // opposite pair) outside the safe area, with content of `contentSize` (zero: none).
    static float ScaleFor(engine::Vector2 room, engine::Vector2 inset, engine::Vector2 contentSize,
                          float margin);
    void ApplyLayout() override;
};

}  // namespace game
