// What the whole-scene benchmarks share: the real scenes loaded as the app loads them, for a
// returning player with the answer order fixed, and the figures they report.
#pragma once
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/EngineSettings.h"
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
#include "game/shell/TutorialManager.h"

namespace benchsupport {

// Resets the engine, loads the loading scene and steps `frame` until the main scene is up
// (false if it never comes). The first-run tutorial is marked seen: it would cover the pages.
inline bool LoadRealScenes(int width, int height, const std::function<void()>& frame) {
    constexpr int kMaxLoadFrames = 10;
    engine::World::Reset();
    engine::TweenManager::Clear();
    engine::TweenManager::Install();
    engine::EventSystem::Install();
    engine::Input::Clear();
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    engine::Preferences::Global().SetInt(game::WordLoader::ANSWER_SEED_KEY, 77);
    engine::Preferences::Global().SetInt(game::TutorialManager::TUTORIAL_SHOWN_KEY, 1);
    engine::Random::InitState(77);
    engine::Platform::SetScreenSize(width, height);
    engine::Canvas::SetScreenSize(width, height);
    game::GameScenes::Register();
    engine::World::LoadScene(0);
    for (int i = 0; i < kMaxLoadFrames && engine::World::CurrentSceneIndex() != 1; ++i) frame();
    return engine::World::CurrentSceneIndex() == 1;
}

inline double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

inline double Max(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The whole-scene benchmarks' main: the game's settings, a headless renderer of `width` x
// `height` in `renderer` (the benchmarks draw with it), sound recorded, then every benchmark;
// the world is emptied before the renderer and the sound go.
inline int RunHeadlessBenchmarks(int argc, char** argv, int width, int height,
                                 std::unique_ptr<engine::Renderer>& renderer) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::EngineSettings::Set(game::GameScenes::Settings());
    renderer = engine::Renderer::CreateHeadless(width, height);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer->Sdl(), &info);
    std::printf("headless %dx%d, SDL renderer %s\n", renderer->Width(), renderer->Height(),
                info.name ? info.name : "?");
    engine::Audio::Init(true);  // sound is recorded, not played
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Objects left alive at exit would outlive the engine's own statics.
    engine::World::Reset();
    engine::TweenManager::Clear();
    renderer.reset();
    engine::Audio::Shutdown();
    return 0;
}

}  // namespace benchsupport
