// The four currency counters of a page's top bar, live through CurrencyUI, and the flight
// references they give CurrencyAnimationManager (landing counters, start icons, the canvas).
//
// Objects it makes under the bar:
//   Currencies                          CurrencyUI; a 2x2 grid at the bar's left end, so the
//                                       rest of the bar stays free for other groups
//   Currencies/Coin, HintWord, HintKeyboard, Skip   counters (Counter: "Icon", "Value")
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CurrencyUI;

class CurrencyBar {
public:
    // Width the counters take from the bar's left edge, margin included.
    static constexpr float Width = 480;

    static CurrencyUI* Build(engine::GameObject* topBar);
};

}  // namespace game
