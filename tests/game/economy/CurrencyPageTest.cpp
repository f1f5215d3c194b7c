// A page with its own counters: they show the balances' labels, and while the page is on screen
// a reward's flight lands on its counter, not on the game page's hidden bar.
#include "game/economy/CurrencyPage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/services/ServicesTestFixture.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

// Lays out a canvas holding a game page with a bar counter, adds pages with counters of their own,
// and checks where a currency's flight icon ends. SetUp hands the manager this icon factory, the
// canvas and the bar's counter, and the flights in Landing depend on all three. Both tests make
// bare pages and let CurrencyPage::Build fill their top bars inside a build scope; the second then
// shows, hides and destroys pages between flights, comparing the landing point with the counter
// expected to receive it.
GameObject* MakeIcon(GameObject* parent) {
    auto* obj = GameObject::Create("FlyIcon", parent);
    engine::RectTransform::Of(obj)->Place({0.5f, 0.5f}, {96, 96});
    obj->AddComponent<engine::Image>()->SetSprite("icon_coin");
    return obj;
}

// A page of its own whose hooks count how often it was shown and hidden.
class CountingPage : public CurrencyPage {
public:
    int shown = 0, hidden = 0;

protected:
    // An active page must have raised this exactly once by the time its build scope has closed.
    void OnShown() override { ++shown; }
    void OnHidden() override { ++hidden; }
};

class CurrencyPageTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::World::BuildScope scope;
        canvas = Ui::Canvas("Main", Theme::FlatBackground);
        manager = GameObject::Create("CurrencyAnimationManager")->AddComponent<CurrencyAnimationManager>();
        manager->flyIconTemplate = &MakeIcon;
        manager->canvasTransform = RectTransform::Of(canvas);
        gamePage = Ui::Node(canvas, "Game");
        barCoin = RectTransform::Of(Place::Centre(Ui::Node(gamePage, "Coin"), {200, 80}, {-300, 880}));
        manager->SetCounter(CurrencyType::Coin, barCoin);
        // Skip shares the coin's bar counter, so a Skip flight has a place to land while the page
        // on screen shows coins only.
        manager->SetCounter(CurrencyType::Skip, barCoin);
    }
    // The page comes back without a CurrencyPage; the tests find its bar by the name TopBar and
    // pass it to Build.
    GameObject* Page(const char* name) {
        GameObject* page = Ui::Node(canvas, name);
        Place::TopBar(Ui::Node(page, "TopBar"), Theme::TopBarHeight);
        return page;
    }
    // Where a coin flight from the screen's foot lands.
    Vector3 Landing(CurrencyType type = CurrencyType::Coin) {
        // Stays as it is if the flight never reports its arrival or the icon is gone by then, so
        // the caller's comparison fails.
        Vector3 at{-1, -1, -1};
        engine::Ref<RectTransform> icon;
        // The icon is made during this call, so the callback captures the reference by address and
        // sees what the loop below puts in it. Both captured locals live in this stack frame: the
        // flight has to arrive within Run(1).
        manager->FlyToUI(type, {540, 100, 0}, nullptr, [&] {
            if (icon) at = icon->GetPosition();
        });
        // FlyToUI's result gives no icon here, so it is looked up by the factory's name; the
        // IsDestroyed check keeps an earlier flight's icon from being taken for this one.
        for (const auto& c : canvas->Children())
            if (c->GetName() == "FlyIcon" && !c->IsDestroyed()) icon = RectTransform::Of(c.get());
        Run(1);
        return at;
    }

    GameObject* canvas = nullptr;
    GameObject* gamePage = nullptr;
    RectTransform* barCoin = nullptr;
    CurrencyAnimationManager* manager = nullptr;
};

TEST_F(CurrencyPageTest, BuildsCountersForTheTypesAskedForWiredToItsView) {
    GameObject* shop = Page("Shop");
    CurrencyPage* page;
    {
        engine::World::BuildScope scope;
        page = CurrencyPage::Build(shop, shop->Find("TopBar"), {CurrencyType::Coin, CurrencyType::HintWord});
    }
    ASSERT_NE(page->CounterOf(CurrencyType::Coin), nullptr);
    ASSERT_NE(page->CounterOf(CurrencyType::HintWord), nullptr);
    EXPECT_EQ(page->CounterOf(CurrencyType::Skip), nullptr);
    EXPECT_EQ(page->CounterOf(CurrencyType::Coin)->GetGameObject()->GetPath(),
              "Main/Shop/TopBar/Currencies/Coin");
    ASSERT_NE(page->View(), nullptr);
    // Compares the objects, not their text: the view must write to the very label the counter
    // displays.
    EXPECT_EQ(page->View()->coinText.Get(), page->CounterOf(CurrencyType::Coin)->value.Get());
    EXPECT_EQ(page->View()->hintWordText.Get(), page->CounterOf(CurrencyType::HintWord)->value.Get());
    EXPECT_FALSE(page->View()->skipText);
}

TEST_F(CurrencyPageTest, FlightsLandOnThePageShownLastWhileItIsOnScreen) {
    GameObject* shop = Page("Shop");
    GameObject* daily = Page("Daily");
    CountingPage* shopPage;
    CurrencyPage* dailyPage;
    {
        engine::World::BuildScope scope;
        shopPage = CurrencyPage::Build<CountingPage>(shop, shop->Find("TopBar"), {CurrencyType::Coin});
        dailyPage = CurrencyPage::Build(daily, daily->Find("TopBar"), {CurrencyType::Coin});
        // Switched off before the scope closes, so only the shop is on screen for the first
        // flights.
        daily->SetActive(false);
    }
    const Vector3 shopCoin =
        RectTransform::Of(shopPage->CounterOf(CurrencyType::Coin)->GetGameObject())->GetPosition();
    const Vector3 dailyCoin =
        RectTransform::Of(dailyPage->CounterOf(CurrencyType::Coin)->GetGameObject())->GetPosition();
    EXPECT_EQ(shopPage->shown, 1);
    EXPECT_EQ(Landing(), shopCoin);
    EXPECT_EQ(Landing(CurrencyType::Skip), barCoin->GetPosition()) << "a currency the page does not show";

    daily->SetActive(true);  // during a slide both pages are on screen: the newer one wins
    EXPECT_EQ(Landing(), dailyCoin);
    shop->SetActive(false);
    EXPECT_EQ(shopPage->hidden, 1);
    EXPECT_EQ(Landing(), dailyCoin);
    // Daily is still active. Hiding and showing the shop makes it the newer of the two, so the
    // order of showing decides, not the order of building.
    shop->SetActive(true);
    EXPECT_EQ(Landing(), shopCoin) << "shown again, it is the newest";
    shop->SetActive(false);
    daily->SetActive(false);
    EXPECT_EQ(Landing(), barCoin->GetPosition()) << "no such page on screen: the bar's counter";

    daily->SetActive(true);
    // Destroyed while still active, so the page has to withdraw its counter without being hidden
    // first. The flush completes the destruction before the next flight.
    engine::GameObject::Destroy(daily);
    engine::World::FlushDestroyed();
    EXPECT_EQ(Landing(), barCoin->GetPosition()) << "a page destroyed leaves nothing behind";
}

}  // namespace
}  // namespace game
