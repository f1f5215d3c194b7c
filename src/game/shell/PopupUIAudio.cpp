/*
 * Plays the same click for opening and closing a popup, and stays silent while there is no
 * AudioManager instance.
 */
#include "game/shell/PopupUIAudio.h"

#include "game/shell/AudioManager.h"

namespace game {

void PopupUIAudio::PlayOpen() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
}

void PopupUIAudio::PlayClose() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
}

}  // namespace game
