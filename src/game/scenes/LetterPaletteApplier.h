// Recolours every tile and key when the player switches the letter palette, so the board in
// play changes at once rather than from the next round.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace game {

class LetterPaletteApplier : public engine::Behaviour {
public:
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription paletteChanged;
};

}  // namespace game
