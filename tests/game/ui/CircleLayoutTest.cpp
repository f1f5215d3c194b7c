// Placement around a circle: equal angles clockwise from twelve o'clock, slices turned as the
// wheel's are, and hidden children left out of the count.
#include "game/ui/CircleLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include "UiPieceFixture.h"
#include "game/ui/Place.h"

namespace game {
namespace {

using CircleLayoutTest = UiPieceTest;

// Children are added to a circle layout and measured from its centre, first as upright lights on a
// ring, then as turned slices that share one point. The angle of a child follows from its place
// among the active children and from their number, so hiding one moves the rest.
TEST_F(CircleLayoutTest, EightLightsStandAtEqualAnglesClockwiseFromTheTop) {
    CircleLayout* circle = Place::Centre(CircleLayout::Build(canvas, "Lights", 300), {700, 700});
    std::vector<engine::GameObject*> lights;
    for (int i = 0; i < 8; ++i)
        lights.push_back(
            Place::Size(Ui::Node(circle->GetGameObject(), "Light" + std::to_string(i)), {40, 40}));
    const engine::Vector2 centre = CanvasRect(circle).Center();
    // A light at 45 degrees is as far across as up: 300 / 1.414 is about 212.13 on both axes.
    const float d = 300 / std::sqrt(2.f);
    const engine::Vector2 expected[8] = {{0, 300},  {d, d},   {300, 0},  {d, -d},
                                         {0, -300}, {-d, -d}, {-300, 0}, {-d, d}};
    for (int i = 0; i < 8; ++i) {
        const engine::Vector2 at = CanvasRect(lights[i]).Center() - centre;
        EXPECT_NEAR(at.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 0.01f) << i;
        EXPECT_NEAR(engine::RectTransform::Of(lights[i])->GetLocalEulerAngles().z, 0, 1e-3)
            << "lights stay upright";
    }
    // Light 2 now counts as the second of seven, so it moves from 90 degrees back to 360 / 7,
    // about 51.43.
    lights[1]->SetActive(false);
    const engine::Vector2 second = CanvasRect(lights[2]).Center() - centre;
    // x comes before y here, which measures the angle clockwise from straight up: (300, 0) gives
    // 90.
    EXPECT_NEAR(std::atan2(second.x, second.y) * 180 / 3.14159265f, 360.f / 7, 0.01f)
        << "seven share the circle";
}

TEST_F(CircleLayoutTest, SliceIStandsITimesTheAngleClockwiseTurnedByMinusThatAngle) {
    CircleLayout* wheel = Place::Centre(CircleLayout::Build(canvas, "Wheel", 0, true), {700, 700});
    std::vector<engine::GameObject*> slices;
    for (int i = 0; i < 6; ++i)
        slices.push_back(
            Place::Size(Ui::Node(wheel->GetGameObject(), "Slice" + std::to_string(i)), {200, 350}));
    engine::EventSystem::UpdateLayout();
    for (int i = 0; i < 6; ++i) {
        const float z = engine::RectTransform::Of(slices[i])->GetLocalEulerAngles().z;
        const float expected = -60.f * i;
        // Angles a whole turn apart are the same: for slice 5, a reading of 60 against the
        // expected -300 leaves 0.
        EXPECT_NEAR(std::remainder(z - expected, 360.f), 0, 1e-3) << i;
        EXPECT_EQ(engine::RectTransform::Of(slices[i])->GetAnchoredPosition(), (engine::Vector2{0, 0}));
    }
    EXPECT_FLOAT_EQ(CircleLayout::AngleOf(2, 8), 90);
    EXPECT_FLOAT_EQ(CircleLayout::AngleOf(0, 0), 0) << "no children: no division by zero";
}

}  // namespace
}  // namespace game
