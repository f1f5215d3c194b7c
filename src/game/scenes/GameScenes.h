// The game's two scenes, built in code: the loading scene (build index 0) with the services
// that live for the whole process, and the main scene (build index 1) with the pages.
#pragma once

namespace game {

class GameScenes {
public:
    static void Register();
    static void BuildLoading();
    static void BuildMain();
};

}  // namespace game
