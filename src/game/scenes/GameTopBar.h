// The game page's top bar beside the coin counter, all on one tray: the score and highest score
// at the right, and the three power-up buttons in the middle, each with its balance.
//
// Objects it makes under the bar:
//   Panel                                  the tray behind the bar's groups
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
    static constexpr float ScoresWidth = 190;
    static constexpr float PowerUpSize = 120;

    struct Built {
        Counter* score = nullptr;
        Counter* highScore = nullptr;
    };
    static Built Build(engine::GameObject* topBar);
};

}  // namespace game
