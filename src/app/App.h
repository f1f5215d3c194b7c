// The program: sets up the engine services from the command line, registers the scenes and
// runs the frame loop, in a window or headless under a script.
#pragma once
#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class Renderer;
class Window;
}  // namespace engine

namespace app {

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Returns the process exit status.
    int Run();

    // One frame of `seconds` of game time (the headless loop and the window loop share it).
    void StepFrame(float seconds);
    std::string Screenshot(const std::string& path);

private:
    bool SetUp();
    void ShutDown();
    int RunWindow();
    int RunHeadless();
    int RunScript();

    Options options;
    std::string dataDir;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    bool setUp = false;
};

}  // namespace app
