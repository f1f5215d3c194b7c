// Frame cost of the world loop with a busy UI: 2,000 elements, half of them with a behaviour,
// and 1,000 endless yoyo tweens (scale, canvas move, fade) driven by the installed tween hook.
// Goal: under 500 microseconds per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BuildScene(int objects, int tweens) {
    World::BuildScope scope;
    auto* root = GameObject::Create("Root");
    RectTransform::Of(root)->SetSizeDelta({1080, 1920});
    // Rows of 50 under a few panels, so positions go through a real parent chain.
    GameObject* row = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 50 == 0) row = GameObject::Create("Row" + std::to_string(i / 50), root);
        auto* obj = GameObject::Create("Item" + std::to_string(i), row);
        auto* rt = RectTransform::Of(obj);
        rt->SetAnchoredPosition({static_cast<float>(i % 50) * 20.f, 0});
        if (i % 2 == 0) obj->AddComponent<Ticker>();
        if (i >= tweens) continue;
        switch (i % 3) {
            case 0:
                Tweens::Scale(rt, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Move(rt, rt->GetPosition() + Vector3{0, 40, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tweens::Fade(obj->AddComponent<Image>(), 0.2f, 0.9f).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
}

void BM_WorldStepWithTweens(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    TweenManager::Clear();
    World::Reset();
    Time::Reset();
    TweenManager::Install();
    BuildScene(objects, tweens);
    for (int i = 0; i < 10; ++i) World::Step(1 / 60.f);  // Start() and the tweens' first reads

    for (auto _ : state) World::Step(1 / 60.f);

    state.counters["tweens"] = static_cast<double>(TweenManager::Count());
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    TweenManager::Clear();
    World::Reset();
}

}  // namespace

BENCHMARK(BM_WorldStepWithTweens)->Args({2000, 1000})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
