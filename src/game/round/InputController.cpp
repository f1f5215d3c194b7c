#include "game/round/InputController.h"

#include "engine/core/Input.h"
#include "game/round/GameManager.h"
#include "game/round/WordText.h"
#include "game/services/PopupRegistry.h"
#include "game/ui/Popup.h"

namespace game {

void InputController::Update() {
    // A popup's backdrop takes the presses meant for the board; typed keys stop there too, or a
    // skipped round shown under its popup would still take letters.
    for (engine::Behaviour* open : PopupRegistry::Open())
        if (dynamic_cast<Popup*>(open)) return;
    for (char16_t c : engine::Input::TypedCharacters()) {
        GameManager* game = GameManager::Instance.Get();
        if (!game) return;
        if (c == u'\b') {
            game->DeleteLetter();
        } else if (c == u'\n' || c == u'\r') {
            game->SubmitWord();
        } else if (WordText::IsLetter(c)) {
            // As typed: the round flow's own checks apply, and no sound plays.
            game->AddLetter(c);
        }
    }
}

float InputController::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
