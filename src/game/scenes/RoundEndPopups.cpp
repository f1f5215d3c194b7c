/*
 * Builds the retry popup and the round-end popup on the game page and wires them up. Each builder
 * makes a popup, stacks its contents in a Column, then stores the parts in a component and
 * connects the buttons to that component's handlers. Those components, PopupController and
 * RetryPopupUI, sit on the page itself rather than inside the popups they drive. Nothing is shown
 * or decided here: texts that depend on the round start empty.
 */
#include "game/scenes/RoundEndPopups.h"

#include <string>
#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"
#include "game/round/PopupController.h"
#include "game/round/RetryPopupUI.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/PriceTag.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;

namespace {

constexpr float kPanelWidth = 900;
// Room for the sentence's two lines (it shrinks beyond).
constexpr float kMessageHeight = 170;
constexpr float kArtHeight = 220;
// Larger than the 220 tall art slot on purpose of the layout: centred there, the burst reaches 60
// units past it above and below without taking more room in the column.
constexpr float kRaysSize = 340;
constexpr float kBigStar = 128;
constexpr float kSmallStar = 96;
// Distance of the outer stars' centres from the middle one. The inner edge of a small star is at
// 132 - 48 = 84 and the big star's edge at 64, which leaves 20 units between them.
constexpr float kStarSpread = 132;
constexpr float kHeadingHeight = 96;
constexpr float kAnswerTile = 110;
constexpr float kAnswerGap = 12;
constexpr float kEarnedWidth = 260;
constexpr float kEarnedHeight = 100;
constexpr float kTitleHeight = 120;
// The price tag on the left part of its button, which the label leaves free.
constexpr engine::Vector2 kPriceOffset{30, 6};
constexpr float kVideoIcon = 72;

// The win's picture: a slow gold burst behind three stars, the middle one larger and higher.
void BuildWinArt(GameObject* art, PopupController* controller) {
    // A node of its own groups the burst and the stars, so the whole picture can be switched
    // through one endingArt entry.
    GameObject* win = Ui::Node(art, "Win");
    // Made before the stars so that it is drawn behind them.
    Place::Centre(Ui::Icon(win, "Rays", "light_rays", Theme::WinRays), {kRaysSize, kRaysSize});
    struct Star {
        const char* name;
        float size;
        engine::Vector2 at;
    };
    // Right to left, as they pop in.
    const Star stars[] = {{"Star1", kSmallStar, {kStarSpread, -18}},
                          {"Star2", kBigStar, {0, 14}},
                          {"Star3", kSmallStar, {-kStarSpread, -18}}};
    for (const Star& s : stars) {
        engine::Image* star = Place::Centre(Ui::Icon(win, s.name, "icon_star"), {s.size, s.size}, s.at);
        // The list keeps the order of the array above, so reordering the array changes the order
        // in which the stars are handled.
        controller->winStars.emplace_back(star->GetRectTransform());
    }
    controller->endingArt[static_cast<size_t>(PopupController::Ending::Win)] = win;
}

// The height of 0 is a placeholder: the contents decide it when FitHeight runs at the end. The
// order of the Add calls is the order of the items down the panel.
void BuildEnd(GameObject* page) {
    auto* popup = Popup::Build(page, "RoundEndPopup", {kPanelWidth, 0});
    // Answered by its button only; the back key stops at it. Its close sound is Next's click.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    GameObject* panel = popup->panel->GetGameObject();
    auto* controller = page->AddComponent<PopupController>();
    Column* column = Column::On(panel, Theme::SpaceM);

    // One slot shared by the pictures of all three endings, which lie centred on top of each
    // other. This builder leaves them all active; the controller reaches each by its Ending value,
    // used as the index into endingArt.
    GameObject* art = column->Add(Ui::Node(panel, "Art"), {0, kArtHeight});
    BuildWinArt(art, controller);
    controller->endingArt[static_cast<size_t>(PopupController::Ending::Lose)] =
        Place::Centre(Ui::Icon(art, "Lose", "art_lose"), {kArtHeight, kArtHeight})->GetGameObject();
    controller->endingArt[static_cast<size_t>(PopupController::Ending::Skip)] =
        Place::Centre(Ui::Icon(art, "Skip", "art_skip"), {kArtHeight, kArtHeight})->GetGameObject();

    controller->headingText =
        column->Add(Ui::Label(panel, "Heading", "", Theme::WinHeading), {0, kHeadingHeight});

    // The answer of a lost or skipped round, first letter at the right.
    engine::HorizontalLayoutGroup* answer = Ui::Row(panel, "Answer", kAnswerGap);
    // Tiles plus the gaps between them, one fewer than the tiles. Five letters, for example, would
    // need 5 * 110 + 4 * 12 = 598 units, well inside the 900 wide panel; a much longer answer
    // would need smaller tiles.
    constexpr float answerWidth =
        PopupController::AnswerLength * kAnswerTile + (PopupController::AnswerLength - 1) * kAnswerGap;
    column->Add(answer->GetGameObject(), {answerWidth, kAnswerTile});
    for (int i = 0; i < PopupController::AnswerLength; ++i) {
        // Node names count from 1 while the controller's arrays count from 0, so "Tile1" is
        // answerTiles[0].
        engine::Image* tile = Place::Size(
            Ui::Panel(answer->GetGameObject(), "Tile" + std::to_string(i + 1), Theme::LoseAnswerTile),
            {kAnswerTile, kAnswerTile});
        controller->answerTiles[static_cast<size_t>(i)] = tile;
        controller->answerLetters[static_cast<size_t>(i)] = Place::Fill(
            Ui::Label(tile->GetGameObject(), "Letter", "", Theme::LoseAnswerLetter), {0, 6, 0, 0});
    }
    controller->answerRow = answer->GetGameObject();

    engine::RtlText* message =
        column->Add(Ui::Label(panel, "Message", "", Theme::PanelHeading), {0, kMessageHeight});

    // What a win earned: its points and its coins, each beside its icon.
    engine::HorizontalLayoutGroup* earned = Ui::Row(panel, "Earned", Theme::SpaceXL);
    column->Add(earned->GetGameObject(), {2 * kEarnedWidth + Theme::SpaceXL, kEarnedHeight});
    // The controller keeps the counter's value text, not the counter, so it can set the amount
    // without touching the icon.
    controller->earnedPointsText =
        Place::Size(Ui::Counter(earned->GetGameObject(), "Points", "icon_star", Theme::EarnedAmount),
                    {kEarnedWidth, kEarnedHeight})
            ->value.Get();
    controller->earnedCoinsText =
        Place::Size(Ui::Counter(earned->GetGameObject(), "Coins", "icon_coin", Theme::EarnedAmount),
                    {kEarnedWidth, kEarnedHeight})
            ->value.Get();
    // The row is kept as well as its texts, so points and coins can be shown or hidden together.
    controller->earnedRow = earned->GetGameObject();

    engine::Button* next = column->Add(
        Ui::Button(panel, "Next", RoundEndPopups::NextLabel, Theme::WideButton), Theme::WideButton.size);
    engine::Button* share =
        column->Add(Ui::Button(panel, "Share", RoundEndPopups::ShareLabel, Theme::SecondaryButton),
                    Theme::SecondaryButton.size);
    // Has to follow the last Add, or the items added later would not be counted in the panel's
    // height.
    column->FitHeight();

    controller->popup = popup;
    controller->popupMessageText = message;
    controller->nextButton = next;
    controller->shareButton = share;
    // Gives the controller the column itself, since the height fitted above holds for the items as
    // they are now.
    controller->layout = column;
    next->onClick.AddListener(controller, &PopupController::OnNextClicked);
    share->onClick.AddListener(controller, &PopupController::OnShareClicked);
}

// Follows the same steps as BuildEnd, but its component is added last, once every part it refers
// to exists.
void BuildRetry(GameObject* page) {
    auto* popup = Popup::Build(page, "RetryPopup", {kPanelWidth, 0});
    // Answered by its buttons only, which have sounds of their own.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    // Without this the popup's own closing sound would play on top of the pressed button's.
    popup->closesWithSound = false;
    GameObject* panel = popup->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL);
    column->Add(Ui::Label(panel, "Title", RoundEndPopups::RetryTitle, Theme::PanelHeading),
                {0, kTitleHeight});

