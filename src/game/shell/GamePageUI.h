// The game page's own buttons: how to play and the shop.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class GamePageUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> LearnButton;
    engine::Ref<engine::Button> goToShopButton;

    // The click handlers the page builder gives the buttons it builds.
    void OnLearn();
    void OnShop();
};

}  // namespace game
