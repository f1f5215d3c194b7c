// A popup's or card's parts stacked from the top down, centred across and a theme spacing apart,
// so a panel lists what is on it instead of placing each part at a hand-measured distance.
// Hidden parts take no room; a part added with width 0 spans the column. On a screen wider than
// tall a panel whose parts have sides turns into two stacks side by side, low enough for the
// screen's height.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/Insets.h"
#include "game/ui/Theme.h"

namespace game {

class Column : public engine::VerticalLayoutGroup {
public:
    // Fills `parent`; its parts start `padding.top` below the parent's top edge.
    static Column* Build(engine::GameObject* parent, const std::string& name, float spacing = Theme::SpaceM,
                         Insets padding = Insets::All(Theme::SpaceXL));
    // The same on `panel` itself: its parts stay its direct children (Panel/NAME, the paths that
    // scripts and tests name).
    static Column* On(engine::GameObject* panel, float spacing = Theme::SpaceM,
                      Insets padding = Insets::All(Theme::SpaceXL));

    // Sizes a part already built under the column; it takes its place in the order it was built.
    engine::GameObject* Add(engine::GameObject* part, engine::Vector2 size);
    template <class C>
    C* Add(C* part, engine::Vector2 size) {
        Add(part->GetGameObject(), size);
        return part;
    }
    // The next part starts `height` further down than the spacing alone would put it.
    engine::GameObject* Gap(float height);
    // What the visible parts need, padding included: the height a panel must have to hold them.
    float ContentHeight() const;
    // A column on a centred panel (On): the panel as tall as ContentHeight(), its width kept.
    void FitHeight();

    // Where a part stands when the panel is wide: in the stack at the right (0, where a Persian
    // reader starts) or at the left (1). The parts before the first part with a side span the
    // panel above the stacks, those after the last span it below; a part between them without
    // a side of its own keeps to the side of the part before it.
    engine::GameObject* Side(engine::GameObject* part, int side);
    template <class C>
    C* Side(C* part, int side) {
        Side(part->GetGameObject(), side);
        return part;
    }
    // Between the two stacks.
    float sideGap = Theme::SpaceL;
    // Where the shorter stack stands in the taller one's height: 0.5 in its middle, 1 at its top.
    float sideAlignment = 0.5f;
    // The stacks' width where all their parts span.
    float sideWidth = 0;
    // What turns the column wide: Shape's caller (WideFit, for a popup's panel); its own
    // rectangle being wider than tall (a column laid over several of a turned page's columns:
    // its size stays its parent's affair); its parent's (a card on a turned page, which takes
    // its wide size itself, keeping its pivot where it is).
    enum class WideWhen { Told, OwnShape, ParentShape };
    WideWhen wideWhen = WideWhen::Told;
    // The screen's shape, told by the layer that scales the panel before it reads the panel's
    // size: wide, the panel (a centred one, as FitHeight's) is as wide as its stacks and as tall
    // as they need; back upright, it takes its upright size again. No part with a side: no change.
    void Shape(bool wide);
    bool IsWide() const { return wide; }

    void ApplyLayout() override;

private:
    struct Sided {
        engine::Ref<engine::GameObject> part;
        int side;
    };
    // A visible part in the wide arrangement: above the stacks (-1), in one (0, 1), below (2).
    struct WidePart {
        engine::RectTransform* rt;
        int side;
        engine::Vector2 size;
        // Added with width 0: as wide as the panel, or as its stack.
        bool spans;
    };
    struct WideMeasure {
        float width[2] = {0, 0}, height[2] = {0, 0};
        float spanningWidth = 0, spanningHeight = 0;
        int blocks = 0;
        // Both stacks side by side; the taller one's height.
        float stacks = 0, band = 0;
    };
    std::vector<WidePart> WideParts() const;
    WideMeasure Measure(const std::vector<WidePart>& parts) const;
    engine::Vector2 WideSize() const;
    void ApplyWide();

    std::vector<engine::Ref<engine::GameObject>> spanning;
    std::vector<Sided> sides;
    int gaps = 0;
    bool wide = false;
    engine::Vector2 upright;
};

}  // namespace game
