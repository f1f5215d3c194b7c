/*
 * Plays the click sound, then steps the pages back; either step is skipped while its service is
 * absent.
 */
#include "game/shell/BackButton.h"

#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"
#include "game/shell/PageManager.h"

namespace game {

void BackButton::OnBack() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Back();
}

}  // namespace game
