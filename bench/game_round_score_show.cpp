// The busiest stretch of a round: the score show after a win, on the real scenes at 1080x1920.
// The argument is the winning row: 1 (six point indicators) or 6, the busiest frame of the game
// (five lettered rows on the board, the sixth flipping). From the Enter press on, five tiles
// flip, the point indicators pop up and fly into the score while it counts up, and a coin flies
// to the centre and back to its counter (twice: over the flips and over the count-up). Update
// (World::Step) and draw (DrawFrame) are timed apart, frame by frame; the counters give the
// median and the worst frame of all the shows, and the last lines print them against the goals:
// update + draw within 25 % of a 60 Hz frame (4.17 ms), update alone under 0.2 ms.
// `--window` draws into a real window instead (run it under Xvfb); without a display it skips.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/ScoreAnimator.h"
#include "game/round/WordLoader.h"
#include "game/round/WordRules.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/TutorialManager.h"
#include "support/RealScenes.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1 / 60.f;
constexpr int kMaxStartFrames = 60;      // the slide to the game page takes under half a second
constexpr int kMaxShowFrames = 60 * 10;  // the show takes about 3.5 s; more means it hung

bool windowMode = false;
std::unique_ptr<engine::Window> window;
std::unique_ptr<engine::Renderer> renderer;

void Frame() {
    if (window) window->PollEvents();
    engine::World::Step(kFrame);
    renderer->DrawFrame();
}

// A fresh player with the answer order fixed, launched as the app does: the loading scene, then
// the main scene, whose starter opens the round.
bool Launch() {
    if (!benchsupport::LoadRealScenes(kWidth, kHeight, Frame)) return false;
    // The main page opens first; its start button opens the round on the game page.
    engine::GameObject* start = engine::World::FindByPath("Main/Pages/Main/Start");
    auto* button = start ? start->GetComponent<engine::Button>() : nullptr;
    if (!button) return false;
    Frame();  // the page manager takes the main page as current on its first frame
    button->Click();
    Frame();
    for (int i = 0; i < kMaxStartFrames; ++i) {
        if (game::RoundController::Instance && !game::RoundController::Instance->CurrentAnswer().empty())
            return game::GameManager::Instance && engine::World::FindObjectOfType<game::ScoreAnimator>();
        Frame();
    }
    return false;
}

// A coin from the game page's counter to the centre, and one from the centre back to it.
void CoinFlights() {
    game::CurrencyAnimationManager* flights = game::CurrencyAnimationManager::Instance.Get();
    if (!flights) return;
    flights->FlyToCenter(game::CurrencyType::Coin, nullptr);
    const engine::RectTransform* canvas = flights->canvasTransform.Get();
    flights->FlyToUI(game::CurrencyType::Coin, canvas ? canvas->GetPosition() : engine::Vector3{}, nullptr,
                     nullptr);
}

// Valid words the fixed answer order never starts with; one equal to the answer is skipped.
constexpr const char16_t* kWrongGuesses[] = {u"لوبیا", u"کلوچه", u"آبشار", u"آزمون", u"آسمان", u"آماده"};

// Plays the rows before the winning one with wrong guesses and lets their flips end.
bool PlayWrongRows(int rows) {
    const std::u16string answer = game::RoundController::Instance->CurrentAnswer();
    int played = 0;
    for (const char16_t* word : kWrongGuesses) {
        if (played == rows) break;
        if (answer == word) continue;
        engine::Input::QueueTyped(word);
        Frame();
        engine::Input::QueueTyped(u"\r");
        for (int i = 0; i < 90; ++i) Frame();  // the flips take about a second
        if (game::GameManager::Instance->CurrentRow() != ++played) return false;
    }
    return played == rows;
}

using benchsupport::Median;
using benchsupport::Micros;

// Per run, for the lines printed against the goals at the end.
struct GoalLine {
    int winRow;
    double frameMed, frameMax, updateMed, updateMax;
};
std::vector<GoalLine> goals;
constexpr double kFrameGoalUs = 0.25e6 / 60, kUpdateGoalUs = 200;

struct Frames {
    std::vector<double> updates, draws;
    void Add(double update, double draw) {
        updates.push_back(update);
        draws.push_back(draw);
    }
};

