/*
 * Offers a back press to the popup registry first, and calls noPopupBack only when no popup took
 * it and a handler is set.
 */
#include "game/ui/BackKey.h"

#include "engine/core/Input.h"
#include "game/services/PopupRegistry.h"

namespace game {

void BackKey::Update() {
    if (!engine::Input::BackPressed()) return;
    if (PopupRegistry::CloseTop()) return;
    if (noPopupBack) noPopupBack();
}

float BackKey::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
