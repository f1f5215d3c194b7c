/*
 * Shows the end-of-round popup with the answer, and leads from it to the next round. ShowWin,
 * ShowLose and ShowSkip set roundWon and go through Show, which sets the text, opens the root,
 * wires the buttons and animates the next button. The open and close helpers use a Popup component
 * when the root has one, and plain effects or activation otherwise. Next closes the popup and,
 * after the hide time, starts a round unless a progress popup takes its place; share copies a
 * result text to the clipboard.
 */
#include "game/round/PopupController.h"

#include "engine/platform/Platform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/RoundController.h"
#include "game/round/RoundShellHooks.h"
#include "game/round/ShareResult.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopupPool.h"
#include "game/services/TweenEffects.h"
#include "game/ui/HighContrast.h"

namespace game {

void PopupController::Awake() {
    ClaimInstance();
}

void PopupController::Start() {
    // A popup already opened before Start ran is left showing; otherwise the root is hidden until
    // it is needed.
    if (engine::GameObject* root = popupRoot.Get())
        if (!IsShowing()) root->SetActive(false);
    if (RoundController* round = RoundController::Instance.Get()) {
        round->OnRoundStarted.Add(this, &PopupController::HandleRoundStarted);
        // Keeps the very object subscribed to, so OnDestroy unsubscribes from it even if Instance
        // has since changed.
        subscribedRound = round;
    }
}

void PopupController::OnDestroy() {
    if (RoundController* round = subscribedRound.Get())
        round->OnRoundStarted.Remove(this, &PopupController::HandleRoundStarted);
}

// A round started by other means (the main page, later) while the popup still shows.
void PopupController::HandleRoundStarted() {
    // Closed at once, without the hide effect, so it does not linger over the new round.
    if (IsShowing()) CloseRootNow();
}

std::string PopupController::Sentence(const char* opening, const std::u16string& answer) {
    // AnswerColorTag has to open the colour markup that this closing tag ends.
    return std::string(opening) + AnswerColorTag + WordText::ToUtf8(answer) + "</color>";
}

void PopupController::ShowWin(const std::u16string& answer) {
    // Kept for ShareText, which runs later when share is pressed; a skipped round counts as not
    // won.
    roundWon = true;
    Show(WinText, answer);
}

void PopupController::ShowLose(const std::u16string& answer) {
    roundWon = false;
    Show(LoseText, answer);
}

void PopupController::ShowSkip(const std::u16string& answer) {
    roundWon = false;
    Show(SkipText, answer);
}

bool PopupController::IsShowing() const {
    // With a Popup component, its own open state decides; the root's active flag is read just when
    // there is none.
    if (const Popup* p = RootPopup()) return p->IsOpen();
    const engine::GameObject* root = popupRoot.Get();
    return root && root->IsActiveSelf();
}

Popup* PopupController::RootPopup() const {
    engine::GameObject* root = popupRoot.Get();
    return root ? root->GetComponent<Popup>() : nullptr;
}

// The shared effects either way; a Popup adds its backdrop and registry entry.
void PopupController::OpenRoot() {
    if (Popup* p = RootPopup())
        p->Open();
    else
        TweenEffects::ShowPopup(popupRect.Get(), popupRoot.Get(), TweenEffects::ShowDuration);
}

void PopupController::CloseRoot() {
    if (Popup* p = RootPopup())
        p->Close();
    else
        TweenEffects::HidePopup(popupRect.Get(), popupRoot.Get(), TweenEffects::HideDuration);
}

void PopupController::CloseRootNow() {
    if (Popup* p = RootPopup())
        p->CloseNow();
    else if (engine::GameObject* root = popupRoot.Get())
        root->SetActive(false);
}

void PopupController::Show(const char* opening, const std::u16string& answer) {
    if (engine::Text* text = popupMessageText.Get()) text->SetText(Sentence(opening, answer));
    ShowPopupAnimated();
}

void PopupController::ShowPopupAnimated() {
    OpenRoot();
    SetupNextButton();
    AnimateNextButton();
}

void PopupController::SetupNextButton() {
    engine::Button* button = nextButton.Get();
    if (!button) return;
    // Setup runs at each showing. Without the removal, listeners would pile up and one click would
    // run OnNextClicked several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &PopupController::OnNextClicked);
    if (engine::Button* share = shareButton.Get()) {
        share->onClick.RemoveAllListeners();
        share->onClick.AddListener(this, &PopupController::OnShareClicked);
    }
}

std::string PopupController::ShareText() const {
    GameManager* game = GameManager::Instance.Get();
    // The answer index has already moved on to the next round, so it reads as this round's number.
    int number = 1;
    // With a pool of 500 words, index 7 gives number 7, and index 0 gives 500, the last word of
    // the pool.
    if (RoundController* round = RoundController::Instance.Get())
        if (WordLoader* words = round->wordLoader.Get())
            number =
                words->answerIndex > 0 ? words->answerIndex : static_cast<int>(words->answerWordPool.size());
    return ShareResult::Text(ShareResult::RowsOf(game ? game->gridManager.Get() : nullptr), number, roundWon,
                             HighContrast::IsOn());
}

void PopupController::OnShareClicked() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    engine::Platform::SetClipboardText(ShareText());
    if (HPopupPool* pool = HPopupPool::Instance.Get()) pool->Get()->Setup(SharedMessage);
}

void PopupController::AnimateNextButton() {
    engine::Button* button = nextButton.Get();
    if (!button) return;
    auto* rt = engine::RectTransform::Of(button->GetGameObject());
    // An earlier grow still running would otherwise work against the new start scale.
    engine::Tweens::Kill(rt);
    rt->SetLocalScale({NextButtonStartScale, NextButtonStartScale, 1});
    engine::Tweens::Scale(rt, engine::Vector3::One(), NextButtonGrowDuration).SetEase(engine::Ease::OutBack);
}

void PopupController::OnNextClicked() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    CloseRoot();
    // Counted in unscaled time, as the hide effect is, so both end together.
    engine::Tweens::DelayedCall(
        TweenEffects::HideDuration,
        [] {
            // The lambda captures nothing and looks the round up when it fires, so it does not
            // depend on this controller still existing. A pending progress popup ends the step
            // here, with no new round started.
            if (RoundShellHooks::ShowProgressPopupIfPending()) return;
            if (RoundController::Instance) RoundController::Instance->StartNewRound();
        },
        true);
}

}  // namespace game
