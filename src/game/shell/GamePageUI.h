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

protected:
    void Start() override;

private:
    void OnLearn();
    void OnShop();
};

}  // namespace game
