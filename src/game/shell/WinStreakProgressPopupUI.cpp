/*
 * Shows the challenge's progress with either a Continue or a Claim button, drawing everything from
 * WinStreakManager. RefreshUI sets the ring, the figure and the buttons, then ShowFace picks the
 * status line; face remembers which one is up, so a redraw does not restart its timer. While the
 * popup is enabled, manager changes redraw it, and Update has the manager check for periods that
 * ran out. Each button, once its work is done, closes the popup and then asks PageManager to leave
 * for the main page.
 */
#include "game/shell/WinStreakProgressPopupUI.h"

#include "engine/ui/RectTransform.h"
#include "game/rewards/WinStreakManager.h"
#include "game/services/PopupUIAudio.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/PageManager.h"
#include "game/ui/Column.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kWidth = 860;
constexpr float kInner = kWidth - 2 * Theme::SpaceXL;
constexpr float kRing = 260;

}  // namespace

WinStreakProgressPopupUI* WinStreakProgressPopupUI::Build(engine::GameObject* parent,
                                                          const std::string& name) {
    // The height of 1000 is provisional: the column's own height replaces it once the parts are
    // in.
    auto* ui = Popup::Build<WinStreakProgressPopupUI>(parent, name, {kWidth, 1000});
    ui->blursBackground = true;
    // Answered with one of its buttons, each of which leads somewhere; the back key stops here.
    ui->closesOnBack = false;
    ui->holdsBack = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel);
    column->Add(Ui::Label(panel, "Title", "چالش برد متوالی", Theme::PanelHeading),
                {kInner, Popup::TitleHeight});
    ProgressRing* ring = column->Add(ProgressRing::Build(panel, "Ring", kRing), {kRing, kRing});
    Ui::Icon(ring->GetGameObject(), "Icon", "icon_trophy");
    ui->progressFillImage = ring;
    ui->progressText = column->Add(Ui::Label(panel, "Progress", "", Theme::StatFigure), {kInner, 120});
    CountdownLabel* status = CountdownLabel::Build(panel, "Status", Theme::PanelBody);
    column->Add(status, {kInner, 130});
    ui->statusText = status;
    ui->continueButton = column->Add(Ui::Button(panel, "Continue", "ادامه", Theme::SecondaryButton,
                                                Ui::Call(ui, &WinStreakProgressPopupUI::OnContinueClicked)),
                                     Theme::SecondaryButton.size);
    engine::Button* claim = column->Add(Ui::Button(panel, "Claim", "دریافت جایزه", Theme::WideButton,
                                                   Ui::Call(ui, &WinStreakProgressPopupUI::OnClaimClicked)),
                                        Theme::WideButton.size);
    ui->claimRewardButton = claim;
    // One of the two buttons shows at a time; the panel is sized for the taller.
    ui->continueButton->GetGameObject()->SetActive(false);
    // Measured with Continue inactive, so that the two buttons, which take turns, are not both
    // counted. Afterwards Continue is the one left showing, as for a challenge with no reward
    // waiting.
    engine::RectTransform::Of(panel)->SetSizeDelta({kWidth, column->ContentHeight()});
    ui->continueButton->GetGameObject()->SetActive(true);
    claim->GetGameObject()->SetActive(false);
    return ui;
}

void WinStreakProgressPopupUI::OnEnable() {
    if (WinStreakManager* manager = WinStreakManager::Instance.Get())
        stateChanged = manager->OnStateChanged.Subscribe(this, &WinStreakProgressPopupUI::RefreshUI);
}

void WinStreakProgressPopupUI::OnDisable() {
    stateChanged.Reset();
    // Forgotten on disabling, so the next draw starts its timer afresh instead of taking the old
    // face as still shown.
    face = Face::None;
}

void WinStreakProgressPopupUI::Update() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!manager) return;
    // A period that ran out while open changes the face (through OnStateChanged).
    manager->RefreshCooldownIfExpired();
    manager->RefreshChallengeExpiry();
}

void WinStreakProgressPopupUI::Show(bool playSound) {
    if (!WinStreakManager::Instance) return;
    // Opened again while it shrinks away: the new challenge state is drawn from scratch.
    face = Face::None;
    RefreshUI();
    // The flag holds for this one Open and falls back to silent. Hide does the opposite and falls
    // back to true, so a close not made through it finds the sound on.
    opensWithSound = playSound;
    Open();
    opensWithSound = false;
}

void WinStreakProgressPopupUI::Hide(bool playSound) {
    closesWithSound = playSound;
    Close();
    closesWithSound = true;
}

