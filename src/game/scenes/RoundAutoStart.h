// Stands in for the main page and the end-of-round screens while the game opens straight onto
// the game page: starts a round once the scene is up, and after a win or six wrong guesses
// tells the player the answer and moves on to the next round by itself.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class RoundAutoStart : public engine::Behaviour {
public:
    static constexpr float NextRoundDelay = 3.5f;
    static constexpr const char* WinMessage = "آفرین! درست حدس زدی! کلمه: ";
    static constexpr const char* LoseMessage = "فرصتت تمام شد! کلمه صحیح: ";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleWon();
    void HandleOutOfGuesses();
    void Tell(const char* opening);
    engine::Routine FirstRound();
    engine::Routine NextRound(bool confirmLoss);

    bool subscribed = false;
};

}  // namespace game
