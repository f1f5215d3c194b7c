#include "game/scenes/RoundAutoStart.h"

#include <string>

#include "engine/core/Log.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/WordText.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

void RoundAutoStart::Start() {
    if (GameManager::Instance) {
        GameManager::Instance->OnGameWon.Add(this, &RoundAutoStart::HandleWon);
        GameManager::Instance->OnOutOfGuesses.Add(this, &RoundAutoStart::HandleOutOfGuesses);
        subscribed = true;
    }
    StartCoroutine(FirstRound());
}

// One frame late, as a button press would be: the board and the keys have set themselves up
// before their first frame by then, and nothing resets the restored round afterwards.
engine::Routine RoundAutoStart::FirstRound() {
    co_await engine::NextFrame();
    if (RoundController::Instance)
        RoundController::Instance->StartNewRound();
    else
        engine::Log::Error("No RoundController in the main scene: no round can start");
}

void RoundAutoStart::OnDestroy() {
    if (!subscribed || !GameManager::Instance) return;
    GameManager::Instance->OnGameWon.Remove(this, &RoundAutoStart::HandleWon);
    GameManager::Instance->OnOutOfGuesses.Remove(this, &RoundAutoStart::HandleOutOfGuesses);
}

void RoundAutoStart::HandleWon() {
    Tell(WinMessage);
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Win);
    StartCoroutine(NextRound(false));
}

// The saved guesses stay until the delay ends, so a relaunch before then finds the lost round.
void RoundAutoStart::HandleOutOfGuesses() {
    Tell(LoseMessage);
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Lose);
    StartCoroutine(NextRound(true));
}

void RoundAutoStart::Tell(const char* opening) {
    if (!HPopupPool::Instance || !RoundController::Instance) return;
    if (HPopup* popup = HPopupPool::Instance->Get())
        popup->Setup(opening + WordText::ToUtf8(RoundController::Instance->CurrentAnswer()));
}

engine::Routine RoundAutoStart::NextRound(bool confirmLoss) {
    co_await engine::WaitForSeconds(NextRoundDelay);
    if (!GameManager::Instance || !RoundController::Instance) co_return;
    if (confirmLoss) GameManager::Instance->ConfirmLoss();
    RoundController::Instance->StartNewRound();
}

}  // namespace game
