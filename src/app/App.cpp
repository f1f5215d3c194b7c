#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>
#endif

#include "app/GameState.h"
#include "app/ScriptRunner.h"
#include "app/TestScene.h"
#include "engine/ads/RewardedVideoSdk.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DisplayLossHandler.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/ConfigManager.h"
#include "game/scenes/GameScenes.h"

namespace app {
namespace {

// The frame after a sleep carries the time slept whole (App::Frame), so a sleep may last until
// the next timed work however far off; an hour at most keeps a timer's milliseconds in range.
constexpr double kLongestSleepSeconds = 3600;
#ifndef __EMSCRIPTEN__  // the browser paces its own loop
// A page slide is about 20 frames: shorter runs (a press, a typed letter) are not worth a line.
constexpr uint64_t kLoggedRunDraws = 15;

void LogBusyRun(uint64_t since, uint64_t steps, uint64_t draws, double frequency) {
    const double seconds = (SDL_GetPerformanceCounter() - since) / frequency;
    const double rate = seconds > 0 ? draws / seconds : 0;
    engine::Log::Info("Animated for " + std::to_string(seconds) + " s: " + std::to_string(steps) +
                      " frames stepped, " + std::to_string(draws) + " drawn, " + std::to_string(rate) +
                      " drawn per second");
}
#endif

// The signal that asked a headless run to stop, 0 while none has. In a window SDL turns
// SIGTERM and SIGINT into a window close; headless runs take them the same way, here.
volatile std::sig_atomic_t stopSignal = 0;

#ifndef __EMSCRIPTEN__
extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a script waiting on a pipe for its next line gives up the read.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
#endif

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/wordgame.
std::string DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    // The page mounts IndexedDB here before main starts (web/wordgame-pre.js).
    return "/data";
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wordgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/wordgame";
    // With neither variable the folder is relative, so it depends on the directory the program was
    // started from.
    return "wordgame-data";
}

class AppScriptHost : public ScriptHost {
public:
    AppScriptHost(App& app, engine::Window* window, engine::Renderer* renderer)
        : app(app), window(window), renderer(renderer) {}
    void StepFrame() override {
        // In a window the script's frames are shown as they run; time is the script's.
        if (window && !window->PollEvents()) windowClosed = true;
        PaceToRealClock();
        app.StepFrame(ScriptRunner::FrameSeconds);
        if (window && renderer) renderer->DrawFrame();
    }
    bool StopRequested() override { return windowClosed || stopSignal != 0; }

private:
    // Script frames run far faster than the real clock, which network time-outs keep. While a
    // request is in flight, each frame of game time takes one of real time, so a `wait` spans
    // the answer (or the time-out) as it would for a player.
    void PaceToRealClock() {
        using Steady = std::chrono::steady_clock;
        if (engine::HttpRequest::InFlight() == 0) {
            paced = false;
            return;
        }
        const auto frame = std::chrono::duration_cast<Steady::duration>(
            std::chrono::duration<double>(ScriptRunner::FrameSeconds));
        const auto now = Steady::now();
        if (paced && now < nextFrame) std::this_thread::sleep_until(nextFrame);
        nextFrame = (paced ? std::max(now, nextFrame) : now) + frame;
        paced = true;
    }
    std::string Screenshot(const std::string& path) override { return app.Screenshot(path); }
    nlohmann::json GameState() override { return app::GameState::Snapshot(); }

    App& app;
    engine::Window* window;
    engine::Renderer* renderer;
    bool windowClosed = false;
    bool paced = false;
    std::chrono::steady_clock::time_point nextFrame;
};

// The App the browser's callbacks reach (one per process).
App* runningApp = nullptr;

}  // namespace

App::App(Options o) : options(std::move(o)) {}

// ShutDown returns at once if Run already called it or SetUp failed. Clearing the pointer makes
// wordgame_state() return null instead of reaching a destroyed App.
App::~App() {
    ShutDown();
    if (runningApp == this) runningApp = nullptr;
}

