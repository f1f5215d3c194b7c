/*
 * Assembles the daily word's parts and connects them by assigning their public fields. The two
 * popups come first, because the result popup needs the statistics popup, and both the manager and
 * the main page's button need the result popup. The manager then gets an object of its own under
 * the root, which also carries the look of a daily round, and the button is added to the main page
 * last. The game page must already be built, since its power-ups and scores are looked up by path.
 */
#include "game/scenes/DailyWordBuilder.h"

#include "engine/ui/RectTransform.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyRoundLook.h"
#include "game/daily/DailyStatsPopupUI.h"
#include "game/daily/DailyWordManager.h"
#include "game/scenes/GamePage.h"
#include "game/shell/DailyWordButtonUI.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Beside the level card, across from the win-streak button: the page's two daily things at its top.
constexpr Vector2 kButtonOffset{400, -565};
// Taken about a common centre, the icon spans -18 to 70 (26 plus or minus 44) and the number -73
// to -23 (-48 plus or minus 25), so a change to one size or offset has to keep the two spans
// apart.
constexpr float kIcon = 88;
constexpr float kIconLift = 26;
constexpr float kNumberHeight = 50;
constexpr float kNumberDrop = -48;
constexpr float kCheckSize = 64;
constexpr float kCaptionHeight = 70;

void BuildButton(GameObject* mainPage, DailyResultPopupUI* result) {
    auto* ui = mainPage->AddComponent<DailyWordButtonUI>();
    const ButtonStyle& style = Theme::PageIconButton;
    // The face gets no text of its own, since the words hang below it as Caption. The click goes
    // to the view, which sits on the main page and not on the button.
    engine::Button* button = Ui::Button(mainPage, DailyWordBuilder::ButtonName, "", style,
                                        Ui::Call(ui, &DailyWordButtonUI::OnClicked));
    engine::RectTransform::Of(button->GetGameObject())
        ->Place({0.5f, 1}, style.size, kButtonOffset, {0.5f, 0.5f});
    GameObject* face = button->GetGameObject();
    engine::Image* icon = Ui::Icon(face, "Icon", "icon_calendar");
    icon->GetRectTransform()->SetSizeDelta({kIcon, kIcon});
    icon->GetRectTransform()->SetAnchoredPosition({0, kIconLift});
    engine::RtlText* number = Ui::Label(face, "Number", "", Theme::DailyWordNumber);
    engine::RectTransform::Of(number->GetGameObject())
        ->Place({0.5f, 0.5f}, {style.size.x - 2 * Theme::SpaceS, kNumberHeight}, {0, kNumberDrop});
    // At the face's top corner, as the shop's badge sits on its button.
    engine::Image* check = Ui::Icon(face, "Check", "icon_check");
    engine::RectTransform::Of(check->GetGameObject())->Place({1, 1}, {kCheckSize, kCheckSize}, {-12, -12});
    // Under the face, where the other main-page buttons have their captions: the name until
    // today is played, then the time to the next word.
    const Vector2 under{style.size.x + 80, kCaptionHeight};
    engine::RtlText* caption = Ui::Label(face, "Caption", DailyWordButtonUI::Caption, Theme::Caption);
    // Anchored to the face's bottom edge by its own top edge, so a taller caption grows downwards
    // and never into the face.
    engine::RectTransform::Of(caption->GetGameObject())
        ->Place({0.5f, 0}, under, {0, -Theme::SpaceS}, {0.5f, 1});
    CountdownLabel* timer = CountdownLabel::Build(face, "Timer", Theme::Caption);
    engine::RectTransform::Of(timer->GetGameObject())
        ->Place({0.5f, 0}, under, {0, -Theme::SpaceS}, {0.5f, 1});
    // Caption and timer fill the same rectangle, so only one of them may show at a time; the
    // caption is the one visible at the start.
    check->GetGameObject()->SetActive(false);
    timer->GetGameObject()->SetActive(false);

    ui->button = button;
    ui->captionText = caption;
    ui->numberText = number;
    ui->check = check->GetGameObject();
    ui->timer = timer;
    ui->resultPopup = result;
}

// Each power-up that is found fills the slot of its index; one that is missing leaves its slot as
// it was. The look's array must not be longer than the three names here, as its size bounds the
// loop. Without a Scores object the method stops early and sets neither scores nor dailyLabel.
void BuildRoundLook(GameObject* holder, GameObject* gamePage) {
    auto* look = holder->AddComponent<DailyRoundLook>();
    const char* powerUps[] = {"HintWord", "HintKeyboard", "Skip"};
    for (size_t i = 0; i < look->powerUps.size(); ++i)
        if (GameObject* obj = gamePage->Find(std::string("TopBar/PowerUps/") + powerUps[i]))
            look->powerUps[i] = obj->GetComponent<engine::Button>();
    GameObject* scores = gamePage->Find("TopBar/Scores");
    if (!scores) return;
    look->scores = scores;
    // In the scores' place, at their size.
    engine::RtlText* label = Ui::Label(scores->GetParent(), "DailyLabel", "", Theme::DailyRoundLabel);
    // The label is a sibling of the scores, so copying anchors, pivot, position and size gives it
    // the same rectangle. All of them are needed, because position and size are relative to the
    // anchors and the pivot.
    auto* from = engine::RectTransform::Of(scores);
    auto* to = engine::RectTransform::Of(label->GetGameObject());
    to->SetAnchors(from->GetAnchorMin(), from->GetAnchorMax());
    to->SetPivot(from->GetPivot());
    to->SetAnchoredPosition(from->GetAnchoredPosition());
    to->SetSizeDelta(from->GetSizeDelta());
    label->GetGameObject()->SetActive(false);
    look->dailyLabel = label;
}

}  // namespace

void DailyWordBuilder::Build(GameObject* root, GameObject* mainPage, GameObject* gamePage) {
    // An existing Popups node is reused, so these popups join the ones already under it.
    GameObject* popups = root->Find("Popups");
    if (!popups) popups = Ui::Node(root, "Popups");
    DailyResultPopupUI* result = DailyResultPopupUI::Build(popups, ResultPopupName);
    DailyStatsPopupUI* stats = DailyStatsPopupUI::Build(popups, StatsPopupName);
    result->statsPopup = stats;

    GameObject* service = GameObject::Create("DailyWordManager", root);
    auto* manager = service->AddComponent<DailyWordManager>();
    // The same answer list that GamePage gives to the round's WordLoader.
    manager->answerWordFile = GamePage::AnswerWordsAsset;
    manager->resultPopup = result;
    BuildRoundLook(service, gamePage);
    BuildButton(mainPage, result);
}

}  // namespace game
