// The pages of the real main scene keep clear of a notch and a home bar.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

class SafeAreaScene : public testing::GamePageScene {
protected:
    void TearDown() override {
        engine::Platform::SimulateNotch(0, 0);
        GamePageScene::TearDown();
    }
    float CanvasY(const char* path, int corner) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(c);
        return c[corner].y;
    }
};

TEST_F(SafeAreaScene, TopBarAndKeyboardMoveInsideTheSafeArea) {
    engine::Platform::SetScreenSize(540, 960);
    const float barTop = CanvasY("Main/Pages/Game/TopBar", 1);
    const float keysBottom = CanvasY("Main/Pages/Game/Keyboard", 0);
    // 48 and 24 screen pixels at half the canvas size are 96 and 48 canvas units.
    engine::Platform::SimulateNotch(48, 24);
    testing::Frames(1);
    EXPECT_NEAR(CanvasY("Main/Pages/Game/TopBar", 1), barTop - 96, 0.5f);
    EXPECT_NEAR(CanvasY("Main/Pages/Game/Keyboard", 0), keysBottom + 48, 0.5f);
    EXPECT_GT(CanvasY("Main/Pages/Game/Board", 0), CanvasY("Main/Pages/Game/Keyboard", 1))
        << "the board stays clear of the keyboard";
}

}  // namespace
}  // namespace game
