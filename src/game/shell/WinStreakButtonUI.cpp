/*
 * Builds the main page's win-streak button and redraws it from WinStreakManager, which holds the
 * challenge state. Redraws come from the managers' change events, from the countdown finishing and
 * from the poll in Update. The drawing steps have the manager check for expired periods before
 * they read its state, so a period that is over is not drawn as still running. A press reads the
 * same state in a fixed order and ends in a message, one of the two popups, or nothing.
 */
#include "game/shell/WinStreakButtonUI.h"

#include "engine/ui/RectTransform.h"
#include "game/economy/WinLevelManager.h"
#include "game/rewards/WinStreakManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopupPool.h"
#include "game/shell/WinStreakProgressPopupUI.h"
#include "game/shell/WinStreakRegisterPopupUI.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kRing = 150;
constexpr float kIcon = 100;
constexpr float kIconLift = 6;
constexpr float kCaptionHeight = 70;

// Drops the text without a sign when there is no pool or the pool has no popup to give.
void ShowMessage(const std::string& text) {
    if (HPopupPool* pool = HPopupPool::Instance.Get())
        if (HPopup* popup = pool->Get()) popup->Setup(text);
}

}  // namespace

WinStreakButtonUI* WinStreakButtonUI::Build(engine::GameObject* parent, const std::string& name,
                                            WinStreakRegisterPopupUI* registerPopup,
                                            WinStreakProgressPopupUI* progressPopup) {
    const ButtonStyle& style = Theme::PageIconButton;
    engine::Button* button = Place::Size(Ui::Button(parent, name, "", style), style.size);
    engine::GameObject* obj = button->GetGameObject();
    auto* ui = obj->AddComponent<WinStreakButtonUI>();
    button->onClick.AddPersistent(Ui::Call(ui, &WinStreakButtonUI::OnClicked));
    ui->registerPopup = registerPopup;
    ui->progressPopup = progressPopup;
    ui->button = button;
    ui->buttonImage = obj->GetComponent<engine::Image>();
    ProgressRing* ring = ProgressRing::Build(obj, "Ring", kRing);
    engine::RectTransform::Of(ring->GetGameObject())->SetAnchoredPosition({0, kIconLift});
    ui->progressFillImage = ring;
    engine::Image* icon = Ui::Icon(obj, "Icon", "icon_trophy");
    auto* iconRect = icon->GetRectTransform();
    iconRect->SetSizeDelta({kIcon, kIcon});
    iconRect->SetAnchoredPosition({0, kIconLift});
    ui->icon = icon;
    // Under the face, where the other main-page buttons have their captions.
    const engine::Vector2 under{style.size.x + 80, kCaptionHeight};
    // Timer and caption take the same rectangle below the button. They would overlap if both were
    // active, so ShowTimer switches them as a pair.
    CountdownLabel* timer = CountdownLabel::Build(obj, "Timer", Theme::Caption);
    engine::RectTransform::Of(timer->GetGameObject())
        ->Place({0.5f, 0}, under, {0, -Theme::SpaceS}, {0.5f, 1});
    // A deadline reached on screen is noticed in that frame: the button turns grey at once.
    timer->onFinished = Ui::Call(ui, &WinStreakButtonUI::RefreshUI);
    ui->timerText = timer;
    engine::RtlText* caption = Ui::Label(obj, "Caption", CaptionText, Theme::Caption);
    engine::RectTransform::Of(caption->GetGameObject())
        ->Place({0.5f, 0}, under, {0, -Theme::SpaceS}, {0.5f, 1});
    ui->caption = caption;
    return ui;
}

void WinStreakButtonUI::OnEnable() {
    // A service made after this button announces itself; the handles replace older ones.
    levelClaimed = WinLevelManager::OnInstanceClaimed.Subscribe(this, &WinStreakButtonUI::Subscribe);
    streakClaimed = WinStreakManager::OnInstanceClaimed.Subscribe(this, &WinStreakButtonUI::Subscribe);
    Subscribe();
}

// Runs on enabling and again whenever either manager announces itself. A missing manager is
// skipped and the redraw still happens: without a WinStreakManager the button is drawn grey, with
// no ring and with the caption in place of the timer.
void WinStreakButtonUI::Subscribe() {
    if (WinLevelManager* level = WinLevelManager::Instance.Get())
        levelChanged = level->OnLevelChanged.Subscribe(this, &WinStreakButtonUI::RefreshUI);
    if (WinStreakManager* manager = WinStreakManager::Instance.Get())
        stateChanged = manager->OnStateChanged.Subscribe(this, &WinStreakButtonUI::RefreshUI);
    RefreshUI();
}

void WinStreakButtonUI::OnDisable() {
    levelClaimed.Reset();
    streakClaimed.Reset();
    levelChanged.Reset();
    stateChanged.Reset();
}

void WinStreakButtonUI::RefreshUI() {
    RefreshLook();
    RefreshRing();
    RefreshTimer();
}

