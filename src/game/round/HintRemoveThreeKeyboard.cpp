/*
 * Marks letters that are not in the answer as absent on the keyboard, for the price of one
 * keyboard hint. Use first calls Activate as a preview, which only reports whether a letter is
 * left to mark, then spends the hint and calls it again to do the marking. CandidateLetters
 * supplies the list both times, read from the live key states.
 */
#include "game/round/HintRemoveThreeKeyboard.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/KeyboardController.h"
#include "game/round/KeyboardKey.h"
#include "game/round/RoundController.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

void HintRemoveThreeKeyboard::Use() {
    GameManager* gm = GameManager::Instance.Get();
    // Off in a round that pays nothing (the word of the day): nothing is spent, nothing shown.
    if (!gm || gm->IsGameOver() || !gm->IsPaidRound()) return;
    if (!Activate(true)) {
        HPopupPool::Refuse(NoCandidateMessage);
        return;
    }
    if (CurrencyManager::Instance && CurrencyManager::Instance->Spend(CurrencyType::HintKeyboard, 1))
        Activate(false);
    else
        HPopupPool::Refuse(ShortBalanceMessage);
}

std::vector<char16_t> HintRemoveThreeKeyboard::CandidateLetters() {
    std::vector<char16_t> candidates;
    const KeyboardController* keyboard = KeyboardController::Instance.Get();
    const RoundController* round = RoundController::Instance.Get();
    if (!keyboard || !round) return candidates;
    const std::u16string& answer = round->CurrentAnswer();
    for (const auto& entry : keyboard->Keys()) {
        const KeyboardKey* key = entry.second.Get();
        if (!key || key->CurrentState() != LetterState::Neutral) continue;
        // A letter of the answer is passed over, so no mark can mislead the player.
        if (answer.find(entry.first) != std::u16string::npos) continue;
        candidates.push_back(entry.first);
    }
    return candidates;
}

bool HintRemoveThreeKeyboard::Activate(bool previewOnly) {
    if (CurrencyAnimationManager::Instance)
        CurrencyAnimationManager::Instance->FlyToCenter(CurrencyType::HintKeyboard, nullptr);
    KeyboardController* keyboard = KeyboardController::Instance.Get();
    std::vector<char16_t> candidates = CandidateLetters();
    // A non-empty list also proves the keyboard exists, since CandidateLetters returns nothing
    // without one.
    if (candidates.empty() || previewOnly) return !candidates.empty();

    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::PowerUp);
    // With two candidates left, two are marked, not three.
    const size_t marks = std::min<size_t>(LettersMarked, candidates.size());
    for (size_t n = 0; n < marks; ++n) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        if (KeyboardKey* key = keyboard->GetKey(candidates[pick])) key->UpdateState(LetterState::Absent);
        // Taken out so the next draw cannot pick the same letter: five candidates become four,
        // then three.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

}  // namespace game
