#include "game/ui/BackKey.h"

#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Input.h"
#include "game/services/PopupRegistry.h"

namespace game {

void BackKey::Update() {
    if (!engine::Input::BackPressed()) return;
    // A full-screen video covers every popup: the key is its early close.
    if (engine::RewardedVideoOverlay::CloseShown()) return;
    if (PopupRegistry::CloseTop()) return;
    if (noPopupBack) noPopupBack();
}

float BackKey::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
