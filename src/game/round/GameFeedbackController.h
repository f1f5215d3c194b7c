// Tells the player that a submitted guess is not a word: a message and the wrong-word sound.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace game {

class GameFeedbackController : public engine::Behaviour {
public:
    static constexpr const char* InvalidWordMessage = "کلمه صحیح نمی باشد";

    void HandleInvalidWord();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription invalidWord;
};

}  // namespace game
