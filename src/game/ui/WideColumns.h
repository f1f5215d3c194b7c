// Lays a page built for a phone held upright out for a screen wider than tall: its parts, each
// kept where it sits in the upright page, go into columns of the upright width side by side
// (the first at the right, where a Persian reader starts), drawn at the phone's size per dp as
// far as the screen's height and width allow. Parts that span the page (its title, its back
// button) keep their place on the whole page, drawn at the same size. On a tall page every part
// goes back where it was built.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RectPlacement.h"

namespace game {

class WideColumns : public engine::LayoutGroup {
public:
    static constexpr int WholePage = -1;
    // The upright page's width, in its units.
    float columnWidth = 1080;
    // Between the columns' edges; below zero where their own side margins make the gap.
    float gap = 60;
    // The height of the upright page the columns show, from its top: what must fit on screen.
    float height = 1080;

    // `column` from the right (WholePage: placed on the whole page); `lift` moves the part up in
    // its column, in upright units; `span` columns wide (leftwards, with the gaps between them).
    void Add(engine::RectTransform* part, int column, float lift = 0, int span = 1) {
        Add(part, column, engine::Vector2{0, lift}, span);
    }
    // The same moved by `shift` (right and up), for a part wider than its column.
    void Add(engine::RectTransform* part, int column, engine::Vector2 shift, int span = 1);

    // Canvas units per upright unit for a page of `page` units with `columns` columns (none:
    // what the height allows).
    float UnitFor(engine::Vector2 page, int columns) const;
    void ApplyLayout() override;

private:
    struct Part : RectPlacement {
        engine::Ref<engine::RectTransform> rt;
        int column = 0;
        engine::Vector2 shift;
        int span = 1;
    };
    std::vector<Part> parts;
    bool wide = false;
};

}  // namespace game