    engine::Button* coins =
        column->Add(Ui::Button(panel, "RetryCoins", RoundEndPopups::RetryCoinsLabel, Theme::WidePriceButton),
                    Theme::WidePriceButton.size);
    // The tag is a child of the coins button and moves with it. Anchor and pivot are both at the
    // middle of the left edge, so kPriceOffset puts the tag's left edge 30 units in and its middle
    // 6 units up.
    PriceTag* price = PriceTag::Build(coins->GetGameObject(), "Price");
    engine::RectTransform::Of(price->GetGameObject())
        ->Place({0, 0.5f}, PriceTag::Size, kPriceOffset, {0, 0.5f});

    engine::Button* ad =
        column->Add(Ui::Button(panel, "RetryAd", RoundEndPopups::RetryAdLabel, Theme::WideVideoButton),
                    Theme::WideVideoButton.size);
    engine::Image* video = Ui::Icon(ad->GetGameObject(), "Icon", "icon_video");
    // Anchored like the price tag: the icon covers 40 to 112 units from the button's left edge,
    // with the same lift of 6.
    video->GetRectTransform()->Place({0, 0.5f}, {kVideoIcon, kVideoIcon}, {40, 6}, {0, 0.5f});

    engine::Button* noThanks =
        column->Add(Ui::Button(panel, "NoThanks", RoundEndPopups::NoThanksLabel, Theme::DismissButton),
                    Theme::DismissButton.size);
    column->FitHeight();

    auto* retry = page->AddComponent<RetryPopupUI>();
    retry->popup = popup;
    retry->price = price;
    retry->retryCoinsButton = coins;
    retry->retryAdButton = ad;
    retry->noThanksButton = noThanks;
    coins->onClick.AddListener(retry, &RetryPopupUI::OnRetryCoinsClicked);
    ad->onClick.AddListener(retry, &RetryPopupUI::OnRetryAdClicked);
    noThanks->onClick.AddListener(retry, &RetryPopupUI::OnNoThanksClicked);
}

}  // namespace

// Meant to run once for a page: each call adds another pair of popups and another PopupController
// and RetryPopupUI.
void RoundEndPopups::Build(GameObject* page) {
    BuildRetry(page);
    BuildEnd(page);
}

}  // namespace game
