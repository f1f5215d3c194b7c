/*
 * Makes a disc pinned to one corner of its parent, with a number or bare. Count and Dot both go
 * through Make; only Count fills value, so SetCount does nothing on a dot. Hiding switches the
 * whole object off, number included.
 */
#include "game/ui/Badge.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

Badge* Badge::Make(engine::GameObject* parent, const std::string& name, Corner corner, float size,
                   float inset) {
    // The corner serves as anchor and pivot at once, and the inset points inward: TopRight with
    // size 50 and inset 4 gives {1, 1} and offset {-4, -4}, BottomLeft gives {0, 0} and {4, 4}.
    const float x = corner == Corner::TopRight || corner == Corner::BottomRight ? 1.f : 0.f;
    const float y = corner == Corner::TopRight || corner == Corner::TopLeft ? 1.f : 0.f;
    engine::Image* disc = Ui::Panel(parent, name, Theme::Badge);
    engine::RectTransform::Of(disc->GetGameObject())
        ->Place({x, y}, {size, size}, {x > 0 ? -inset : inset, y > 0 ? -inset : inset}, {x, y});
    return disc->GetGameObject()->AddComponent<Badge>();
}

Badge* Badge::Count(engine::GameObject* parent, const std::string& name, Corner corner, float size,
                    float inset, const TextStyle& style) {
    Badge* badge = Make(parent, name, corner, size, inset);
    engine::RtlText* label = Place::Fill(Ui::Label(badge->GetGameObject(), "Value", "0", style));
    label->SetPreserveNumbers(true);
    badge->value = label;
    return badge;
}

Badge* Badge::Dot(engine::GameObject* parent, const std::string& name, Corner corner, float size,
                  float inset) {
    return Make(parent, name, corner, size, inset);
}

void Badge::SetCount(int64_t n) {
    if (engine::RtlText* label = value.Get()) label->SetText(std::to_string(n));
}

void Badge::SetShown(bool shown) {
    GetGameObject()->SetActive(shown);
}

}  // namespace game
