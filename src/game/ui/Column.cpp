#include "game/ui/Column.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

Column* Column::Build(engine::GameObject* parent, const std::string& name, float spacing, Insets padding) {
    return On(Ui::Node(parent, name), spacing, padding);
}

Column* Column::On(engine::GameObject* panel, float spacing, Insets padding) {
    auto* column = panel->AddComponent<Column>();
    column->spacing = spacing;
    column->padding = {padding.left, padding.right, padding.top, padding.bottom};
    column->childAlignment = {0.5f, 1};
    return column;
}

engine::GameObject* Column::Add(engine::GameObject* part, engine::Vector2 size) {
    Place::Size(part, size);
    if (size.x <= 0) spanning.emplace_back(part);
    return part;
}

engine::GameObject* Column::Gap(float height) {
    engine::GameObject* gap = Ui::Node(GetGameObject(), "Gap" + std::to_string(++gaps));
    // The gap's own spacing already counts towards the room asked for.
    return Place::Size(gap, {0, std::max(0.f, height - spacing)});
}

float Column::ContentHeight() const {
    float total = padding.top + padding.bottom;
    const auto parts = LayoutChildren();
    for (engine::RectTransform* part : parts) total += PreferredSize(part).y;
    if (!parts.empty()) total += spacing * static_cast<float>(parts.size() - 1);
    return total;
}

void Column::FitHeight() {
    auto* rt = engine::RectTransform::Of(GetGameObject());
    rt->SetSizeDelta({rt->GetSizeDelta().x, ContentHeight()});
}

void Column::ApplyLayout() {
    const float width =
        engine::RectTransform::Of(GetGameObject())->GetRect().width - padding.left - padding.right;
    for (const auto& ref : spanning)
        if (engine::GameObject* part = ref.Get()) {
            auto* rt = engine::RectTransform::Of(part);
            rt->SetSizeDelta({width, rt->GetSizeDelta().y});
        }
    VerticalLayoutGroup::ApplyLayout();
}

}  // namespace game
