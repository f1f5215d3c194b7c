// The game's two scenes, built in code: the loading scene (build index 0) with the services
// that live for the whole process, and the main scene (build index 1) with the pages.
#pragma once
#include "engine/core/EngineSettings.h"

namespace game {

class GameScenes {
public:
    // What the engine needs of this game (backdrop, fonts, canvas, network name): the app sets
    // it before anything is drawn, and tests that build these scenes do the same.
    static engine::EngineSettings Settings();
    static void Register();
    static void BuildLoading();
    static void BuildMain();
};

}  // namespace game
