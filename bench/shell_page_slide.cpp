// The page slide from the main page to the game page and back, on the real scenes at 1080x1920
// headless: both pages are on screen and move for the slide's 0.35 s. Update (World::Step) and
// draw (DrawFrame) are timed apart, frame by frame, over the frames of both slides; the counters
// give the median and the worst frame of all the iterations.
// Goals: update under 1 ms, draw within a 60 Hz frame (16.7 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/round/WordLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/PageManager.h"
#include "game/shell/TutorialManager.h"
#include "support/RealScenes.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1 / 60.f;
constexpr int kSettleFrames = 30;
constexpr int kMaxSlideFrames = 60;  // 0.35 s is 21 frames; more means it hung

std::unique_ptr<engine::Renderer> renderer;

void Frame() {
    engine::World::Step(kFrame);
    renderer->DrawFrame();
}

// A returning player (no tutorial over the game page), launched as the app does, left on the
// main page once its opening settles.
bool Launch() {
    if (!benchsupport::LoadRealScenes(kWidth, kHeight, Frame) || !game::PageManager::Instance) return false;
    for (int i = 0; i < kSettleFrames; ++i) Frame();
    return game::PageManager::Instance->GetCurrentPage() == game::PageType::Main;
}

using benchsupport::Max;
using benchsupport::Median;
using benchsupport::Micros;

// Times the frames of one slide, from the frame after it starts to the one it ends on.
bool TimeSlide(std::vector<double>& updates, std::vector<double>& draws, double& total) {
    const game::PageManager* pages = game::PageManager::Instance.Get();
    for (int frame = 0; frame < kMaxSlideFrames; ++frame) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        renderer->DrawFrame();
        const auto t2 = std::chrono::steady_clock::now();
        updates.push_back(Micros(t1 - t0));
        draws.push_back(Micros(t2 - t1));
        total += Micros(t2 - t0);
        if (!pages->IsSliding()) return true;
    }
    return false;
}

// Each iteration is one launch, then the slide to the game page and the slide back, timed as the
// sum of their frames. The first slide of a launch meets the game page drawn for the first time.
void BM_MainToGameAndBack(benchmark::State& state) {
    std::vector<double> updates, draws, toGameDraws, backDraws;
    size_t slides = 0;
    for (auto _ : state) {
        if (!Launch()) {
            state.SkipWithError("the main scene did not settle on the main page");
            break;
        }
        game::PageManager* pages = game::PageManager::Instance.Get();
        double total = 0;
        pages->Show(game::PageType::Game);
        std::vector<double> u, d;
        if (!TimeSlide(u, d, total) || pages->GetCurrentPage() != game::PageType::Game) {
            state.SkipWithError("the slide to the game page did not end");
            break;
        }
        toGameDraws.insert(toGameDraws.end(), d.begin(), d.end());
        const size_t firstLeg = d.size();
        pages->Back();
        if (!TimeSlide(u, d, total) || pages->GetCurrentPage() != game::PageType::Main) {
            state.SkipWithError("the slide back to the main page did not end");
            break;
        }
        backDraws.insert(backDraws.end(), d.begin() + static_cast<long>(firstLeg), d.end());
        updates.insert(updates.end(), u.begin(), u.end());
        draws.insert(draws.end(), d.begin(), d.end());
        slides += 2;
        state.SetIterationTime(total / 1e6);
    }
    if (updates.empty()) return;
    state.counters["frames_per_slide"] =
        static_cast<double>(updates.size()) / static_cast<double>(std::max<size_t>(slides, 1));
    state.counters["upd_med_us"] = Median(updates);
    state.counters["upd_max_us"] = Max(updates);
    state.counters["draw_med_us"] = Median(draws);
    state.counters["draw_max_us"] = Max(draws);
    state.counters["draw_max_to_game_us"] = Max(toGameDraws);
    state.counters["draw_max_back_us"] = Max(backDraws);
    state.counters["drawCalls"] = renderer->LastStats().drawCalls;
}
// Ten launches: ten slides each way.
BENCHMARK(BM_MainToGameAndBack)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunHeadlessBenchmarks(argc, argv, kWidth, kHeight, renderer);
}
