// The lucky spin's wheel turning with its lights blinking, on the real scenes at 1080x1920
// headless: the popup open over the blurred main page, the wheel's 4 s turn with its slices and
// the lights switching every 0.15 s. Update (World::Step) and draw (DrawFrame) are timed frame by
// frame over whole turns; the counters give the median and the worst frame.
// Goal: the worst frame, update and draw together, within a quarter of a 60 Hz frame (4.2 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/shell/LuckySpinUI.h"
#include "support/RealScenes.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1 / 60.f;
constexpr int kSettleFrames = 40;
constexpr int kMaxTurnFrames = 5 * 60;  // 4 s is 240 frames; more means it hung

std::unique_ptr<engine::Renderer> renderer;

void Frame() {
    engine::World::Step(kFrame);
    renderer->DrawFrame();
}

using benchsupport::Max;
using benchsupport::Median;
using benchsupport::Micros;

// Each iteration is one launch, the popup opened from the main page and one free spin, timed
// from the press to the frame the wheel stops on.
void BM_WheelTurnWithLights(benchmark::State& state) {
    std::vector<double> updates, draws, frames;
    std::vector<int> frameIndex;  // each sample's frame within its turn
    for (auto _ : state) {
        if (!benchsupport::LoadRealScenes(kWidth, kHeight, Frame) || !game::LuckySpinUI::Instance) {
            state.SkipWithError("the main scene has no lucky spin");
            break;
        }
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        game::LuckySpinUI* wheel = game::LuckySpinUI::Instance.Get();
        wheel->Show();
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        game::LuckySpinManager::Instance->ProcessSpin();
        if (!wheel || !wheel->isSpinning) {
            state.SkipWithError("the free spin did not turn the wheel");
            break;
        }
        double total = 0;
        for (int frame = 0; frame < kMaxTurnFrames && wheel->isSpinning; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::World::Step(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            renderer->DrawFrame();
            const auto t2 = std::chrono::steady_clock::now();
            updates.push_back(Micros(t1 - t0));
            draws.push_back(Micros(t2 - t1));
            frames.push_back(Micros(t2 - t0));
            frameIndex.push_back(frame);
            if (std::getenv("BENCH_TRACE") && (frame > 230 || Micros(t2 - t1) > 7000))
                std::fprintf(
                    stderr,
                    "frame %d angle %.3f update %.0f draw %.0f calls %d images %d labels %d shaped %d\n",
                    frame, wheel->WheelAngle(), Micros(t1 - t0), Micros(t2 - t1),
                    renderer->LastStats().drawCalls, renderer->LastStats().images,
                    renderer->LastStats().labels, renderer->LastStats().labelsShaped);
            total += Micros(t2 - t0);
        }
        state.SetIterationTime(total / 1e6);
    }
    if (frames.empty()) return;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["upd_med_us"] = Median(updates);
    state.counters["upd_max_us"] = Max(updates);
    state.counters["draw_med_us"] = Median(draws);
    state.counters["draw_max_us"] = Max(draws);
    state.counters["frame_med_us"] = Median(frames);
    state.counters["frame_max_us"] = Max(frames);
    // Where the worst frame falls in the turn, and how many frames miss the goal.
    const auto worst = std::max_element(draws.begin(), draws.end()) - draws.begin();
    state.counters["draw_max_at"] = frameIndex[static_cast<size_t>(worst)];
    state.counters["frames_over_4ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double us) { return us > 4167; }));
    state.counters["drawCalls"] = renderer->LastStats().drawCalls;
}
BENCHMARK(BM_WheelTurnWithLights)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunHeadlessBenchmarks(argc, argv, kWidth, kHeight, renderer);
}
