/*
 * Swaps one button image between three sprites; a missing sprite or image leaves the look as it
 * was.
 */
#include "game/round/EnterKey.h"

#include "engine/ui/Image.h"

namespace game {

void EnterKey::Show(const engine::Sprite* sprite) {
    if (!sprite) return;
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(sprite);
}

void EnterKey::SetInvalid() {
    Show(redImage);
}

void EnterKey::SetReady() {
    Show(blueImage);
}

void EnterKey::SetNotReady() {
    Show(grayImage);
}

}  // namespace game
