#include "game/scenes/ShopPageBuilder.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/FreeCoinButton.h"
#include "game/shell/ShopPageUI.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/Place.h"
#include "game/ui/PriceTag.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"
#include "game/ui/WideColumns.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Below the page's title (ShellPages' title bar).
constexpr float kWalletTop = 150;
constexpr float kWalletHeight = 90;
constexpr float kCardsTop = kWalletTop + kWalletHeight + Theme::SpaceM;
constexpr Vector2 kChestCard{(1080 - 2 * Theme::Margin - Theme::SpaceM) / 2, 760};
constexpr float kChestArt = 300;
constexpr Vector2 kBuy{400, 140};
constexpr float kFreeCoinsTop = kCardsTop + kChestCard.y + Theme::SpaceM;
constexpr float kDailyTop = kFreeCoinsTop + Theme::OfferCard.size.y + Theme::SpaceL;
constexpr float kCardInset = 50;  // clear of the card art's rim
constexpr Vector2 kWatch{430, 124};
constexpr float kCoinIcon = 110;

GameObject* TopNode(GameObject* obj, float fromTop, float height) {
    auto* rt = engine::RectTransform::Of(obj);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, -fromTop});
    return obj;
}

// The chest's closed picture; the plain chest's while the art has none of that name.
std::string ChestArt(const ChestData& chest) {
    const std::string& name = chest.closedSprite;
    if (!name.empty() && engine::Assets::Find("art/" + name + ".png")) return name;
    if (!name.empty())
        engine::Log::Warning("ShopPage: no picture '" + engine::Log::Escape(name, 40) + "'; showing " +
                             ChestPopupController::DefaultClosedSprite);
    return ChestPopupController::DefaultClosedSprite;
}

struct Offer {
    PriceTag* price;
    engine::RtlText* info;
    engine::Button* buy;
};

// One chest's card: its name, picture, content line, price and buy button, top to bottom.
Offer ChestCard(GameObject* page, const char* name, const char* title, const ChestData& chest, bool right,
                std::function<void()> onBuy) {
    GameObject* card = Ui::Panel(page, name, Theme::Card)->GetGameObject();
    engine::RectTransform::Of(card)->Place({right ? 1.f : 0.f, 1}, kChestCard,
                                           {right ? -Theme::Margin : Theme::Margin, -kCardsTop},
                                           {right ? 1.f : 0.f, 1});
    const float inner = kChestCard.x - 2 * kCardInset;
    Place::Top(Ui::Label(card, "Name", title, Theme::PanelHeading), {inner, 80}, 40);
    const std::string art = ChestArt(chest);
    Place::Top(Ui::Icon(card, "Icon", art.c_str()), {kChestArt, kChestArt}, 120);
    Place::Top(Ui::Label(card, "Info", "", Theme::PanelCaption), {inner, 56}, 428);
    PriceTag* price = PriceTag::Build(card, "Price");
    Place::Top(price, PriceTag::Size, 496);
    engine::Button* buy = Ui::Button(card, "Buy", "خرید", Theme::Primary.Sized(kBuy), std::move(onBuy));
    engine::RectTransform::Of(buy->GetGameObject())->Place({0.5f, 0}, kBuy, {0, 36}, {0.5f, 0});
    return {price, card->Find("Info")->GetComponent<engine::RtlText>(), buy};
}

// The free-coins card: a heading across the top; the coins it pays at the right, the video
// button's face with its timer at the left.
FreeCoinButton* FreeCoinsCard(GameObject* page) {
    engine::Button* face = Ui::Button(page, "FreeCoins", "", Theme::OfferCard);
    GameObject* card = face->GetGameObject();
    // The button is its own handler, so it is wired as soon as the handler exists.
    auto* button = card->AddComponent<FreeCoinButton>();
    face->onClick.AddPersistent(Ui::Call(button, &FreeCoinButton::OnClick));
    Place::Top(card, Theme::OfferCard.size, kFreeCoinsTop);
    const Vector2 size = Theme::OfferCard.size;
    Place::Top(Ui::Label(card, "Heading", "سکهٔ رایگان با تماشای ویدیو", Theme::PanelHeading),
               {size.x - 2 * kCardInset, 80}, 34);
    engine::Image* coin = Ui::Icon(card, "Coin", "icon_coin");
    coin->GetRectTransform()->Place({1, 0}, {kCoinIcon, kCoinIcon}, {-kCardInset - 10, 44}, {1, 0});
    engine::RtlText* amount = Ui::Label(card, "Amount", "", Theme::OfferAmount);
    amount->SetPreserveNumbers(true);
    engine::RectTransform::Of(amount->GetGameObject())
        ->Place({1, 0}, {150, kCoinIcon}, {-kCardInset - 10 - kCoinIcon, 44}, {1, 0});
    // The pill that reads as the thing to press: a video and "free", or the time left today.
    engine::Image* watch = Ui::Panel(card, "Watch", Theme::GreenFace);
    watch->SetRaycastTarget(false);
    watch->GetRectTransform()->Place({0, 0}, kWatch, {kCardInset, 40}, {0, 0});
    engine::Image* video = Ui::Icon(watch->GetGameObject(), "Video", "icon_video");
    video->GetRectTransform()->Place({1, 0.5f}, {80, 80}, {-Theme::SpaceM, 4}, {1, 0.5f});
    // On the card, not in the pill, so scripts find it as FreeCoins/Timer; placed over the pill.
    CountdownLabel* timer = CountdownLabel::Build(card, "Timer", Theme::ButtonLabel);
    engine::RectTransform::Of(timer->GetGameObject())
        ->Place({0, 0}, {kWatch.x - 80 - 2 * Theme::SpaceM, kWatch.y}, {kCardInset + Theme::SpaceS, 44},
                {0, 0});
    button->adButton = face;
    button->amountTxt = amount;
    button->timerText = timer->label.Get();
    button->countdown = timer;
    button->flyFrom = coin->GetRectTransform();
    return button;
}

}  // namespace

