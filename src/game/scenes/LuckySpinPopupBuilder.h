// Builds the lucky spin: its service with the wheel's prizes from the authoring data, the wheel
// popup, and the badge on the main page's lucky spin button.
//
// Objects it makes:
//   LuckySpinManager                      a root of its own (kept across scene loads)
//   Main/Popups/LuckySpin/Panel           the popup: Wheel (turning, with Slices/Slice0..),
//                                         Lights, Pointer, FreeSpin, AdSpin, CoinSpin, Price,
//                                         AdRemaining, Back
//   Main/Pages/Main/Buttons/LuckySpin/Badge   shown and pulsing while the free spin waits
#pragma once
namespace engine {
class GameObject;
}

namespace game {

class LuckySpinUI;

class LuckySpinPopupBuilder {
public:
    static constexpr const char* PopupName = "LuckySpin";
    static constexpr float WheelDiameter = 760;
    static constexpr int LightCount = 16;

    // `popups` is "Main/Popups"; `luckySpinButton` the main page's button, which gets the badge.
    static LuckySpinUI* Build(engine::GameObject* popups, engine::GameObject* luckySpinButton);

    static engine::GameObject* MakeSlice(engine::GameObject* parent);
};

}  // namespace game
