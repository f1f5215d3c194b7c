// A chest's four rewards flying to their counters, on the real main scene at 1080x1920 headless:
// the claim tap sends the coin and three power-ups off 0.15 s apart while the popup fades out.
// Update (World::Step) and draw (DrawFrame) are timed apart, frame by frame, from the claim to
// the last landing; the counters give the median and the worst frame of all the iterations.
// Goal: the worst frame (update and draw) within a quarter of a 60 Hz frame (4.2 ms).
// WG_CHEST_SHOTS=DIR also writes the closed chest, the shown rewards and a frame of the flight.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/PageManager.h"
#include "support/RealScenes.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1 / 60.f;
constexpr int kSettleFrames = 30;
constexpr int kMaxFrames = 240;
// 0.45 s of stagger and a 0.8 s flight: 75 frames; a few more for the last landing's pulse.
constexpr int kFlightFrames = 90;

std::unique_ptr<engine::Renderer> renderer;
const char* shots = std::getenv("WG_CHEST_SHOTS");

void Frame() {
    engine::World::Step(kFrame);
    renderer->DrawFrame();
}

void Shot(const char* name) {
    if (shots) renderer->Screenshot(std::string(shots) + "/" + name + ".png");
}

// Four drops for sure: coins, and enough draws that each of the three power-ups is hit.
game::ChestData FourDropChest() {
    game::ChestData chest;
    chest.chestName = "bench";
    chest.closedSprite = "chest_epic_closed";
    chest.openedSprite = "chest_epic_open";
    chest.minCoins = 300;
    chest.maxCoins = 450;
    chest.powerUpDropCount = 60;
    chest.possiblePowerUps = {game::CurrencyType::HintWord, game::CurrencyType::HintKeyboard,
                              game::CurrencyType::Skip};
    return chest;
}

bool WaitFor(game::PopupState want) {
    for (int i = 0; i < kMaxFrames; ++i) {
        if (game::ChestPopupController::Instance->State() == want) return true;
        Frame();
    }
    return false;
}

// Launched on the main page, the chest granted, opened and its rewards shown.
bool ReadyToClaim() {
    if (!benchsupport::LoadRealScenes(kWidth, kHeight, Frame) || !game::ChestPopupController::Instance)
        return false;
    for (int i = 0; i < kSettleFrames; ++i) Frame();
    game::ChestPopupController* chest = game::ChestPopupController::Instance.Get();
    chest->GiveChest(FourDropChest());
    if (chest->GeneratedRewards().size() != 4 || !WaitFor(game::PopupState::WaitingForOpen)) return false;
    Shot("chest_closed");
    chest->OnScreenClicked();
    if (!WaitFor(game::PopupState::WaitingForClaim)) return false;
    Frame();
    Shot("chest_rewards");
    return true;
}

using benchsupport::Max;
using benchsupport::Median;
using benchsupport::Micros;

void BM_FourChestRewardsFly(benchmark::State& state) {
    std::vector<double> updates, draws, frames;
    for (auto _ : state) {
        if (!ReadyToClaim()) {
            state.SkipWithError("the chest did not come to its claim");
            break;
        }
        game::ChestPopupController::Instance->OnScreenClicked();
        double total = 0;
        for (int frame = 0; frame < kFlightFrames; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::World::Step(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            renderer->DrawFrame();
            const auto t2 = std::chrono::steady_clock::now();
            updates.push_back(Micros(t1 - t0));
            draws.push_back(Micros(t2 - t1));
            frames.push_back(Micros(t2 - t0));
            total += Micros(t2 - t0);
            if (std::getenv("WG_CHEST_FRAMES"))
                std::printf("frame %d %.0f %.0f\n", frame, Micros(t1 - t0), Micros(t2 - t1));
            if (frame == 40) Shot("chest_flying");
        }
        shots = nullptr;  // once is enough
        state.SetIterationTime(total / 1e6);
    }
    if (frames.empty()) return;
    state.counters["upd_med_us"] = Median(updates);
    state.counters["upd_max_us"] = Max(updates);
    state.counters["draw_med_us"] = Median(draws);
    state.counters["draw_max_us"] = Max(draws);
    state.counters["frame_max_us"] = Max(frames);
    state.counters["drawCalls"] = renderer->LastStats().drawCalls;
}
BENCHMARK(BM_FourChestRewardsFly)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunHeadlessBenchmarks(argc, argv, kWidth, kHeight, renderer);
}
