// One key of the on-screen keyboard: a letter (or "ENTER" / "BACK"), coloured with the best
// letter state its letter has shown this round.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/round/LetterState.h"
#include "game/ui/LetterPalette.h"

namespace engine {
class Image;
}

namespace game {

class KeyboardKey : public engine::Behaviour {
public:
    std::u16string keyValue;  // set in the scene: one letter, u"ENTER" or u"BACK"
    engine::Ref<engine::Image> keyImage;
    engine::Color presentColor, correctColor, absentColor;

    LetterState CurrentState() const { return currentState; }
    bool IsRevealed() const { return revealed; }

    // Bound to the key's button by the scene.
    void PressKey();
    // Never lowers the colour within a round.
    void UpdateState(LetterState newState);
    void ResetKey();
    // New verdict colours; a key already coloured is retinted at once.
    void ApplyPalette(const LetterPalette& palette);

protected:
    void Awake() override;
    void Start() override;

private:
    LetterState currentState = LetterState::Neutral;
    bool revealed = false;
};

}  // namespace game
