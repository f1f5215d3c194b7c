// The program: sets up the engine services from the command line, registers the scenes and
// runs the frame loop, in a window or headless under a script.
#pragma once
#include <cstdint>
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

    // Returns the process exit status. In the browser's window mode it returns as soon as the
    // frame loop is handed to the browser (KeepsRunning() is then true and the App must live on).
    int Run();
    bool KeepsRunning() const { return keepsRunning; }

    // One frame of the window loop: events, game time, drawing. False once the window closed.
    bool Frame();

    // One frame of `seconds` of game time (the headless loop and the window loop share it).
    void StepFrame(float seconds);
    std::string Screenshot(const std::string& path);
    // What the script's `dump` prints right now (the browser's wordgame_state() returns it).
    std::string StateText();
    // The browser's loop asks for display frames again (input came, or a request ended).
    void Wake();

private:
    bool SetUp();
    void ShutDown();
    int RunWindow();
    int RunHeadless();
    int RunScript();
    void AfterStep();  // what follows every step of the world (audio's clock, children reaped)
    float SecondsSinceLastFrame();
    static void BrowserFrame(void* self);  // the browser's main-loop callback
    static void WakeTimer(void* self);     // the browser's timer while the loop sleeps
    // False: the loop keeps asking for display frames. `onTimer`: the loop sleeps already.
    bool SleepIfStill(bool onTimer = false);
    void CloseInBrowser();

    Options options;
    std::string dataDir;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    bool setUp = false;
    bool keepsRunning = false;
    bool drawnFrame = false;
    uint64_t lastFrameCounter = 0;
    bool frameChanged = false;  // the last Frame() drew: the loop must not sleep after it
    bool slept = false;         // the loop slept since the last frame: the next catches up
    uint64_t framesStepped = 0, framesDrawn = 0;
    bool sleeping = false;  // the browser's loop asks for no display frames
    long wakeTimer = 0;
};

}  // namespace app
