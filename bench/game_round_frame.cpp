// Cost of one frame (World::Step) of the real game page while the player types, and while a
// submitted row's five tiles flip. A 60 fps frame has 16.7 ms for everything.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/RoundController.h"
#include "game/round/Tile.h"
#include "game/scenes/GamePage.h"
#include "game/scenes/GameScenes.h"

namespace {

void BuildPage() {
    engine::World::Reset();
    engine::TweenManager::Clear();
    engine::TweenManager::Install();
    engine::EventSystem::Install();
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    engine::Preferences::Global().SetInt("ANSWER_WORD_SEED", 77);
    engine::Canvas::SetScreenSize(1080, 1920);
    {
        engine::World::BuildScope scope;
        auto* main = engine::GameObject::Create("Main");
        main->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(main)->Stretch();
        auto* pages = engine::GameObject::Create("Pages", main);
        engine::RectTransform::Of(pages)->Stretch();
        game::GamePage::Build(pages);
    }
    engine::World::Step(1 / 60.f);
    game::RoundController::Instance->StartNewRound();
}

// One letter typed or deleted each frame: every press restarts the 30 highlight tweens.
void BM_FrameWhileTyping(benchmark::State& state) {
    BuildPage();
    bool add = true;
    for (auto _ : state) {
        engine::Input::QueueTyped(add ? u"ب" : u"\b");
        add = !add;
        engine::World::Step(1 / 60.f);
    }
    engine::World::Reset();
}
BENCHMARK(BM_FrameWhileTyping)->Unit(benchmark::kMicrosecond);

// Five tiles flipping at once, restarted whenever they finish.
void BM_FrameWhileFiveTilesFlip(benchmark::State& state) {
    BuildPage();
    game::GridManager* grid = game::GameManager::Instance->gridManager.Get();
    for (auto _ : state) {
        if (!grid->GetTile(0, 0)->IsFlipping())
            for (int c = 0; c < 5; ++c)
                grid->GetTile(0, c)->ApplyStateWithAnimation(game::LetterState::Present);
        engine::World::Step(1 / 60.f);
    }
    engine::World::Reset();
}
BENCHMARK(BM_FrameWhileFiveTilesFlip)->Unit(benchmark::kMicrosecond);

// The page at rest, for comparison.
void BM_FrameIdle(benchmark::State& state) {
    BuildPage();
    for (auto _ : state) engine::World::Step(1 / 60.f);
    engine::World::Reset();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::EngineSettings::Set(game::GameScenes::Settings());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
