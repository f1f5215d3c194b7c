// The coin counter of the game page's top bar, live through CurrencyUI, and the flight references
// it gives CurrencyAnimationManager (where coins land, the canvas). The power-up charges are not
// repeated here: each shows once, on its own button (GameTopBar).
//
// Objects it makes under the bar:
//   Currencies                          CurrencyUI; at the bar's left end
//   Currencies/Coin                     the coin counter (Counter: "Icon", "Value")
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CurrencyUI;

class CurrencyBar {
public:
    // Width the counter takes from the bar's left edge, margin included.
    static constexpr float Width = 300;

    static CurrencyUI* Build(engine::GameObject* topBar);
};

}  // namespace game
