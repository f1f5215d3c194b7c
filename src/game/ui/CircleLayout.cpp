/*
 * Spreads the children over a full turn: ApplyLayout takes AngleOf's clockwise degrees and turns
 * them into offsets from the parent's centre.
 */
#include "game/ui/CircleLayout.h"

#include <cmath>

#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Ui.h"

namespace game {

CircleLayout* CircleLayout::Build(engine::GameObject* parent, const std::string& name, float radius,
                                  bool rotateChildren) {
    auto* circle = Ui::Node(parent, name)->AddComponent<CircleLayout>();
    circle->radius = radius;
    circle->rotateChildren = rotateChildren;
    return circle;
}

float CircleLayout::AngleOf(int index, int count, float startAngle) {
    // An empty circle has no step to divide by, so the start angle comes back.
    if (count <= 0) return startAngle;
    // Child 1 of 4 from 0 stands at 90 degrees, three o'clock.
    return startAngle + 360.f * static_cast<float>(index) / static_cast<float>(count);
}

void CircleLayout::ApplyLayout() {
    const auto kids = LayoutChildren();
    const int count = static_cast<int>(kids.size());
    constexpr float kRadians = 3.14159265358979f / 180.f;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* kid = kids[static_cast<size_t>(i)];
        const float angle = AngleOf(i, count, startAngle);
        // Sine goes to x and cosine to y, so angle 0 points up and growing angles run clockwise.
        kid->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The pivot stands on the circle, so a slice pivoted at its inner tip meets the centre.
        kid->SetAnchoredPosition({radius * std::sin(angle * kRadians), radius * std::cos(angle * kRadians)});
        // Negated because positive z turns counter-clockwise.
        if (rotateChildren) kid->SetLocalEulerAngles(engine::Vector3{0, 0, -angle});
    }
}

}  // namespace game
