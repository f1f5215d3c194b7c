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

    // Click handlers; public so the page builder can give them to the buttons it builds.
    void OnLearn();
    void OnShop();

protected:
    void Start() override;
};

}  // namespace game
