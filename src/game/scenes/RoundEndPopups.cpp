#include "game/scenes/RoundEndPopups.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/round/PopupController.h"
#include "game/round/RetryPopupUI.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kShareRoom = 160;
constexpr Vector2 kEndPanel{900, 640 + kShareRoom};
constexpr Vector2 kRetryPanel{900, 900};
constexpr Vector2 kWideButton{640, 140};
constexpr Vector2 kPriceTag{190, 84};
constexpr float kPriceIcon = 56;

constexpr TextStyle kSentence{
    Theme::FontHeading, Theme::TextOnPanel, true, engine::TextAnchor::MiddleCenter, true, Theme::FontSmall};
constexpr TextStyle kPrice{Theme::FontBody, engine::Color::White(), true, engine::TextAnchor::MiddleRight};
constexpr ButtonStyle kNext{
    {"button_green", engine::Color::White(), true, true}, Theme::ButtonLabel, kWideButton};
// The label leaves the button's left part to the price tag.
constexpr ButtonStyle kRetryCoins{
    {"button_green", engine::Color::White(), true, true}, Theme::ButtonLabel, kWideButton, {230, 0, 40, 0}};
constexpr ButtonStyle kRetryAd{
    {"button_blue", engine::Color::White(), true, true}, Theme::ButtonLabel, kWideButton, {130, 0, 40, 0}};
constexpr ButtonStyle kShare{
    {"button_blue", engine::Color::White(), true, true}, Theme::ButtonLabel, {480, 120}};
constexpr ButtonStyle kNoThanks{
    {"button_gray", engine::Color::White(), true, true}, Theme::ButtonLabel, {480, 120}};

// Its top edge `fromTop` below the panel's.
template <class C>
C* AtTop(C* c, Vector2 size, float fromTop) {
    return Place::Top(c, size, fromTop);
}

void BuildEnd(GameObject* page) {
    auto* popup = Popup::Build(page, "RoundEndPopup", kEndPanel);
    // Grown downwards for the share button: the sentence and the next button stay where they were.
    Place::Centre(popup->panel.Get(), kEndPanel, {0, -kShareRoom / 2});
    // Answered by its button only; the back key stops at it. Its close sound is Next's click.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    GameObject* panel = popup->panel->GetGameObject();
    engine::RtlText* message =
        AtTop(Ui::Label(panel, "Message", "", kSentence), {kEndPanel.x - 2 * Theme::SpaceXL, 330}, 70);
    engine::Button* next =
        AtTop(Ui::Button(panel, "Next", RoundEndPopups::NextLabel, kNext), kWideButton, 440);
    engine::Button* share =
        AtTop(Ui::Button(panel, "Share", RoundEndPopups::ShareLabel, kShare), {480, 120}, 610);

    auto* controller = page->AddComponent<PopupController>();
    controller->popup = popup;
    controller->popupMessageText = message;
    controller->nextButton = next;
    controller->shareButton = share;
    next->onClick.AddListener(controller, &PopupController::OnNextClicked);
    share->onClick.AddListener(controller, &PopupController::OnShareClicked);
}

void BuildRetry(GameObject* page) {
    auto* popup = Popup::Build(page, "RetryPopup", kRetryPanel);
    // Answered by its buttons only, which have sounds of their own.
    popup->closesOnBack = false;
    popup->holdsBack = true;
    popup->closesWithSound = false;
    GameObject* panel = popup->panel->GetGameObject();
    AtTop(Ui::Label(panel, "Title", RoundEndPopups::RetryTitle, Theme::PanelHeading),
          {kRetryPanel.x - 160, 120}, 80);

    engine::Button* coins = AtTop(
        Ui::Button(panel, "RetryCoins", RoundEndPopups::RetryCoinsLabel, kRetryCoins), kWideButton, 250);
    // The price sits on a dark tag so that both its colours (enough coins or not) read.
    engine::Image* tag = Ui::Panel(coins->GetGameObject(), "Price", {"white", Theme::Navy800, true, false});
    engine::RectTransform::Of(tag->GetGameObject())->Place({0, 0.5f}, kPriceTag, {30, 6}, {0, 0.5f});
    engine::Image* coin = Ui::Icon(tag->GetGameObject(), "Icon", "icon_coin");
    coin->GetRectTransform()->Place({1, 0.5f}, {kPriceIcon, kPriceIcon}, {-14, 0}, {1, 0.5f});
    engine::RtlText* price =
        Place::Fill(Ui::Label(tag->GetGameObject(), "Value", "0", kPrice), {10, 0, kPriceIcon + 24, 0});
    price->SetPreserveNumbers(true);

    engine::Button* ad =
        AtTop(Ui::Button(panel, "RetryAd", RoundEndPopups::RetryAdLabel, kRetryAd), kWideButton, 430);
    engine::Image* video = Ui::Icon(ad->GetGameObject(), "Icon", "icon_video");
    video->GetRectTransform()->Place({0, 0.5f}, {72, 72}, {40, 6}, {0, 0.5f});

    engine::Button* noThanks =
        AtTop(Ui::Button(panel, "NoThanks", RoundEndPopups::NoThanksLabel, kNoThanks), {480, 120}, 640);

    auto* retry = page->AddComponent<RetryPopupUI>();
    retry->popup = popup;
    retry->coinText = price;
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
