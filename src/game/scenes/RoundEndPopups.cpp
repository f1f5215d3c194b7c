#include "game/scenes/RoundEndPopups.h"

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
// Room for a sentence of up to three lines (it shrinks beyond).
constexpr float kMessageHeight = 240;
constexpr float kTitleHeight = 120;
// The price tag on the left part of its button, which the label leaves free.
constexpr engine::Vector2 kPriceOffset{30, 6};
constexpr float kVideoIcon = 72;

void BuildEnd(GameObject* page) {
    auto* popup = Popup::Build(page, "RoundEndPopup", {kPanelWidth, 0});
    // Answered by its button only; the back key stops at it. Its close sound is Next's click.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    GameObject* panel = popup->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL);
    engine::RtlText* message =
        column->Add(Ui::Label(panel, "Message", "", Theme::PanelHeading), {0, kMessageHeight});
    engine::Button* next = column->Add(
        Ui::Button(panel, "Next", RoundEndPopups::NextLabel, Theme::WideButton), Theme::WideButton.size);
    engine::Button* share =
        column->Add(Ui::Button(panel, "Share", RoundEndPopups::ShareLabel, Theme::SecondaryButton),
                    Theme::SecondaryButton.size);
    column->FitHeight();

    auto* controller = page->AddComponent<PopupController>();
    controller->popup = popup;
    controller->popupMessageText = message;
    controller->nextButton = next;
    controller->shareButton = share;
    next->onClick.AddListener(controller, &PopupController::OnNextClicked);
    share->onClick.AddListener(controller, &PopupController::OnShareClicked);
}

void BuildRetry(GameObject* page) {
    auto* popup = Popup::Build(page, "RetryPopup", {kPanelWidth, 0});
    // Answered by its buttons only, which have sounds of their own.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    popup->closesWithSound = false;
    GameObject* panel = popup->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL);
    column->Add(Ui::Label(panel, "Title", RoundEndPopups::RetryTitle, Theme::PanelHeading),
                {0, kTitleHeight});

    engine::Button* coins =
        column->Add(Ui::Button(panel, "RetryCoins", RoundEndPopups::RetryCoinsLabel, Theme::WidePriceButton),
                    Theme::WidePriceButton.size);
    PriceTag* price = PriceTag::Build(coins->GetGameObject(), "Price");
    engine::RectTransform::Of(price->GetGameObject())
        ->Place({0, 0.5f}, PriceTag::Size, kPriceOffset, {0, 0.5f});

    engine::Button* ad =
        column->Add(Ui::Button(panel, "RetryAd", RoundEndPopups::RetryAdLabel, Theme::WideVideoButton),
                    Theme::WideVideoButton.size);
    engine::Image* video = Ui::Icon(ad->GetGameObject(), "Icon", "icon_video");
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

void RoundEndPopups::Build(GameObject* page) {
    BuildRetry(page);
    BuildEnd(page);
}

}  // namespace game
