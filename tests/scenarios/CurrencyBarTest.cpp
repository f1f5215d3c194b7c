// The game page's top bar: live balances, each shown once, rewards that land on them, power-up
// icons that fly to the centre, touch and reading sizes, all in the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI.h"
#include "game/scenes/CurrencyBar.h"
#include "game/ui/Theme.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

// Drives the game page's top bar in the real scene and compares what its labels, icons and
// rectangles show with the balances CurrencyManager holds. Helpers turn a counter or power-up name
// into a scene path and read its text, or turn a path into a canvas rectangle. The flight tests
// start an icon through CurrencyAnimationManager, run a fixed number of frames and then look at
// the label, so they depend on how long a flight lasts. The remaining tests measure layout: groups
// within the tray, touch sizes, digit sizes and the button row.
class CurrencyBarScene : public testing::GamePageScene {
protected:
    static constexpr const char* kBar = "Main/Pages/Game/TopBar/Currencies";
    static constexpr const char* kPowerUps = "Main/Pages/Game/TopBar/PowerUps";
    // A counter that is not in the scene reads as empty text. No balance converts to an empty
    // string, so the comparison fails with a message instead of the test crashing on a null
    // object.
    std::string Value(const std::string& counter) {
        engine::GameObject* v = Find(std::string(kBar) + "/" + counter + "/Value");
        return v ? v->GetComponent<engine::Text>()->GetText() : "";
    }
    std::string Badge(const std::string& powerUp) {
        engine::GameObject* v = Find(std::string(kPowerUps) + "/" + powerUp + "/Count/Value");
        return v ? v->GetComponent<engine::Text>()->GetText() : "";
    }
    // The layout is brought up to date first, or the corners could still describe an earlier
    // arrangement. Corner 0 is the bottom left and corner 2 the top right: (10, 20) and (110, 70)
    // give x 10, y 20, width 100, height 50.
    engine::Rect CanvasRect(const std::string& path) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Looks only at direct children of Main. An icon already marked destroyed can still be in the
    // child list, so it is left out of the count.
    int FlyingIcons() {
        int n = 0;
        for (const auto& c : Find("Main")->Children()) n += c->GetName() == "FlyIcon" && !c->IsDestroyed();
        return n;
    }
    CurrencyManager& Currency() { return *CurrencyManager::Instance.Get(); }
};

TEST_F(CurrencyBarScene, CountersShowTheLiveBalances) {
    Currency().Add(CurrencyType::HintKeyboard, 4);
    // Read after the four hints are added, so the checks hold whatever the starting balance was,
    // and the later spend of one has something to take.
    const int keyboard = Currency().HintKeyboard();
    EXPECT_EQ(Value("Coin"), std::to_string(Currency().Coins()));
    EXPECT_EQ(Badge("HintWord"), "0");
    EXPECT_EQ(Badge("HintKeyboard"), std::to_string(keyboard));
    EXPECT_EQ(Badge("Skip"), std::to_string(Currency().Skip()));
    ASSERT_TRUE(Currency().Spend(CurrencyType::HintKeyboard, 1));
    EXPECT_EQ(Badge("HintKeyboard"), std::to_string(keyboard - 1));
}

TEST_F(CurrencyBarScene, EachBalanceShowsOnceOnTheGamePage) {
    std::vector<CurrencyUI*> views;
    Find(kGame)->GetComponentsInChildren(views, true);
    int shown[4] = {};
    for (CurrencyUI* v : views) {
        // Each slot counts the views that have that label assigned. One view may fill several
        // slots, so the test allows any split of the four labels between views, but not a currency
        // shown twice or not at all.
        shown[0] += static_cast<bool>(v->coinText);
        shown[1] += static_cast<bool>(v->hintWordText);
        shown[2] += static_cast<bool>(v->hintRemoveThreeKeyboard);
        shown[3] += static_cast<bool>(v->skipText);
    }
    for (int t = 0; t < 4; ++t) EXPECT_EQ(shown[t], 1) << "currency " << t;
}

TEST_F(CurrencyBarScene, ARewardReachesTheCounterWhenItsIconLands) {
    auto* flights = CurrencyAnimationManager::Instance.Get();
    ASSERT_TRUE(flights);
    const int coins = Currency().Coins();
    const engine::Vector3 from = engine::RectTransform::Of(Find(KeyPath(u'ب')))->GetPosition();
    // The coins are added by the landing callback, not before the flight, so the label can change
    // only when the icon arrives.
    flights->FlyToUI(CurrencyType::Coin, from, nullptr, [this] { Currency().Add(CurrencyType::Coin, 25); });
    EXPECT_EQ(FlyingIcons(), 1);
    // These two waits bracket the landing: after 45 frames the old balance must still show, after
    // 55 the new one. A change to the flight's duration has to stay between them or move both
    // numbers.
    Frames(45);
    EXPECT_EQ(Value("Coin"), std::to_string(coins)) << "not before it lands";
    Frames(10);
    EXPECT_EQ(Value("Coin"), std::to_string(coins + 25));
    EXPECT_EQ(FlyingIcons(), 0);
    // Leaves time for the counter's scale to settle after the landing. The comparison is with
    // exactly one, so a scale left slightly off would fail.
    Frames(40);
    EXPECT_EQ(engine::RectTransform::Of(Find(std::string(kBar) + "/Coin"))->GetLocalScale(),
              engine::Vector3::One());
}

