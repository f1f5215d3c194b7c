// The statistics of the main scene: the record's manager, the player level, the statistics
// popup and the game page's button that opens it (the main page has its own).
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class StatsServicesBuilder {
public:
    static constexpr const char* PopupName = "Stats";
    static constexpr const char* ButtonName = "StatsButton";

    // `root` is the scene's canvas, `gamePage` the page that shows the button. Call after the
    // round flow is built: its GameManager is handed the statistics here, and the statistics
    // must wake after it.
    static void Build(engine::GameObject* root, engine::GameObject* gamePage);
};

}  // namespace game
