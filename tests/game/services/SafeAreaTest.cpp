/*
 * Checks how a safe rectangle in pixels becomes anchors, first through the static Anchors function
 * alone, then through a SafeArea component on a stretched rect. The component test changes the
 * simulated notch and steps one frame to see the anchors follow.
 */
#include "game/services/SafeArea.h"

#include <gtest/gtest.h>

#include "ServicesTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using engine::PixelRect;
using engine::Vector2;

TEST(SafeAreaAnchors, PixelsWithYDownBecomeAnchorsFromTheBottomLeft) {
    struct Case {
        PixelRect safe, screen;
        Vector2 min, max;
    };
    // In the notch case the safe area ends at 96 + 1776 = 1872 from the top, so min y is 1 -
    // 1872/1920 = 0.025 and max y is 1 - 96/1920 = 0.95.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        // A 96-pixel notch at the top and a 48-pixel home bar at the bottom.
        {{0, 96, 1080, 1776}, {0, 0, 1080, 1920}, {0, 0.025f}, {1, 0.95f}},
        // Landscape with a cut-out at the left.
        {{100, 0, 1900, 1000}, {0, 0, 2000, 1000}, {0.05f, 0}, {1, 1}},
        // No screen size yet: the whole parent.
        {{0, 10, 0, 0}, {0, 0, 0, 0}, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        Vector2 min, max;
        SafeArea::Anchors(c.safe, c.screen, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-6f);
        EXPECT_NEAR(min.y, c.min.y, 1e-6f);
        EXPECT_NEAR(max.x, c.max.x, 1e-6f);
        EXPECT_NEAR(max.y, c.max.y, 1e-6f);
    }
}

class SafeAreaTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Platform::SetScreenSize(1000, 2000);
        engine::Platform::SimulateNotch(0, 0);
    }
    void TearDown() override {
        // The simulated notch is platform-wide state and would otherwise reach later tests.
        engine::Platform::SimulateNotch(0, 0);
        ShellTest::TearDown();
    }
};

TEST_F(SafeAreaTest, FitsWhenCreatedAndFollowsAChangedSafeArea) {
    engine::Platform::SimulateNotch(100, 0);
    auto* obj = engine::GameObject::Create("Safe");
    auto* rt = engine::RectTransform::Of(obj);
    rt->Stretch();
    // Fits as soon as it is added, with no frame run: 100 of 2000 pixels gives 0.95.
    obj->AddComponent<SafeArea>();
    EXPECT_EQ(rt->GetAnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->GetAnchorMax(), (Vector2{1, 0.95f}));

    engine::Platform::SimulateNotch(0, 200);
    // One frame is enough to pick up the change: 200 of 2000 pixels gives 0.1.
    Run(1.f / 60);
    EXPECT_EQ(rt->GetAnchorMin(), (Vector2{0, 0.1f}));
    EXPECT_EQ(rt->GetAnchorMax(), (Vector2{1, 1}));
}

}  // namespace
}  // namespace game
