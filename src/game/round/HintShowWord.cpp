/*
 * Reveals one letter of the answer in the current row for one word hint, and makes its own button
 * pulse when the player has been idle. Use previews with Activate, spends the hint, then calls
 * Activate again to pick a random column from CandidateColumns, register it with the round and
 * save it. Update and UpdateDueIn share the idle conditions: one starts and stops the pulse, the
 * other tells how long no update is needed.
 */
#include "game/round/HintShowWord.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/KeyboardController.h"
#include "game/round/RoundController.h"
#include "game/round/RoundShellHooks.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/Tile.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/services/TweenEffects.h"

namespace game {

namespace {
bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since nothing is found in it.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

void HintShowWord::Start() {
    if (RoundController::Instance)
        roundStarted =
            RoundController::Instance->OnRoundStarted.Subscribe(this, &HintShowWord::ClearUsedHints);
}

void HintShowWord::OnDestroy() {
    roundStarted.Reset();
}

// Runs at each round start: the remembered columns belong to the previous answer and would wrongly
// rule out columns of the new one.
void HintShowWord::ClearUsedHints() {
    usedHintIndexes.clear();
    if (KeyboardController::Instance) KeyboardController::Instance->ResetKeyboard();
}

void HintShowWord::StopIdleAnimation() {
    isIdleAnimPlaying = false;
    TweenEffects::StopAnimation(engine::RectTransform::Of(GetGameObject()));
}

void HintShowWord::Update() {
    GameManager* gm = GameManager::Instance.Get();
    KeyboardController* keyboard = KeyboardController::Instance.Get();
    const bool idle = gm && !gm->IsGameOver() && RoundShellHooks::IsGamePageCurrent() && keyboard &&
                      engine::Time::TimeSinceStart() - keyboard->LastInputTime() > idleTimeThreshold;
    if (idle) {
        // The flag lets the pulse start once per idle spell; without it each update would start it
        // again.
        if (!isIdleAnimPlaying) {
            isIdleAnimPlaying = true;
            TweenEffects::PlayHeartbeat(engine::RectTransform::Of(GetGameObject()), IdleLoops, IdleScale,
                                        IdleBeatDuration);
        }
    } else if (isIdleAnimPlaying) {
        StopIdleAnimation();
    }
}

void HintShowWord::Use() {
    GameManager* gm = GameManager::Instance.Get();
    // Off in a round that pays nothing (the word of the day): nothing is spent, nothing shown.
    if (!gm || gm->IsGameOver() || !gm->IsPaidRound()) return;
    if (!Activate(true)) {
        HPopupPool::Refuse(NoCandidateMessage);
        return;
    }
    // The spent hint and the stored column hint are one save.
    engine::Preferences::Batch batch;
    // A missing currency service is answered like a short balance, and no letter is shown.
    if (CurrencyManager::Instance && CurrencyManager::Instance->Spend(CurrencyType::HintWord, 1))
        Activate(false);
    else
        HPopupPool::Refuse(ShortBalanceMessage);
}

// Columns of the current row where a hint would tell something new. If column 0 is typed in,
// column 1 was Correct in the row above and column 2 already has a hint, the result is 3 and 4.
std::vector<int> HintShowWord::CandidateColumns() const {
    std::vector<int> candidates;
    const GameManager* gm = GameManager::Instance.Get();
    const RoundController* round = RoundController::Instance.Get();
    GridManager* grid = gm ? gm->gridManager.Get() : nullptr;
    if (!gm || !round || !grid) return candidates;
    const int r = gm->CurrentRow();
    for (int i = 0; i < kWordLength; ++i) {
        const Tile* tile = grid->GetTile(r, i);
        if (!tile) continue;
        if (tile->mainText && !IsBlank(tile->mainText->GetText())) continue;
        if (usedHintIndexes.count(i)) continue;
        // Only the row just above counts: a letter found earlier may have been lost since.
        const Tile* above = r > 0 ? grid->GetTile(r - 1, i) : nullptr;
        if (above && above->CurrentState == LetterState::Correct) continue;
        if (round->columnHasHint[static_cast<size_t>(i)]) continue;
        candidates.push_back(i);
    }
    return candidates;
}

bool HintShowWord::Activate(bool previewOnly) {
    if (CurrencyAnimationManager::Instance)
        CurrencyAnimationManager::Instance->FlyToCenter(CurrencyType::HintWord, nullptr);
    // Done in the preview as well: pressing the button counts as input, so the idle time starts
    // over even if the hint is then refused.
    StopIdleAnimation();
    if (KeyboardController::Instance) KeyboardController::Instance->MarkInput();

    const std::vector<int> candidates = CandidateColumns();
    if (candidates.empty() || previewOnly) return !candidates.empty();

    GameManager* gm = GameManager::Instance.Get();
    RoundController* round = RoundController::Instance.Get();
    GridManager* grid = gm ? gm->gridManager.Get() : nullptr;
    if (!gm || !round || !grid) return false;
    const int r = gm->CurrentRow();
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::PowerUp);
    const int i =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const std::u16string& answer = round->CurrentAnswer();
    if (static_cast<size_t>(i) >= answer.size()) return false;
    const char16_t letter = answer[static_cast<size_t>(i)];
    // SaveHintsOnly is handed no hint, so the column has to be registered with the round before it
    // runs.
    round->RegisterColumnHint(i, letter);
    if (Tile* tile = grid->GetTile(r, i)) tile->SetHint(letter);
    usedHintIndexes.insert(i);
    SessionSaveManager::SaveHintsOnly();
    return true;
}

// Seconds until Update could start the pulse: with a threshold of 10 and 4 seconds idle it gives
// 6, and past the threshold 0. A condition added to the idle test in Update belongs here too, or
// the update may come too late or for nothing.
float HintShowWord::UpdateDueIn() const {
    if (isIdleAnimPlaying) return NoFramesNeeded;  // a key press stops it, and wakes the loop
    GameManager* gm = GameManager::Instance.Get();
    KeyboardController* keyboard = KeyboardController::Instance.Get();
    if (!gm || gm->IsGameOver() || !RoundShellHooks::IsGamePageCurrent() || !keyboard) return NoFramesNeeded;
    const double idleFor = engine::Time::TimeSinceStart() - keyboard->LastInputTime();
    return std::max(0.f, static_cast<float>(idleTimeThreshold - idleFor));
}

}  // namespace game
