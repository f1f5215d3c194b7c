// The main scene's settings popup, first-run tutorial and palette switching, and the settings
// button on the game page (the main page has its own).
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class SettingsServicesBuilder {
public:
    static constexpr const char* PopupName = "Settings";
    static constexpr const char* ButtonName = "SettingsButton";

    static void Build(engine::GameObject* root, engine::GameObject* gamePage);
};

}  // namespace game
