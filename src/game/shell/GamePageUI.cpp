/*
 * Turns presses of the game page's two buttons into a click sound and a forward page slide; with
 * either manager gone, its half is skipped.
 */
#include "game/shell/GamePageUI.h"

#include "game/services/AudioManager.h"
#include "game/shell/PageManager.h"

namespace game {

void GamePageUI::OnLearn() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Show(PageType::LearnPage, false);
}

void GamePageUI::OnShop() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Show(PageType::Shop, false);
}

}  // namespace game
