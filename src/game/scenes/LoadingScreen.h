// Builds the loading scene's screen and its start-up object.
//
// Objects it makes (canvas is "Loading"):
//   Loading/Title                     the game's name
//   Loading/Label                     what start-up is waiting for
//   Loading/Progress/Fill             the progress bar (LoadingManager fills it)
//   Loading/Error                     hidden until start-up fails: "Text" and the "Retry" button
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class LoadingScreen {
public:
    static constexpr const char* Title = "واژه‌یاب";
    static void Build(engine::GameObject* canvas);
};

}  // namespace game
