/*
 * Opening and closing a popup both play the audio manager's Click, so the two cannot be told apart
 * by ear.
 */
#include "game/services/PopupUIAudio.h"

#include "game/services/AudioManager.h"

namespace game {

void PopupUIAudio::PlayOpen() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
}

void PopupUIAudio::PlayClose() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
}

}  // namespace game