ChestData ShopPageBuilder::ChestNamed(const std::vector<ChestData>& chests, const char* name) {
    for (const ChestData& chest : chests)
        if (chest.chestName == name) return chest;
    engine::Log::Warning(std::string("ShopPage: no chest named '") + name + "' in " +
                         ContentLoader::ChestsPath + "; selling a plain chest in its place");
    ChestData stand;
    stand.chestName = name;
    stand.possiblePowerUps = {CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip};
    return stand;
}

ShopPageUI* ShopPageBuilder::Build(GameObject* page) {
    GameObject* wallet = TopNode(Ui::Node(page, "Wallet"), kWalletTop, kWalletHeight);
    // Every currency: a chest's power-ups fly to their counters too.
    ShopPageUI* ui = CurrencyPage::Build<ShopPageUI>(
        page, wallet,
        {CurrencyType::Coin, CurrencyType::HintWord, CurrencyType::HintKeyboard, CurrencyType::Skip});

    const std::vector<ChestData> chests = ContentLoader::Chests();
    ui->normalChest = ChestNamed(chests, NormalChestName);
    ui->epicChest = ChestNamed(chests, EpicChestName);
    // The first offer at the right, as Persian reads.
    const Offer normal = ChestCard(page, "NormalChest", "صندوقچهٔ معمولی", ui->normalChest, true,
                                   Ui::Call(ui, &ShopPageUI::OnBuyNormalChest));
    const Offer epic = ChestCard(page, "EpicChest", "صندوقچهٔ ویژه", ui->epicChest, false,
                                 Ui::Call(ui, &ShopPageUI::OnBuyEpicChest));
    ui->normalChestPriceTxt = normal.price;
    ui->normalChestInfoTxt = normal.info;
    ui->buyNormalChestBtn = normal.buy;
    ui->epicChestPriceTxt = epic.price;
    ui->epicChestInfoTxt = epic.info;
    ui->buyEpicChestBtn = epic.buy;

    GameObject* card = FreeCoinsCard(page)->GetGameObject();

    engine::Button* daily = Ui::Button(page, "DailyRewardButton", "جایزهٔ روزانه", Theme::DailyRewardButton,
                                       Ui::Call(ui, &ShopPageUI::OnDailyReward));
    Place::Top(daily, Theme::DailyRewardButton.size, kDailyTop);
    engine::Image* calendar = Ui::Icon(daily->GetGameObject(), "Icon", "icon_calendar");
    calendar->GetRectTransform()->Place({1, 0.5f}, {104, 104}, {-Theme::SpaceL, 4}, {1, 0.5f});
    ui->dailyRewardButton = daily;

    // Turned: the chests under the balances at the right, the free coins and the daily reward
    // beside them, centred on the cards' height.
    auto* wide = page->AddComponent<WideColumns>();
    wide->height = kCardsTop + kChestCard.y + Theme::SpaceL;
    // The cards' own side margins make most of the gap between the columns.
    wide->gap = Theme::SpaceL - 2 * Theme::Margin;
    for (const char* part : {"Title", "BackButton"})
        if (GameObject* g = page->Find(part)) wide->Add(engine::RectTransform::Of(g), WideColumns::WholePage);
    for (const char* part : {"Wallet", "NormalChest", "EpicChest"})
        wide->Add(engine::RectTransform::Of(page->Find(part)), 0);
    const float offersHeight = kDailyTop + Theme::DailyRewardButton.size.y - kFreeCoinsTop;
    const float lift = kFreeCoinsTop - (kCardsTop + (kChestCard.y - offersHeight) / 2);
    wide->Add(engine::RectTransform::Of(card), 1, lift);
    wide->Add(engine::RectTransform::Of(daily->GetGameObject()), 1, lift);
    return ui;
}

}  // namespace game
