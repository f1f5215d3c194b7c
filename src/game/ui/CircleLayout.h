// Children at equal angles on a circle about the centre, the first at twelve o'clock and the
// rest clockwise: the wheel's slices (turned to face outwards) and the lights around it.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

class CircleLayout : public engine::LayoutGroup {
public:
    // From the centre to each child's centre, in canvas units (0: all at the centre).
    float radius = 0;
    // Where the first child stands, in degrees clockwise from twelve o'clock.
    float startAngle = 0;
    // Child i turned by -i x (360 / n) degrees about its pivot, as a wheel's slice i is.
    bool rotateChildren = false;

    // Filling `parent`.
    static CircleLayout* Build(engine::GameObject* parent, const std::string& name, float radius,
                               bool rotateChildren = false);

    // Degrees clockwise from twelve o'clock of child `index` of `count`.
    static float AngleOf(int index, int count, float startAngle = 0);

    void ApplyLayout() override;
};

}  // namespace game
