#include "game/scenes/DailyWordBuilder.h"

#include "engine/ui/RectTransform.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyRoundLook.h"
#include "game/daily/DailyStatsPopupUI.h"
#include "game/daily/DailyWordManager.h"
#include "game/scenes/GamePage.h"
#include "game/shell/DailyWordButtonUI.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Between the icon buttons' captions and the rate button.
constexpr Vector2 kButtonOffset{0, -560};
constexpr float kSide = 40;
constexpr float kCheckSize = 84;
constexpr float kHalf = 290;
constexpr float kLabelLift = 8;

void BuildButton(GameObject* mainPage, DailyResultPopupUI* result) {
    auto* ui = mainPage->AddComponent<DailyWordButtonUI>();
    engine::Button* button =
        Place::Centre(Ui::Button(mainPage, DailyWordBuilder::ButtonName, "", Theme::DailyWordButton,
                                 Ui::Call(ui, &DailyWordButtonUI::OnClicked)),
                      Theme::DailyWordButton.size, kButtonOffset);
    GameObject* face = button->GetGameObject();
    // Right to left: the caption (or, once played, the check mark and the countdown), then the number.
    engine::RtlText* caption = Ui::Label(face, "Caption", DailyWordButtonUI::Caption, Theme::ButtonLabel);
    engine::RectTransform::Of(caption->GetGameObject())
        ->Place({1, 0.5f}, {kHalf, Theme::DailyWordButton.size.y}, {-kSide, kLabelLift}, {1, 0.5f});
    engine::RtlText* number = Ui::Label(face, "Number", "", Theme::ButtonLabel);
    engine::RectTransform::Of(number->GetGameObject())
        ->Place({0, 0.5f}, {kHalf - kSide, Theme::DailyWordButton.size.y}, {kSide, kLabelLift}, {0, 0.5f});
    engine::Image* check = Ui::Icon(face, "Check", "icon_check");
    engine::RectTransform::Of(check->GetGameObject())
        ->Place({1, 0.5f}, {kCheckSize, kCheckSize}, {-kSide, kLabelLift / 2}, {1, 0.5f});
    CountdownLabel* timer = CountdownLabel::Build(face, "Timer", Theme::ButtonLabel);
    engine::RectTransform::Of(timer->GetGameObject())
        ->Place({1, 0.5f}, {kHalf - kCheckSize - Theme::SpaceS, Theme::DailyWordButton.size.y},
                {-(kSide + kCheckSize + Theme::SpaceS), kLabelLift}, {1, 0.5f});
    check->GetGameObject()->SetActive(false);
    timer->GetGameObject()->SetActive(false);

    ui->button = button;
    ui->captionText = caption;
    ui->numberText = number;
    ui->check = check->GetGameObject();
    ui->timer = timer;
    ui->resultPopup = result;
}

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
    GameObject* popups = root->Find("Popups");
    if (!popups) popups = Ui::Node(root, "Popups");
    DailyResultPopupUI* result = DailyResultPopupUI::Build(popups, ResultPopupName);
    DailyStatsPopupUI* stats = DailyStatsPopupUI::Build(popups, StatsPopupName);
    result->statsPopup = stats;

    GameObject* service = GameObject::Create("DailyWordManager", root);
    auto* manager = service->AddComponent<DailyWordManager>();
    manager->answerWordFile = GamePage::AnswerWordsAsset;
    manager->resultPopup = result;
    BuildRoundLook(service, gamePage);
    BuildButton(mainPage, result);
}

}  // namespace game
