// The game page's top bar beside the currency counters: the score and highest score at the
// right, and the three power-up buttons with their counts between them and the counters.
//
// Objects it makes under the bar:
//   Scores/Score, Scores/HighScore        counters (star, trophy; "Icon", "Value")
//   PowerUps/HintWord, HintKeyboard, Skip  buttons (HintShowWord, HintRemoveThreeKeyboard,
//                                          SkipPowerUp); each has Count/Value, its balance
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class Counter;

class GameTopBar {
public:
    static constexpr float ScoresWidth = 170;
    static constexpr float PowerUpSize = 116;

    struct Built {
        Counter* score = nullptr;
        Counter* highScore = nullptr;
    };
    static Built Build(engine::GameObject* topBar);
};

}  // namespace game
