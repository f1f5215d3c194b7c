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
    if (RoundController* round = RoundController::Instance.Get())
        roundStarted = round->OnRoundStarted.Subscribe(this, &PopupController::HandleRoundStarted);
}

// A round started by other means (the main page, later) while the popup still shows.
void PopupController::HandleRoundStarted() {
    if (Popup* p = popup.Get(); p && p->IsOpen()) p->CloseNow();
}

std::string PopupController::Sentence(const char* opening, const std::u16string& answer) {
    return std::string(opening) + AnswerColorTag + WordText::ToUtf8(answer) + "</color>";
}

void PopupController::ShowWin(const std::u16string& answer) {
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
    const Popup* p = popup.Get();
    return p && p->IsOpen();
}

void PopupController::Show(const char* opening, const std::u16string& answer) {
    if (engine::Text* text = popupMessageText.Get()) text->SetText(Sentence(opening, answer));
    ShowPopupAnimated();
}

void PopupController::ShowPopupAnimated() {
    if (Popup* p = popup.Get()) p->Open();
    AnimateNextButton();
}

std::string PopupController::ShareText() const {
    GameManager* game = GameManager::Instance.Get();
    // The answer index has already moved on to the next round, so it reads as this round's number.
    int number = 1;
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
    engine::Tweens::Kill(rt);
    rt->SetLocalScale({NextButtonStartScale, NextButtonStartScale, 1});
    engine::Tweens::Scale(rt, engine::Vector3::One(), NextButtonGrowDuration).SetEase(engine::Ease::OutBack);
}

void PopupController::OnNextClicked() {
    // Taken once: a second tap would start a second round and skip an answer.
    Popup* p = popup.Get();
    if (!p || !p->IsOpen()) return;
    // Its close sound is the click.
    p->Close();
    // Counted in unscaled time, as the hide effect is, so both end together.
    engine::Tweens::DelayedCall(
        TweenEffects::HideDuration,
        [] {
            if (RoundShellHooks::ShowProgressPopupIfPending()) return;
            if (RoundController::Instance) RoundController::Instance->StartNewRound();
        },
        true);
}

}  // namespace game
