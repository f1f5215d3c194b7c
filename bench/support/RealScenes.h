// What the whole-scene benchmarks share: the real scenes loaded as the app loads them, for a
// returning player with the answer order fixed, and the figures they report.
#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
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

}  // namespace benchsupport