void WinStreakButtonUI::Update() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!manager) return;
    // A period found over redraws the whole button through OnStateChanged.
    manager->RefreshCooldownIfExpired();
    manager->RefreshChallengeExpiry();
    RefreshRing();
}

// Idle counts as available: once the feature is unlocked, only a cooldown greys the button. The
// cooldown check comes before State() is read, so one that has just run out is not drawn as still
// cooling.
void WinStreakButtonUI::RefreshLook() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    bool available = false;
    if (manager) {
        manager->RefreshCooldownIfExpired();
        available = manager->IsFeatureUnlocked() && manager->State() != WinStreakState::Cooldown;
    }
    const PanelStyle& face =
        available ? Theme::PageIconButton.face : Theme::Disabled(Theme::PageIconButton).face;
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(face.sprite);
    if (engine::Image* picture = icon.Get())
        picture->SetMaterial(available ? engine::Image::Material::Normal : engine::Image::Material::Grey);
}

void WinStreakButtonUI::RefreshRing() {
    ProgressRing* ring = progressFillImage.Get();
    if (!ring) return;
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    bool shown = false;
    if (manager) {
        manager->RefreshChallengeExpiry();
        manager->RefreshCooldownIfExpired();
        // A cooldown keeps the ring of the wins reached, but an empty one is hidden: with 3 wins
        // of 5 it stays, with 0 it goes. Idle without a waiting reward shows none.
        shown = manager->HasPendingReward() || manager->State() == WinStreakState::Active ||
                (manager->State() == WinStreakState::Cooldown && manager->DisplayProgress() > 0);
    }
    ring->GetGameObject()->SetActive(shown);
    // shown is true only when a manager was found, which is why the pointer is used here without a
    // check.
    if (shown)
        ring->SetProgress(manager->DisplayProgress(), manager->TargetWins());
    else
        ring->SetProgress(0.f);
}

// No manager, a locked feature and the idle state all end as Hidden, which brings the caption
// back.
void WinStreakButtonUI::RefreshTimer() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    TimerMode mode = TimerMode::Hidden;
    if (manager && manager->IsFeatureUnlocked()) {
        manager->RefreshCooldownIfExpired();
        manager->RefreshChallengeExpiry();
        if (manager->State() == WinStreakState::Cooldown)
            mode = TimerMode::Cooldown;
        else if (manager->State() == WinStreakState::Active)
            mode = TimerMode::Running;
    }
    ShowTimer(mode);
}

void WinStreakButtonUI::ShowTimer(TimerMode mode) {
    CountdownLabel* timer = timerText.Get();
    if (engine::RtlText* label = caption.Get()) label->GetGameObject()->SetActive(mode == TimerMode::Hidden);
    // Leaves before timerMode is recorded, so a mode asked for while there is no label is not
    // taken as started, and the first call with a label starts it.
    if (!timer) return;
    timer->GetGameObject()->SetActive(mode != TimerMode::Hidden);
    // The label keeps itself current; only a new mode restarts it.
    if (mode == timerMode) return;
    timerMode = mode;
    switch (mode) {
        case TimerMode::Hidden:
            timer->Stop();
            break;
        case TimerMode::Running:
            timer->doneText = "00:00:00";
            timer->Track(
                [] {
                    // Looked up at each reading instead of captured, so the label holds no pointer
                    // to a manager that may be gone; without one the time left reads as zero.
                    WinStreakManager* m = WinStreakManager::Instance.Get();
                    return m ? m->GetChallengeRemaining() : engine::TimeSpan{};
                },
                &WinStreakManager::FormatTimeSpan);
            break;
        case TimerMode::Cooldown:
            timer->doneText = "00:00";
            timer->Track(
                [] {
                    WinStreakManager* m = WinStreakManager::Instance.Get();
                    return m ? m->GetCooldownRemaining() : engine::TimeSpan{};
                },
                &WinStreakManager::FormatTimeSpan);
            break;
    }
}

// After the deadline checks, the first case that fits wins: locked, cooling down, free to
// register, then a waiting reward or a running challenge. If none fits, the press does nothing
// beyond its click sound. Without the deadline checks, a press just after a cooldown's end could
// still be answered with the cooldown message.
void WinStreakButtonUI::OnClicked() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!manager) return;
    manager->RefreshCooldownIfExpired();
    manager->RefreshChallengeExpiry();
    if (manager->IsLocked()) {
        ShowMessage(manager->GetLockedMessage());
        return;
    }
    if (manager->State() == WinStreakState::Cooldown) {
        ShowMessage(manager->GetCooldownBlockedMessage());
        return;
    }
    if (manager->CanRegister()) {
        // Opened silently, as the click has already sounded.
        if (WinStreakRegisterPopupUI* popup = registerPopup.Get()) popup->Show(false);
        return;
    }
    if (manager->HasPendingReward() || manager->State() == WinStreakState::Active)
        if (WinStreakProgressPopupUI* popup = progressPopup.Get()) popup->Show(false);
}

}  // namespace game
