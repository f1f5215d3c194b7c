#include "game/scenes/MainPage.h"

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyPage.h"
#include "game/round/GameStatsUI.h"
#include "game/shell/MainPageUI.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 kLevelCard{520, 250};
constexpr float kCaptionHeight = 70;
constexpr float kIconLift = 6;

// A square icon button with its caption beneath it.
engine::Button* IconButton(engine::GameObject* row, const char* name, const char* sprite, const char* caption,
                           std::function<void()> onClick, float iconSize = 0) {
    engine::Button* button = Place::Size(Ui::Button(row, name, "", Theme::PageIconButton, std::move(onClick)),
                                         Theme::PageIconButton.size);
    engine::Image* icon = Ui::Icon(button->GetGameObject(), "Icon", sprite);
    auto* rt = icon->GetRectTransform();
    rt->SetAnchoredPosition({0, kIconLift});
    if (iconSize > 0) rt->SetSizeDelta({iconSize, iconSize});
    engine::RtlText* label = Ui::Label(button->GetGameObject(), "Caption", caption, Theme::Caption);
    // Hangs below the face; a label never catches presses.
    engine::RectTransform::Of(label->GetGameObject())
        ->Place({0.5f, 0}, {Theme::PageIconButton.size.x + 40, kCaptionHeight}, {0, -Theme::SpaceS},
                {0.5f, 1});
    return button;
}

}  // namespace

MainPageUI* MainPage::Build(engine::GameObject* page, GameStatsUI* statsPopup) {
    auto* ui = page->AddComponent<MainPageUI>();

    Place::Top(Ui::Label(page, "Title", "واژه‌یاب", Theme::Title), {900, 180}, 200);

    engine::GameObject* level =
        Place::Top(Ui::Panel(page, "Level", Theme::Card), kLevelCard, 440)->GetGameObject();
    Place::Top(Ui::Label(level, "Caption", "سطح", Theme::PanelBody), {kLevelCard.x - 80, 70}, 34);
    ui->playerLevelText =
        Place::Top(Ui::Label(level, "Value", "", Theme::LevelFigure), {kLevelCard.x - 80, 120}, 100);

    ui->startButton = Place::Centre(
        Ui::Button(page, "Start", StartLabel, Theme::StartButton, Ui::Call(ui, &MainPageUI::OnStartClicked)),
        Theme::StartButton.size, {0, 40});

    engine::HorizontalLayoutGroup* row = Ui::Row(page, "Buttons", Theme::SpaceL);
    const float rowWidth = 4 * Theme::PageIconButton.size.x + 3 * Theme::SpaceL;
    Place::Centre(row, {rowWidth, Theme::PageIconButton.size.y}, {0, -300});
    engine::GameObject* rowObj = row->GetGameObject();
    ui->shopButton =
        IconButton(rowObj, "Shop", "icon_shop", "فروشگاه", Ui::Call(ui, &MainPageUI::OnShopClicked));
    ui->luckySpinButton = IconButton(rowObj, "LuckySpin", "wheel", "گردونه",
                                     Ui::Call(ui, &MainPageUI::OnLuckySpinClicked), 120);
    ui->stateButton =
        IconButton(rowObj, "Stats", "icon_stats", "آمار", Ui::Call(ui, &MainPageUI::OnStateClicked));
    ui->settingButton = IconButton(rowObj, "Settings", "icon_settings", "تنظیمات",
                                   Ui::Call(ui, &MainPageUI::OnSettingClicked));

    // At the shop's top corner: the daily reward is reached through the shop.
    engine::Image* badge = Ui::Icon(ui->shopButton->GetGameObject(), "Badge", "badge");
    engine::RectTransform::Of(badge->GetGameObject())->Place({1, 1}, {56, 56}, {-14, -14});
    badge->GetGameObject()->SetActive(false);
    ui->dailyRewardBadge = badge;

    engine::Button* rate =
        Ui::Button(page, "Rate", "امتیاز بدهید", Theme::RateButton, Ui::Call(ui, &MainPageUI::OnRateClicked));
    engine::RectTransform::Of(rate->GetGameObject())
        ->Place({0.5f, 0}, Theme::RateButton.size, {0, 160}, {0.5f, 0});
    engine::Image* star = Ui::Icon(rate->GetGameObject(), "Icon", "icon_star");
    engine::RectTransform::Of(star->GetGameObject())->Place({1, 0.5f}, {84, 84}, {-70, 4});
    ui->rateUsButton = rate;

    // The coin balance at the top corner, where the shop's shows; a tap opens the shop.
    engine::Button* wallet =
        Ui::Button(page, "Wallet", "", Theme::WalletButton, Ui::Call(ui, &MainPageUI::OnShopClicked));
    engine::RectTransform::Of(wallet->GetGameObject())
        ->Place({1, 1}, Theme::WalletButton.size, {-Theme::Margin, -Theme::SpaceM}, {1, 1});
    CurrencyPage::Build(page, wallet->GetGameObject(), {CurrencyType::Coin});

    ui->statePopup = statsPopup;
    return ui;
}

}  // namespace game
