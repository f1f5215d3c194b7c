/*
 * Takes the Button on its own object at start, replacing whatever the field held. With no earlier
 * page on the manager's stack, a click only makes the sound.
 */
#include "game/shell/BackButton.h"

#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"
#include "game/shell/PageManager.h"

namespace game {

void BackButton::Start() {
    backButton = GetGameObject()->GetComponent<engine::Button>();
    if (engine::Button* button = backButton.Get()) button->onClick.AddListener(this, &BackButton::OnBack);
}

void BackButton::OnBack() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Back();
}

}  // namespace game
