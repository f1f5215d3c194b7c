// The chest popup of the main scene: Popups/Chest holds the controller; its "Background" is the
// popup (backdrop and panel with the chest) and takes every tap; "Rewards" lines up the shown
// rewards Item0, Item1, ... over the panel. The chests and the reward looks come from
// data/chests.json.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class ChestPopupController;

class ChestPopupBuilder {
public:
    static constexpr const char* Name = "Chest";

    static ChestPopupController* Build(engine::GameObject* popups);
};

}  // namespace game
