/*
 * Lays out the main page in two passes. Build creates the title, level card, start button, icon
 * row, rate button and wallet at their upright positions, and hands the parts that change or are
 * pressed to one MainPageUI on the page. FitWide later finds those parts by node name and gives
 * each a column and a vertical lift, worked out from the same constants Build placed them with. A
 * renamed node or a position changed in only one of the two puts the wide layout out of step.
 */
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
#include "game/ui/WideColumns.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 kLevelCard{520, 250};
constexpr float kCaptionHeight = 70;
constexpr float kIconLift = 6;
constexpr float kTitleTop = 200;
// The level card's middle falls at 440 + 250 / 2 = 565, the same height as kSideButtonsCentre, so
// moving or resizing the card takes it out of line with the buttons beside it.
constexpr float kLevelTop = 440;
constexpr float kStartLift = 40;
constexpr float kRowDrop = 300;
constexpr float kRateBottom = 160;
// Where the win-streak and daily-word buttons' centres hang from the top (their builders').
constexpr float kSideButtonsCentre = 565;
// The turned page's columns: the upright page's top this tall, and the gaps of the left column.
constexpr float kWideHeight = 1080;
// The gap above the icon row's faces, up to the start button; kWideRateGap lies below the row's
// captions, down to the rate button.
constexpr float kWideStartGap = 100;
constexpr float kWideRateGap = 60;

// A square icon button with its caption beneath it.
engine::Button* IconButton(engine::GameObject* row, const char* name, const char* sprite, const char* caption,
                           std::function<void()> onClick, float iconSize = 0) {
    engine::Button* button = Place::Size(Ui::Button(row, name, "", Theme::PageIconButton, std::move(onClick)),
                                         Theme::PageIconButton.size);
    engine::Image* icon = Ui::Icon(button->GetGameObject(), "Icon", sprite);
    auto* rt = icon->GetRectTransform();
    rt->SetAnchoredPosition({0, kIconLift});
    // Zero keeps the size Ui::Icon gave the sprite; a positive value makes the icon square at that
    // size, as the 120 unit wheel does.
    if (iconSize > 0) rt->SetSizeDelta({iconSize, iconSize});
    // The caption is a child of the button but lies outside its rectangle, so the button's size
    // does not count it. FitWide therefore adds SpaceS and kCaptionHeight itself wherever it needs
    // the full height.
    engine::RtlText* label = Ui::Label(button->GetGameObject(), "Caption", caption, Theme::Caption);
    // Hangs below the face; a label never catches presses.
    engine::RectTransform::Of(label->GetGameObject())
        ->Place({0.5f, 0}, {Theme::PageIconButton.size.x + 40, kCaptionHeight}, {0, -Theme::SpaceS},
                {0.5f, 1});
    return button;
}

}  // namespace

MainPageUI* MainPage::Build(engine::GameObject* page, GameStatsUI* statsPopup) {
    // Made before the buttons, because their click handlers are bound to this component.
    auto* ui = page->AddComponent<MainPageUI>();

    Place::Top(Ui::Label(page, "Title", "واژه‌یاب", Theme::Title), {900, 180}, kTitleTop);

    engine::GameObject* level =
        Place::Top(Ui::Panel(page, "Level", Theme::Card), kLevelCard, kLevelTop)->GetGameObject();
    // Inside the 250 tall card the caption runs from 34 to 104 and the figure from 100 to 220,
    // which leaves 30 units below it.
    Place::Top(Ui::Label(level, "Caption", "سطح", Theme::PanelBody), {kLevelCard.x - 80, 70}, 34);
    ui->playerLevelText =
        Place::Top(Ui::Label(level, "Value", "", Theme::LevelFigure), {kLevelCard.x - 80, 120}, 100);

    ui->startButton = Place::Centre(
        Ui::Button(page, "Start", StartLabel, Theme::StartButton, Ui::Call(ui, &MainPageUI::OnStartClicked)),
        Theme::StartButton.size, {0, kStartLift});

    engine::HorizontalLayoutGroup* row = Ui::Row(page, "Buttons", Theme::SpaceL);
    // Four buttons and the three gaps between them; a button added to or taken from the row needs
    // both counts changed.
    const float rowWidth = 4 * Theme::PageIconButton.size.x + 3 * Theme::SpaceL;
    Place::Centre(row, {rowWidth, Theme::PageIconButton.size.y}, {0, -kRowDrop});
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
        ->Place({0.5f, 0}, Theme::RateButton.size, {0, kRateBottom}, {0.5f, 0});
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

// Expects Build to have run on the page. Positions are worked out for a page kWideHeight tall, and
// each lift is the wanted position minus the upright one, so a positive lift moves a part up.
void MainPage::FitWide(engine::GameObject* page) {
    auto* wide = page->AddComponent<WideColumns>();
    wide->height = kWideHeight;
    wide->gap = Theme::SpaceL - 2 * Theme::Margin;
    auto add = [&](const char* name, int column, float lift) {
        // A name not found on the page is skipped without a message, and that part gets no column.
        if (engine::GameObject* part = page->Find(name))
            wide->Add(engine::RectTransform::Of(part), column, lift);
    };
    add("Wallet", WideColumns::WholePage, 0);
    // The right column, from the title to the side buttons' captions, in the middle.
    const float rightBottom =
        kSideButtonsCentre + Theme::PageIconButton.size.y / 2 + Theme::SpaceS + kCaptionHeight;
    // Centres the block from the title's top to the captions' foot. If rightBottom were 800, the
    // block would be 600 tall with 240 free above and below, so the lift is 200 - 240 = -40:
    // everything moves down 40. One shared lift keeps the spacing inside the column unchanged.
    const float rightLift = kTitleTop - (kWideHeight - (rightBottom - kTitleTop)) / 2;
    for (const char* name : {"Title", "Level", "WinStreak", "DailyWord"}) add(name, 0, rightLift);
    // The left column, bottom up: rate, gap, the icon row with its captions, gap, start.
    const float rowHeight = Theme::PageIconButton.size.y + Theme::SpaceS + kCaptionHeight;
    const float leftHeight =
        Theme::RateButton.size.y + kWideRateGap + rowHeight + kWideStartGap + Theme::StartButton.size.y;
    // The rate button's bottom edge, measured up from the page's foot; the other two heights in
    // this column build on it.
    const float rateAt = (kWideHeight - leftHeight) / 2;
    // The centre of the icon faces, not of faces and captions together, since the row object is
    // only as tall as a face.
    const float rowCentre =
        rateAt + Theme::RateButton.size.y + kWideRateGap + rowHeight - Theme::PageIconButton.size.y / 2;
    const float startCentre = rateAt + leftHeight - Theme::StartButton.size.y / 2;
    // Rate hangs from the page's foot, so its upright position is kRateBottom. The row and the
    // start button are placed from the centre, at 540 - 300 = 240 and 540 + 40 = 580 from the foot
    // of a 1080 tall page. With a leftHeight of 800, rateAt is 140 and the rate button's lift is
    // 140 - 160 = -20.
    add("Rate", 1, rateAt - kRateBottom);
    add("Buttons", 1, rowCentre - (kWideHeight / 2 - kRowDrop));
    add("Start", 1, startCentre - (kWideHeight / 2 + kStartLift));
}

}  // namespace game
