#include "game/round/SkipPowerUp.h"

#include <string>

#include "engine/prefs/Preferences.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/PopupController.h"
#include "game/round/RoundController.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/WordLoader.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

void SkipPowerUp::Use() {
    GameManager* gm = GameManager::Instance.Get();
    // Off in a round that pays nothing (the word of the day): nothing is spent, nothing shown.
    if (!gm || gm->IsGameOver() || !gm->IsPaidRound()) return;
    // The spent skip, the advanced answer and the cleared session are one save.
    engine::Preferences::Batch batch;
    if (CurrencyManager::Instance && CurrencyManager::Instance->Spend(CurrencyType::Skip, 1)) {
        Activate();
        return;
    }
    HPopupPool::Refuse(ShortBalanceMessage);
}

void SkipPowerUp::Activate() {
    if (CurrencyAnimationManager::Instance)
        CurrencyAnimationManager::Instance->FlyToCenter(CurrencyType::Skip, nullptr);
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::PowerUp);
    RoundController* round = RoundController::Instance.Get();
    if (!round) return;
    // Taken as a copy before the answer advances, so the popup names the word that was skipped.
    const std::u16string answer = round->CurrentAnswer();
    // Activate can also be called directly, so it opens its own batch; through Use it nests in the
    // outer one.
    engine::Preferences::Batch batch;
    if (WordLoader* words = round->wordLoader.Get()) words->AdvanceToNextWord();
    SessionSaveManager::ClearSession();
    if (PopupController::Instance) PopupController::Instance->ShowSkip(answer);
}

}  // namespace game
