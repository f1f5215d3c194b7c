// The badge: on the corner it is asked for, with its count or as a dot.
#include "game/ui/Badge.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

using engine::Rect;
using engine::Vector2;

// Each test gets a fresh 1080 x 1920 page with one 200-unit square in its middle, and hangs badges
// on that square. CanvasRect turns a finished object into its rectangle on the canvas, so corner
// positions can be compared as plain numbers. The build scope opens before the page is made and is
// released before the world is reset.
class BadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Canvas::SetScreenSize(1080, 1920);
        scope = std::make_unique<engine::World::BuildScope>();
        canvas = Ui::Canvas("Page", Theme::FlatBackground);
        host = Place::Centre(Ui::Node(canvas, "Button"), {200, 200});
    }
    void TearDown() override {
        scope.reset();
        engine::World::Reset();
    }
    // Layout is run first, since a badge just built may not have its final place yet. Corners 0
    // and 2 are opposite ones, the lower left and the upper right.
    static Rect CanvasRect(engine::GameObject* obj) {
        engine::EventSystem::UpdateLayout();
        Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    std::unique_ptr<engine::World::BuildScope> scope;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* host = nullptr;
};

TEST_F(BadgeTest, SitsInsideTheCornerItIsAskedFor) {
    const Rect box = CanvasRect(host);  // 440..640 x 860..1060
    struct Case {
        Badge::Corner corner;
        Vector2 min;
    };
    // With the box above, the least corners are (444, 864), (586, 864), (444, 1006) and (586,
    // 1006): 4 units in from the edge, and at the right and top also less the badge's own 50, as
    // 640 - 4 - 50 = 586.
    const Case cases[] = {{Badge::Corner::BottomLeft, {box.x + 4, box.y + 4}},
                          {Badge::Corner::BottomRight, {box.Max().x - 4 - 50, box.y + 4}},
                          {Badge::Corner::TopLeft, {box.x + 4, box.Max().y - 4 - 50}},
                          {Badge::Corner::TopRight, {box.Max().x - 4 - 50, box.Max().y - 4 - 50}}};
    int n = 0;
    for (const Case& c : cases) {
        Badge* badge = Badge::Count(host, "Count" + std::to_string(++n), c.corner);
        const Rect r = CanvasRect(badge->GetGameObject());
        EXPECT_FLOAT_EQ(r.x, c.min.x) << n;
        EXPECT_FLOAT_EQ(r.y, c.min.y) << n;
        EXPECT_FLOAT_EQ(r.width, Badge::CountSize);
    }
}

TEST_F(BadgeTest, ACountShowsLatinDigitsADotHasNoLabel) {
    Badge* count = Badge::Count(host, "Count", Badge::Corner::BottomLeft);
    // Stops the test here when the label is absent, as the lines below dereference it.
    ASSERT_TRUE(count->value);
    EXPECT_EQ(count->value->GetGameObject()->GetPath(), "Page/Button/Count/Value");
    EXPECT_TRUE(count->value->GetPreserveNumbers());
    count->SetCount(12);
    EXPECT_EQ(count->value->GetText(), "12");
    EXPECT_EQ(count->value->GetColor(), Theme::BadgeCount.colour);
    EXPECT_EQ(count->GetGameObject()->GetComponent<engine::Image>()->GetColor(), Theme::Badge.tint);
    // The badge lies over its host, so its image must not take presses meant for the host.
    EXPECT_FALSE(count->GetGameObject()->GetComponent<engine::Image>()->IsRaycastTarget());

    Badge* dot = Badge::Dot(host, "Dot", Badge::Corner::TopRight);
    EXPECT_FALSE(dot->value);
    EXPECT_EQ(dot->GetGameObject()->GetChildCount(), 0u);
    dot->SetCount(3);  // no label: nothing to write, nothing breaks
    dot->SetShown(false);
    EXPECT_FALSE(dot->GetGameObject()->IsActiveSelf());
}

}  // namespace
}  // namespace game