// Each iteration is one whole show, timed as the sum of its frames (launch and typing excluded).
// The first show meets a renderer with nothing cached yet (the indicator's label, the popup's
// words), as the first win after starting the app does; the later ones find it warm.
void BM_WinScoreShow(benchmark::State& state) {
    const int winRow = static_cast<int>(state.range(0));
    Frames all, warm, beforePopup;
    double coldMaxDraw = 0;
    engine::Renderer::Stats popupFrame;
    size_t shows = 0;
    for (auto _ : state) {
        if (!Launch()) {
            state.SkipWithError("the main scene started no round");
            break;
        }
        if (!PlayWrongRows(winRow - 1)) {
            state.SkipWithError("a wrong guess was not taken");
            break;
        }
        engine::Input::QueueTyped(game::RoundController::Instance->CurrentAnswer());
        Frame();
        game::ScoreAnimator* show = engine::World::FindObjectOfType<game::ScoreAnimator>();
        // The second pair of flights takes off as the indicators fly into the score.
        const int countUpFrame = static_cast<int>(
            (game::kMaxGuesses * show->spawnDelay + game::ScoreAnimator::PauseBeforeFlight) / kFrame);
        engine::Input::QueueTyped(u"\r");
        double total = 0;
        int frame = 0;
        bool started = false, ended = false;
        for (; frame < kMaxShowFrames && !ended; ++frame) {
            if (frame == 1 || frame == countUpFrame) CoinFlights();
            if (window) window->PollEvents();
            const auto t0 = std::chrono::steady_clock::now();
            engine::World::Step(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            renderer->DrawFrame();
            const auto t2 = std::chrono::steady_clock::now();
            const double update = Micros(t1 - t0), draw = Micros(t2 - t1);
            total += update + draw;
            started = started || show->IsPlaying();
            // The last frame ends the show and opens the win popup.
            ended = started && !show->IsPlaying();
            all.Add(update, draw);
            if (shows > 0) warm.Add(update, draw);
            if (!ended) beforePopup.Add(update, draw);
            if (shows == 0) coldMaxDraw = std::max(coldMaxDraw, draw);
            if (ended && shows == 0) popupFrame = renderer->LastStats();
        }
        if (!ended) {
            state.SkipWithError("the win's score show did not run to its end");
            break;
        }
        ++shows;
        state.SetIterationTime(total / 1e6);
    }
    if (all.updates.empty()) return;
    auto max = [](const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["frames"] =
        static_cast<double>(all.updates.size()) / static_cast<double>(std::max<size_t>(shows, 1));
    state.counters["upd_med_us"] = Median(all.updates);
    state.counters["upd_max_us"] = max(all.updates);
    state.counters["draw_med_us"] = Median(all.draws);
    state.counters["draw_max_us"] = max(all.draws);
    auto over = [&](const std::vector<double>& v, double limit) {
        return static_cast<double>(
            std::count_if(v.begin(), v.end(), [limit](double x) { return x > limit; }));
    };
    // Frames past the goals, over all the shows.
    state.counters["upd_over_1ms"] = over(all.updates, 1000);
    state.counters["draw_over_16ms"] = over(all.draws, 1e6 / 60);
    state.counters["draw_max_cold_us"] = coldMaxDraw;
    state.counters["draw_max_warm_us"] = max(warm.draws);
    state.counters["draw_max_nopopup_us"] = max(beforePopup.draws);
    // What the first popup frame had to do beyond a steady one.
    state.counters["popup_shaped"] = popupFrame.labelsShaped;
    state.counters["popup_uploads"] = popupFrame.atlasUploads;
    state.counters["drawCalls"] = renderer->LastStats().drawCalls;
    std::vector<double> frames(all.updates.size());
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = all.updates[i] + all.draws[i];
    goals.push_back(
        {winRow, Median(frames), benchsupport::Max(frames), Median(all.updates), max(all.updates)});
}
BENCHMARK(BM_WinScoreShow)
    ->ArgName("winRow")
    ->Arg(1)
    ->Arg(6)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::EngineSettings::Set(game::GameScenes::Settings());
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            windowMode = true;
        else
            args.push_back(argv[i]);
    }
    if (windowMode) {
        if (!engine::Window::DisplayAvailable()) {
            std::printf(
                "no display: the window run is skipped (try xvfb-run -s \"-screen 0 1080x1920x24\")\n");
            return 0;
        }
        window = engine::Window::Create("score show", kWidth, kHeight);
        if (window) renderer = engine::Renderer::CreateForWindow(*window);
    } else {
        renderer = engine::Renderer::CreateHeadless(kWidth, kHeight);
    }
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer->Sdl(), &info);
    std::printf("%s %dx%d, SDL renderer %s\n", window ? "window" : "headless", renderer->Width(),
                renderer->Height(), info.name ? info.name : "?");
    engine::Audio::Init(true);  // sound is recorded, not played
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const GoalLine& g : goals)
        std::printf(
            "win on row %d: update+draw median %.2f ms, max %.2f ms (goal %.2f ms: %s); update median %.3f "
            "ms, "
            "max %.3f ms (goal %.1f ms: %s)\n",
            g.winRow, g.frameMed / 1000, g.frameMax / 1000, kFrameGoalUs / 1000,
            g.frameMax <= kFrameGoalUs ? "met" : "missed", g.updateMed / 1000, g.updateMax / 1000,
            kUpdateGoalUs / 1000, g.updateMax < kUpdateGoalUs ? "met" : "missed");
    // Objects left alive at exit would outlive the engine's own statics.
    engine::World::Reset();
    engine::TweenManager::Clear();
    renderer.reset();
    window.reset();
    engine::Audio::Shutdown();
    return 0;
}