bool App::SetUp() {
    dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "wordgame: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // Every write-back to IndexedDB copies each changed file whole, and the log only grows; the
    // page's console already has every line.
    engine::Log::SetFile({});
#else
    engine::Log::SetFile(std::filesystem::path(dataDir) / "wordgame.log");
#endif
    engine::Log::Info("Starting wordgame " + engine::Platform::AppVersion() +
                      (options.headless ? " (headless)" : ""));
    if (!engine::Preferences::Global().Open(std::filesystem::path(dataDir) / "preferences.sqlite"))
        engine::Log::Warning("Preferences live in memory only: the store file could not be made");
    if (auto root = engine::Assets::MainRoot())
        engine::Log::Info("Assets: " + root->string());
    else
        engine::Log::Warning("Assets: no folder with the game's data was found");
    for (const auto& [key, value] : options.prefs) engine::Preferences::Global().SetInt(key, value);
    if (!options.prefs.empty()) engine::Preferences::Global().Save();

    engine::Random::InitState(options.seed ? *options.seed
                                           : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    engine::Tweens::SetRandomSeed(options.seed ? static_cast<uint32_t>(*options.seed) : 12345u);
    // Options::Parse has checked it.
    if (auto start = engine::DateTime::ParseIso(options.clock)) engine::Clock::Set(*start);

    // Before any renderer or font exists: the engine reads them once when each is made.
    engine::EngineSettings::Set(game::GameScenes::Settings());
    engine::Audio::Init(options.headless);
    engine::Platform::SetScreenSize(static_cast<float>(options.width), static_cast<float>(options.height));
    engine::Platform::SimulateNotch(static_cast<float>(options.notchTop),
                                    static_cast<float>(options.notchBottom));
    engine::Canvas::SetScreenSize(options.width, options.height);
    if (auto mode = engine::RewardedVideoSdk::ParseMode(options.ads))
        engine::RewardedVideoSdk::SetMode(*mode);
    engine::EventSystem::Install();
    engine::TweenManager::Install();

    if (options.scene == "test")
        TestScene::Register();
    else {
        game::ConfigManager::SetServerUrl(options.configUrl);
        game::GameScenes::Register();
    }
    setUp = true;
    return true;
}

// The flag drops first, so the destructor's call after Run's is harmless. Preferences are saved
// after World::Quit to include whatever is stored while the world quits.
void App::ShutDown() {
    if (!setUp) return;
    setUp = false;
    engine::World::Quit();
    engine::Preferences::Global().Save();
    engine::World::Reset();
    engine::TweenManager::Clear();
    // The renderer was created from the window, so it has to go first.
    renderer.reset();
    window.reset();
    engine::Audio::Shutdown();
    engine::Log::Info("Stopped");
}

void App::StepFrame(float seconds) {
    engine::World::Step(seconds);
    AfterStep();
}

void App::AfterStep() {
    engine::Audio::SetTime(static_cast<int64_t>(engine::Time::FrameCount()), engine::Time::UnscaledTime());
    engine::Platform::ReapChildren();
}

// The returned text is an error for the script runner to report; an empty one means success.
std::string App::Screenshot(const std::string& path) {
    if (!renderer) return "no renderer to draw the screenshot";
    // Screenshot draws the tree itself; a frame before it would only be drawn twice.
    return renderer->Screenshot(path);
}

int App::Run() {
    if (!options.headless && !engine::Window::DisplayAvailable()) {
        std::cerr << "wordgame: no display found. Start it under a display (or Xvfb), or run it headless:\n"
                     "  wordgame --headless --script FILE   (see --help)\n";
        return 2;
    }
    if (!SetUp()) return 2;  // the data folder named cannot be made
    runningApp = this;
    int status = options.headless ? RunHeadless() : RunWindow();
    if (keepsRunning) return status;
    ShutDown();
    return status;
}

// Null pointers are enough because a dump asks the host only for the game state and never steps a
// frame.
std::string App::StateText() {
    AppScriptHost host(*this, nullptr, nullptr);
    return ScriptRunner(host).DumpText();
}

int App::RunScript() {
    AppScriptHost host(*this, window.get(), renderer.get());
    ScriptRunner runner(host);
    int status = 0;
    if (options.script == "-") {
        status = runner.Run(std::cin, "<stdin>");
    } else {
        std::ifstream in(options.script);
        if (!in) {  // Options::Parse found it readable; it went away since
            std::cerr << "wordgame: cannot read the script " << options.script << "\n";
            return 2;
        }
        status = runner.Run(in, options.script);
    }
    // Stopped from outside: a clean quit, as when the window closes (the store is saved next).
    if (stopSignal != 0) {
        engine::Log::Info("Stopped by signal " + std::to_string(static_cast<int>(stopSignal)) +
                          ": closing as a window would");
        return 0;
    }
    return status;
}

int App::RunHeadless() {
#ifndef __EMSCRIPTEN__
    CatchStopSignals();
#endif
    renderer = engine::Renderer::CreateHeadless(options.width, options.height);
    if (!renderer) return 1;
    engine::World::LoadScene(0);
    StepFrame(ScriptRunner::FrameSeconds);
    return RunScript();
}

float App::SecondsSinceLastFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = (now - lastFrameCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrameCounter = now;
    return static_cast<float>(seconds);
}

bool App::Frame() {
    // The time slept goes whole into a frame of its own, before the input that may have ended
    // the sleep: what is due runs on time, and an animation a press starts does not take the
    // sleep as its first step.
    if (slept) {
        slept = false;
        engine::World::CatchUp(SecondsSinceLastFrame());
        AfterStep();
    }
    if (!window->PollEvents()) return false;
    StepFrame(SecondsSinceLastFrame());
    ++framesStepped;
    // Only a changed picture is drawn; the window (or the page's canvas) keeps showing the last.
    frameChanged = engine::Redraw::Due();
    if (frameChanged) {
        engine::Redraw::Clear();
        renderer->DrawFrame();
        ++framesDrawn;
    } else if (renderer->PreloadPending()) {
        // Nothing to draw, but pictures of hidden objects are still being read ahead.
        renderer->PreloadTextures();
    }
    engine::Platform::SetScreenSize(static_cast<float>(window->Width()),
                                    static_cast<float>(window->Height()));
    if (!drawnFrame && frameChanged) {
        drawnFrame = true;
#ifdef __EMSCRIPTEN__
        EM_ASM({
            if (typeof window != 'undefined') window.wordgameReady = true;
        });
#endif
    }
    return true;
}

int App::RunWindow() {
    window = engine::Window::Create("واژه‌یاب", options.width, options.height);
    if (!window) return 1;
    engine::DisplayLossHandler::Install();
    renderer = engine::Renderer::CreateForWindow(*window);
    if (!renderer) return 1;
    engine::World::LoadScene(0);
    if (!options.script.empty()) {
        StepFrame(ScriptRunner::FrameSeconds);
        return RunScript();
    }

#ifdef __EMSCRIPTEN__
    // The browser owns the loop: fps 0 follows requestAnimationFrame, and Run() returns at once.
    lastFrameCounter = SDL_GetPerformanceCounter();
    keepsRunning = true;
    // Input, a finished request or the page shown again wakes a loop that sleeps (web/wordgame-pre.js).
    EM_ASM({
        Module['wordgameWake'] = function() {
            Module['_wordgame_wake']();
        };
    });
    emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, 0);
    return 0;
#else
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t opened = SDL_GetPerformanceCounter();
    lastFrameCounter = opened;
    // A run of frames between two sleeps (counts as they stood when it began); one that drew
    // for a while is logged with its rate.
    uint64_t busySince = opened, busySteps = 0, busyDraws = 0;
    auto logBusyRun = [&] {
        if (framesDrawn - busyDraws >= kLoggedRunDraws)
            LogBusyRun(busySince, framesStepped - busySteps, framesDrawn - busyDraws, frequency);
    };
    while (true) {
        const uint64_t start = SDL_GetPerformanceCounter();
        if (!Frame()) break;

        // Sleep off the rest of the frame instead of spinning a core. A frame that changed
        // nothing, with nothing due before the next one, sleeps on events until the world's next
        // timed work: a change may need one more frame to settle (a behaviour that follows it).
        int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
        const double frame = 1.0 / fps;
        double spent = (SDL_GetPerformanceCounter() - start) / frequency;
        double left = frame - spent;
        if (!frameChanged && !engine::Redraw::Due() && !renderer->PreloadPending()) {
            const double due = engine::World::NextWorkIn();
            if (due > frame) {
                logBusyRun();
                // Nothing timed at all: only an event can change what is shown.
                window->WaitForEvent(
                    std::isinf(due)
                        ? -1
                        : static_cast<int>((std::min<double>(due, kLongestSleepSeconds) - spent) * 1000));
                slept = true;
                busySince = SDL_GetPerformanceCounter();
                busySteps = framesStepped;
                busyDraws = framesDrawn;
                continue;
            }
        }
        if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000));
    }
    logBusyRun();
    const double open = (SDL_GetPerformanceCounter() - opened) / frequency;
    engine::Log::Info("Window closed after " + std::to_string(open) + " s: " + std::to_string(framesStepped) +
                      " frames stepped, " + std::to_string(framesDrawn) + " drawn");
