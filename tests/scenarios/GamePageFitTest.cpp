// The game page on every screen shape, with and without a notch: top bar, board, button row
// and keyboard stack without overlapping, all inside the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Platform.h"
#include "game/scenes/SettingsServicesBuilder.h"
#include "game/scenes/ShellPages.h"
#include "game/scenes/StatsServicesBuilder.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

// Checks that the game page stacks its bands without overlap for a range of screen sizes and
// notches. Each band is reduced to its four edges, taken from world corners, and bands made of
// several objects are merged into one enclosing box. Vertical values grow upwards, so a band lies
// above another when its bottom is at or over the other's top. The screen and notch must be set, a
// frame run and the layout updated before any edge is read.
struct Box {
    float bottom = 0, top = 0, left = 0, right = 0;
};

class GamePageFit : public testing::GamePageScene {
protected:
    void TearDown() override {
        // The simulated notch belongs to the platform, not the scene, so it would outlive this
        // test and shift the next one's layout.
        engine::Platform::SimulateNotch(0, 0);
        GamePageScene::TearDown();
    }
    // Corners run from bottom left to top left to top right. Unlike a helper that refreshes the
    // layout itself, this one reads it as it stands, so callers update it first.
    Box BoxOf(const std::string& path) {
        engine::Vector2 c[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(c);
        return {c[0].y, c[1].y, c[0].x, c[2].x};
    }
    // The smallest box around both: bottoms 10 and 30 with tops 20 and 50 give 10 to 50. The first
    // box is a copy, so the caller's stays unchanged.
    static Box Union(Box a, const Box& b) {
        a.bottom = std::min(a.bottom, b.bottom);
        a.top = std::max(a.top, b.top);
        a.left = std::min(a.left, b.left);
        a.right = std::max(a.right, b.right);
        return a;
    }
};

TEST_F(GamePageFit, TheBandsNeverOverlapAndStayInsideTheSafeArea) {
    const struct { float width, height; } sizes[] = {{540, 960}, {1080, 1920}, {720, 1600}, {1080, 2400}};
    const struct {
        const char* name;
        float top, bottom;  // screen pixels
    } notches[] = {{"none", 0, 0}, {"80,40", 80, 40}, {"large", 160, 100}};
    const std::string game = kGame;
    const std::string buttons[] = {game + "/" + StatsServicesBuilder::ButtonName,
                                   game + "/" + SettingsServicesBuilder::ButtonName, game + "/BackButton",
                                   game + "/" + ShellPages::LearnButtonName,
                                   game + "/" + ShellPages::ShopButtonName};
    // Half a unit, so that rounding where two bands touch does not count as an overlap.
    constexpr float kSlack = 0.5f;
    for (const auto& size : sizes) {
        for (const auto& notch : notches) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)) + " notch " + notch.name);
            engine::Platform::SetScreenSize(size.width, size.height);
            engine::Platform::SimulateNotch(notch.top, notch.bottom);
            // The frame lets the page react to the new screen and notch; the layout update after
            // it then settles the positions that are measured.
            testing::Frames(1);
            engine::EventSystem::UpdateLayout();

            const Box safe = BoxOf("Main/Pages");
            const Box bar = BoxOf(game + "/TopBar");
            // The tiles, not only the board's frame: they are what a player must see.
            Box board = BoxOf(game + "/Board/Tile0_0");
            // The union starts from a real tile, because a default box has its edges at zero and
            // would stretch the result to the origin.
            for (int r = 0; r < GridManager::MAX_ROWS; ++r)
                for (int c = 0; c < GridManager::COLUMNS; ++c)
                    board = Union(board,
                                  BoxOf(game + "/Board/Tile" + std::to_string(r) + "_" + std::to_string(c)));
            Box row = BoxOf(buttons[0]);
            // The buttons count as one band, so the tallest and the lowest of them set its limits.
            for (const auto& b : buttons) row = Union(row, BoxOf(b));
            const Box keys = BoxOf(game + "/Keyboard");

            EXPECT_LE(bar.top, safe.top + kSlack);
            EXPECT_GE(bar.bottom, board.top - kSlack) << "the top bar covers the board";
            EXPECT_GE(board.bottom, row.top - kSlack) << "the button row covers the board";
            EXPECT_GE(row.bottom, keys.top - kSlack) << "the keyboard covers the button row";
            EXPECT_GE(keys.bottom, safe.bottom - kSlack);
            // Sideways, the bands are held only to the safe area, not to each other.
            for (const Box& b : {bar, board, row, keys}) {
                EXPECT_GE(b.left, safe.left - kSlack);
                EXPECT_LE(b.right, safe.right + kSlack);
            }
            // The board keeps every row readable: it shrinks, but not out of sight.
            EXPECT_GT(board.top - board.bottom, 0.3f * (safe.top - safe.bottom));
        }
    }
}

TEST_F(GamePageFit, ARoomyPageKeepsTheFullBoardAndANotchedOneShrinksIt) {
    engine::Platform::SetScreenSize(1080, 1920);
    testing::Frames(1);
    engine::EventSystem::UpdateLayout();
    const auto full = engine::RectTransform::Of(Find(std::string(kGame) + "/Board"))->GetLocalScale();
    // A scale of exactly one means this screen needs no shrinking, which makes it the reference
    // for the notched case below.
    EXPECT_FLOAT_EQ(full.x, 1.0f);
    engine::Platform::SimulateNotch(80, 40);
    testing::Frames(1);
    engine::EventSystem::UpdateLayout();
    const auto notched = engine::RectTransform::Of(Find(std::string(kGame) + "/Board"))->GetLocalScale();
    // The notch takes 120 of the 1920 pixels in height, so the board must give way, but by less
    // than 15 percent.
    EXPECT_LT(notched.x, 1.0f);
    EXPECT_GT(notched.x, 0.85f);
}

}  // namespace
}  // namespace game
