// The game page's currency counters: live balances, rewards that land on them, power-up icons
// that fly to the centre, all in the real scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/CurrencyBar.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

// Checks the currency counters by changing balances through the live manager and reading back the
// text and rectangles of the built scene. The fixture has already launched the game and started a
// round, so each test begins on the game page. Balance changes go straight to CurrencyManager,
// while flights go through CurrencyAnimationManager and are advanced with Frames. The helpers turn
// scene paths into label text, canvas rectangles and a count of icons still in flight.
class CurrencyBarScene : public testing::GamePageScene {
protected:
    static constexpr const char* kBar = "Main/Pages/Game/TopBar/Currencies";
    std::string Value(const std::string& counter) {
        engine::GameObject* v = Find(std::string(kBar) + "/" + counter + "/Value");
        return v ? v->GetComponent<engine::Text>()->GetText() : "";
    }
    // Corners 0 and 2 are opposite, so corners (10, 20) and (110, 50) give x 10, y 20, width 100,
    // height 30. Layout is updated first because the corners depend on it.
    engine::Rect CanvasRect(const std::string& path) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // A destroyed icon can still be among the children, so it is skipped and only live flights
    // count.
    int FlyingIcons() {
        int n = 0;
        for (const auto& c : Find("Main")->Children()) n += c->GetName() == "FlyIcon" && !c->IsDestroyed();
        return n;
    }
    CurrencyManager& Currency() { return *CurrencyManager::Instance.Get(); }
};

TEST_F(CurrencyBarScene, CountersShowTheLiveBalances) {
    // Adding four first guarantees that the spend of one below can succeed. The word hint reads 0
    // because the fixture stores that balance before launch.
    Currency().Add(CurrencyType::HintKeyboard, 4);
    const int keyboard = Currency().HintKeyboard();
    EXPECT_EQ(Value("Coin"), std::to_string(Currency().Coins()));
    EXPECT_EQ(Value("HintWord"), "0");
    EXPECT_EQ(Value("HintKeyboard"), std::to_string(keyboard));
    EXPECT_EQ(Value("Skip"), std::to_string(Currency().Skip()));
    ASSERT_TRUE(Currency().Spend(CurrencyType::HintKeyboard, 1));
    EXPECT_EQ(Value("HintKeyboard"), std::to_string(keyboard - 1));
}

TEST_F(CurrencyBarScene, ARewardReachesTheCounterWhenItsIconLands) {
    auto* flights = CurrencyAnimationManager::Instance.Get();
    ASSERT_TRUE(flights);
    const int coins = Currency().Coins();
    const engine::Vector3 from = engine::RectTransform::Of(Find(KeyPath(u'ب')))->GetPosition();
    // The flight itself grants nothing here: the 25 coins are added by the landing callback, so
    // the label must still show the old balance after 45 frames and the new one by 55.
    flights->FlyToUI(CurrencyType::Coin, from, nullptr, [this] { Currency().Add(CurrencyType::Coin, 25); });
    EXPECT_EQ(FlyingIcons(), 1);
    Frames(45);
    EXPECT_EQ(Value("Coin"), std::to_string(coins)) << "not before it lands";
    Frames(10);
    EXPECT_EQ(Value("Coin"), std::to_string(coins + 25));
    EXPECT_EQ(FlyingIcons(), 0);
    Frames(40);
    EXPECT_EQ(engine::RectTransform::Of(Find(std::string(kBar) + "/Coin"))->GetLocalScale(),
              engine::Vector3::One());
}

TEST_F(CurrencyBarScene, PowerUpIconsFlyFromTheBarToTheCentre) {
    auto* flights = CurrencyAnimationManager::Instance.Get();
    ASSERT_TRUE(flights);
    for (CurrencyType t : {CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip}) {
        // Fresh for each type and captured by reference, so one arrival is expected per flight,
        // within the 40 frames stepped before it goes out of scope.
        int arrived = 0;
        flights->FlyToCenter(t, [&] { ++arrived; });
        Frames(40);
        EXPECT_EQ(arrived, 1) << static_cast<int>(t);
    }
    EXPECT_EQ(FlyingIcons(), 0);
}

TEST_F(CurrencyBarScene, CountersStayInTheBarAndLeaveItsRightPartFree) {
    const engine::Rect bar = CanvasRect("Main/Pages/Game/TopBar");
    const engine::Rect counters = CanvasRect(kBar);
    const engine::Rect board = CanvasRect("Main/Pages/Game/Board");
    EXPECT_GE(counters.y, bar.y);
    EXPECT_LE(counters.y + counters.height, bar.y + bar.height);
    EXPECT_GE(counters.x, bar.x);
    EXPECT_LE(counters.x + counters.width, bar.x + CurrencyBar::Width);
    EXPECT_GE(counters.y, board.y + board.height) << "above the board";
    for (const char* c : {"Coin", "HintWord", "HintKeyboard", "Skip"}) {
        const engine::Rect r = CanvasRect(std::string(kBar) + "/" + c);
        // Half a canvas unit of slack absorbs rounding in the layout.
        EXPECT_GE(r.x, counters.x - 0.5f) << c;
        EXPECT_LE(r.x + r.width, counters.x + counters.width + 0.5f) << c;
        EXPECT_GE(r.y, counters.y - 0.5f) << c;
        EXPECT_LE(r.y + r.height, counters.y + counters.height + 0.5f) << c;
    }
}

}  // namespace
}  // namespace game