TEST_F(CurrencyBarScene, APowerUpRewardLandsOnItsButton) {
    auto* flights = CurrencyAnimationManager::Instance.Get();
    ASSERT_TRUE(flights);
    const std::string button = std::string(kPowerUps) + "/HintWord";
    // Compares the transform itself, so the flight's target must be the button and not some other
    // object at the same place.
    EXPECT_EQ(flights->CounterOf(CurrencyType::HintWord), engine::RectTransform::Of(Find(button)));
    const int before = Currency().HintWord();
    const engine::Vector3 from = engine::RectTransform::Of(Find(KeyPath(u'ب')))->GetPosition();
    flights->FlyToUI(CurrencyType::HintWord, from, nullptr,
                     [this] { Currency().Add(CurrencyType::HintWord, 2); });
    // The same 55 frames in which the coin flight above has landed.
    Frames(55);
    EXPECT_EQ(Badge("HintWord"), std::to_string(before + 2));
}

TEST_F(CurrencyBarScene, PowerUpIconsFlyFromTheBarToTheCentre) {
    auto* flights = CurrencyAnimationManager::Instance.Get();
    ASSERT_TRUE(flights);
    for (CurrencyType t : {CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip}) {
        int arrived = 0;
        // The callback holds the counter by reference, so the flight must end within the 40 frames
        // below, while this pass's variable still exists. Counting, rather than setting a flag,
        // also catches a callback that runs twice.
        flights->FlyToCenter(t, [&] { ++arrived; });
        Frames(40);
        EXPECT_EQ(arrived, 1) << static_cast<int>(t);
    }
    EXPECT_EQ(FlyingIcons(), 0);
}

// The bar's groups on its one tray, apart; buttons and digits big enough to tap and read.
TEST_F(CurrencyBarScene, TheBarsGroupsSitApartOnItsTrayAtTouchSizes) {
    const std::string bar = "Main/Pages/Game/TopBar";
    const engine::Rect tray = CanvasRect(bar + "/Panel");
    const engine::Rect board = CanvasRect("Main/Pages/Game/Board");
    const char* groups[] = {"Currencies", "PowerUps", "Scores"};
    std::vector<engine::Rect> rects;
    for (const char* g : groups) {
        const engine::Rect r = CanvasRect(bar + "/" + g);
        EXPECT_GE(r.x, tray.x) << g;
        EXPECT_LE(r.Max().x, tray.Max().x) << g;
        // Half a unit of slack absorbs rounding in the vertical fit; the horizontal limits above
        // are exact.
        EXPECT_GE(r.y, tray.y - 0.5f) << g;
        EXPECT_LE(r.Max().y, tray.Max().y + 0.5f) << g;
        EXPECT_GE(r.y, board.Max().y) << g << " above the board";
        rects.push_back(r);
    }
    // Compares each pair once: 0 with 1, 0 with 2, 1 with 2. Only the horizontal extents matter,
    // and either group of a pair may be the one on the left.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_TRUE(rects[i].Max().x <= rects[j].x + 0.5f || rects[j].Max().x <= rects[i].x + 0.5f)
                << groups[i] << " over " << groups[j];
    for (const char* p : {"HintWord", "HintKeyboard", "Skip"}) {
        const engine::Rect r = CanvasRect(std::string(kPowerUps) + "/" + p);
        EXPECT_GE(std::min(r.width, r.height), 116.f) << p;
    }
    // Every number on the bar: digits of at least 14 dp, never shrunk below.
    std::vector<engine::Text*> labels;
    Find(bar)->GetComponentsInChildren(labels, true);
    int numbers = 0;
    for (engine::Text* t : labels) {
        if (t->GetGameObject()->GetName() != "Value") continue;
        ++numbers;
        // With best fit on, the text may shrink down to its minimum size, so that is the size that
        // has to stay readable, not the nominal one.
        const float smallest = t->GetBestFit() ? t->GetMinFontSize() : t->GetFontSize();
        EXPECT_GE(smallest * Theme::DigitHeight, Theme::Dp(14)) << t->GetGameObject()->GetName();
    }
    // Without this count the loop would pass even if no label were named Value.
    EXPECT_EQ(numbers, 6) << "coins, three power-ups, score, best score";
}

TEST_F(CurrencyBarScene, TheBackButtonMatchesItsRow) {
    const engine::Rect back = CanvasRect("Main/Pages/Game/BackButton");
    for (const char* other : {"Main/Pages/Game/ShopButton", "Main/Pages/Game/StatsButton"}) {
        const engine::Rect r = CanvasRect(other);
        EXPECT_FLOAT_EQ(back.width, r.width) << other;
        EXPECT_FLOAT_EQ(back.height, r.height) << other;
        EXPECT_FLOAT_EQ(back.y, r.y) << other << ": the same baseline";
    }
}

}  // namespace
}  // namespace game
