// A popup's or card's parts stacked from the top down, centred across and a theme spacing apart,
// so a panel lists what is on it instead of placing each part at a hand-measured distance.
// Hidden parts take no room; a part added with width 0 spans the column.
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

    void ApplyLayout() override;

private:
    std::vector<engine::Ref<engine::GameObject>> spanning;
    int gaps = 0;
};

}  // namespace game