#endif
    return 0;
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* self) {
    auto* app = static_cast<App*>(self);
    if (!app->Frame()) {
        app->CloseInBrowser();
        return;
    }
    app->SleepIfStill();
}

void App::CloseInBrowser() {
    emscripten_cancel_main_loop();
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    engine::Log::Info("Window closed");
    keepsRunning = false;
    ShutDown();
    emscripten_force_exit(0);
}

// As the native window sleeps: a frame that drew nothing, with nothing due before the next
// display frame, stops asking the browser for frames. A timer brings the loop back when the
// world's next timed work is due (none while nothing is timed), and so do input, a finished
// request and the page shown again (Wake); the frame after carries the time slept.
bool App::SleepIfStill(bool onTimer) {
    if (frameChanged || engine::Redraw::Due() || renderer->PreloadPending()) return false;
    // A short wait inside an animation (a tween's delay, the pause between two tiles) keeps
    // the display frames: a timer that short lands between them and drops one. A loop already
    // on its timer keeps it for any wait it can time.
    const double shortest = onTimer ? 0.004 : 0.1;
    double due = engine::World::NextWorkIn();
    if (due <= shortest) return false;
    // A request's time-out runs on the real clock: look at it often while one is out.
    if (engine::HttpRequest::InFlight() > 0) due = std::min(due, 0.1);
    if (!sleeping) emscripten_pause_main_loop();
    sleeping = true;
    slept = true;
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    if (!std::isinf(due))
        wakeTimer =
            emscripten_set_timeout(&App::WakeTimer, std::min<double>(due, kLongestSleepSeconds) * 1000, this);
    return true;
}

void App::WakeTimer(void* self) {
    auto* app = static_cast<App*>(self);
    app->wakeTimer = 0;
    if (!app->sleeping) return;
    // The due work runs here, outside any display frame; only a change goes back to them.
    if (!app->Frame()) {
        app->CloseInBrowser();
        return;
    }
    // Work due soon, or a change to show: back to display frames.
    if (!app->SleepIfStill(true)) app->Wake();
}

void App::Wake() {
    if (!sleeping) return;
    sleeping = false;
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    emscripten_resume_main_loop();
}
#endif

}  // namespace app

#ifdef __EMSCRIPTEN__
// The page calls this on input, a finished request or the page shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_wake() {
    if (app::runningApp) app::runningApp->Wake();
}

// The page's tests read the game's state through this; null before the App runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordgame_state() {
    // Static, so the characters outlive the call; the pointer holds until the next call replaces
    // the text.
    static std::string text;
    if (!app::runningApp) return nullptr;
    text = app::runningApp->StateText();
    return text.c_str();
}
#endif
