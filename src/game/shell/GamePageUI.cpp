/*
 * Hooks whichever of its two buttons are set, once, at start. A click sounds first, then asks the
 * page manager for a sliding change, which stacks the page being left so that Back can return to
 * it.
 */
#include "game/shell/GamePageUI.h"

#include "game/services/AudioManager.h"
#include "game/shell/PageManager.h"

namespace game {

void GamePageUI::Start() {
    if (engine::Button* b = LearnButton.Get()) b->onClick.AddListener(this, &GamePageUI::OnLearn);
    if (engine::Button* b = goToShopButton.Get()) b->onClick.AddListener(this, &GamePageUI::OnShop);
}

void GamePageUI::OnLearn() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Show(PageType::LearnPage, false);
}

void GamePageUI::OnShop() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Show(PageType::Shop, false);
}

}  // namespace game
