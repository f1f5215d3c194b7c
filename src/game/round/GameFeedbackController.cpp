/*
 * Answers an invalid word with a popup message and a sound, from Start until OnDestroy.
 */
#include "game/round/GameFeedbackController.h"

#include "game/round/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

void GameFeedbackController::Start() {
    // Tested only once: without a GameManager at this moment the object never subscribes.
    if (!GameManager::Instance) return;
    invalidWord =
        GameManager::Instance->OnInvalidWord.Subscribe(this, &GameFeedbackController::HandleInvalidWord);
}

void GameFeedbackController::OnDestroy() {
    invalidWord.Reset();
}

// Popup and sound are independent, so a missing popup still leaves the sound.
void GameFeedbackController::HandleInvalidWord() {
    if (HPopupPool::Instance)
        if (HPopup* popup = HPopupPool::Instance->Get()) popup->Setup(InvalidWordMessage);
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::WrongWord);
}

}  // namespace game