// Example: 3 wins of 5 with no reward waiting gives "3/5", Continue, and a status line chosen by
// State(). With a reward waiting, Claim replaces Continue and the line is the completed text,
// whatever State() says.
void WinStreakProgressPopupUI::RefreshUI() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!manager) return;
    const int p = manager->DisplayProgress();
    const int t = manager->TargetWins();
    UpdateProgressBar(p, t);
    RtlTextHelper::SetLtrTimer(progressText.Get(), std::to_string(p) + "/" + std::to_string(t));
    const bool pending = manager->HasPendingReward();
    if (engine::Button* claim = claimRewardButton.Get()) claim->GetGameObject()->SetActive(pending);
    if (engine::Button* next = continueButton.Get()) next->GetGameObject()->SetActive(!pending);
    if (pending)
        ShowFace(Face::Completed);
    else
        RefreshTimerTexts();
}

void WinStreakProgressPopupUI::UpdateProgressBar(int progress, int target) {
    if (ProgressRing* ring = progressFillImage.Get()) ring->SetProgress(progress, target);
}

void WinStreakProgressPopupUI::RefreshTimerTexts() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    // RefreshUI has already ruled out a waiting reward, but this method is public: called by
    // itself it must not put a timer over the completed text.
    if (!manager || !statusText || manager->HasPendingReward()) return;
    // Both checks first: one may move the state on (and redraw through OnStateChanged).
    manager->RefreshCooldownIfExpired();
    manager->RefreshChallengeExpiry();
    switch (manager->State()) {
        case WinStreakState::Cooldown:
            ShowFace(Face::Cooldown);
            break;
        case WinStreakState::Active:
            ShowFace(Face::Running);
            break;
        case WinStreakState::Idle:
            ShowFace(Face::None);
            break;
    }
}

void WinStreakProgressPopupUI::ShowFace(Face to) {
    CountdownLabel* status = statusText.Get();
    // The timer keeps itself current; only a new face restarts it.
    if (!status || to == face) return;
    // Recorded only once there is a label, so a face asked for without one is tried again at the
    // next call.
    face = to;
    switch (to) {
        case Face::Running:
            // Set before Track, so the text the timer writes carries this face's prefix and not
            // the last one's.
            status->prefix = RunningPrefix;
            status->Track(
                [] {
                    WinStreakManager* m = WinStreakManager::Instance.Get();
                    return m ? m->GetChallengeRemaining() : engine::TimeSpan{};
                },
                &WinStreakManager::FormatTimeSpan);
            break;
        case Face::Cooldown:
            status->prefix = CooldownPrefix;
            status->Track(
                [] {
                    WinStreakManager* m = WinStreakManager::Instance.Get();
                    return m ? m->GetCooldownRemaining() : engine::TimeSpan{};
                },
                &WinStreakManager::FormatTimeSpan);
            break;
        case Face::Completed:
            // The timer is stopped before the text is set, as a running one would write over it.
            status->Stop();
            if (engine::Text* label = status->label.Get()) label->SetText(CompletedText);
            break;
        case Face::None:
            status->Stop();
            break;
    }
}

// IsOpen turns away a second tap while the popup shrinks, which would otherwise dismiss and change
// the page twice. The close sound is played here, hence the silent Hide.
void WinStreakProgressPopupUI::OnContinueClicked() {
    if (!IsOpen()) return;
    PopupUIAudio::PlayClose();
    if (WinStreakManager* manager = WinStreakManager::Instance.Get()) manager->DismissProgressPopup();
    Hide(false);
    ReturnToMainPage();
}

void WinStreakProgressPopupUI::OnClaimClicked() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!IsOpen() || !manager || !manager->HasPendingReward()) return;
    PopupUIAudio::PlayOpen();
    // The outcome is read back from HasPendingReward below: still true means nothing was given.
    manager->ClaimReward();
    // Not granted (no chest to give yet): the reward stays waiting and so does the popup.
    if (manager->HasPendingReward()) return;
    Hide(false);
    ReturnToMainPage();
}

// From the game page the step is Back, from any other page a direct Show of the main page. Without
// a PageManager the popup just closes.
void WinStreakProgressPopupUI::ReturnToMainPage() {
    PageManager* pages = PageManager::Instance.Get();
    if (!pages) return;
    if (pages->GetCurrentPage() == PageType::Game)
        pages->Back();
    else
        pages->Show(PageType::Main, true);
}

}  // namespace game
