// The score show's "+1" markers on every screen shape, with and without a notch: each lies wholly
// on the screen and inside the safe area, however narrow the margin beside the board.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/round/ScoreAnimator.h"
#include "game/scenes/GamePageLayout.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

class ScoreMarkers : public testing::GamePageScene {
protected:
    void TearDown() override {
        engine::Platform::SimulateNotch(0, 0);
        engine::Platform::SetScreenSize(540, 960);
        engine::Canvas::SetScreenSize(540, 960);
        GamePageScene::TearDown();
    }
    static engine::Rect CanvasRect(engine::GameObject* obj) {
        engine::Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(ScoreMarkers, EveryMarkerStaysOnTheScreenAndInsideTheSafeArea) {
    const struct {
        int width, height;
        float top, bottom;
    } cases[] = {{540, 960, 0, 0},   {540, 960, 80, 40},   {1080, 1920, 0, 0}, {1080, 1920, 80, 40},
                 {1920, 1080, 0, 0}, {1920, 1080, 80, 40}, {412, 915, 80, 40}, {1080, 2400, 80, 40}};
    constexpr float kSlack = 0.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " notch " +
                     std::to_string(static_cast<int>(c.top)));
        engine::Platform::SetScreenSize(static_cast<float>(c.width), static_cast<float>(c.height));
        engine::Canvas::SetScreenSize(c.width, c.height);
        engine::Platform::SimulateNotch(c.top, c.bottom);
        Relaunch(true);
        // A first-guess win: six markers, one beside each row.
        Guess(Answer());
        auto* show = engine::World::FindObjectOfType<ScoreAnimator>();
        ASSERT_TRUE(show);
        for (int i = 0; i < 600 && (show->UnshownSteps() > 0 || !show->IsPlaying()); ++i) testing::Frames(1);
        ASSERT_EQ(show->UnshownSteps(), 0);
        // Grown in, not flown yet.
        testing::Frames(15);
        engine::EventSystem::UpdateLayout();
        const engine::Rect safe = CanvasRect(Find("Main/Pages"));
        const engine::Rect screen = CanvasRect(Find("Main"));
        // Every frame from here to the end of the flight: the in-back curve first draws each
        // marker back, away from the score, before it flies there.
        int markers = 0, outside = 0;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            int shown = 0;
            for (const auto& child : Find(std::string(kGame) + "/ScoreIndicators")->Children()) {
                if (child->IsDestroyed() || !child->IsActiveInHierarchy()) continue;
                ++shown;
                const engine::Rect r = CanvasRect(child.get());
                for (const engine::Rect& area : {safe, screen})
                    if (r.x < area.x - kSlack || r.Max().x > area.Max().x + kSlack || r.y < area.y - kSlack ||
                        r.Max().y > area.Max().y + kSlack)
                        ++outside;
            }
            if (frame == 0) markers = shown;
            testing::Frames(1);
            engine::EventSystem::UpdateLayout();
        }
        EXPECT_EQ(markers, 6);
        EXPECT_EQ(outside, 0) << "marker-frames outside the screen or the safe area";
    }
}

// A layout that puts the board against the page's edge (a wide screen's board beside the keys)
// leaves no margin for the row marks: the markers still come up on the screen.
TEST_F(ScoreMarkers, AMarkerBesideABoardAtThePagesEdgeStaysOnTheScreen) {
    for (const auto& size : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        engine::Platform::SetScreenSize(static_cast<float>(size.first), static_cast<float>(size.second));
        engine::Canvas::SetScreenSize(size.first, size.second);
        engine::Platform::SimulateNotch(80, 40);
        Relaunch(true);
        engine::GameObject* rows = Find(std::string(kGame) + "/ScoreRows");
        Find(kGame)->GetComponent<GamePageLayout>()->scoreRows = nullptr;
        auto* rt = engine::RectTransform::Of(rows);
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({0, -200});
        engine::EventSystem::UpdateLayout();
        Guess(Answer());
        auto* show = engine::World::FindObjectOfType<ScoreAnimator>();
        for (int i = 0; i < 600 && (show->UnshownSteps() > 0 || !show->IsPlaying()); ++i) testing::Frames(1);
        testing::Frames(15);
        engine::EventSystem::UpdateLayout();
        const engine::Rect safe = CanvasRect(Find("Main/Pages"));
        int markers = 0;
        for (const auto& child : Find(std::string(kGame) + "/ScoreIndicators")->Children()) {
            if (child->IsDestroyed() || !child->IsActiveInHierarchy()) continue;
            ++markers;
            const engine::Rect r = CanvasRect(child.get());
            EXPECT_GE(r.x, safe.x - 0.5f);
            EXPECT_LE(r.Max().y, safe.Max().y + 0.5f);
        }
        EXPECT_EQ(markers, 6);
        testing::Frames(4 * 60);
    }
}

}  // namespace
}  // namespace game
