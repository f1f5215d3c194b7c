// Start-up cost of the word lists (goal: both loaded and shuffled in under 10 ms) and the
// validity check that runs after every typed letter (goal: under 100 ns).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/round/WordLoader.h"

namespace {

game::WordLoader* MakeLoader() {
    engine::World::BuildScope scope;
    auto* loader = engine::GameObject::Create("Words")->AddComponent<game::WordLoader>();
    loader->validWordFile = "words/valid.txt";
    loader->answerWordFile = "words/answers.txt";
    return loader;
}

void BM_LoadBothListsAtStartUp(benchmark::State& state) {
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    engine::Preferences::Global().SetInt(game::WordLoader::ANSWER_SEED_KEY, 4242);
    size_t words = 0;
    for (auto _ : state) {
        game::WordLoader* loader = MakeLoader();
        words = loader->validWordSet.size() + loader->answerWordPool.size();
        benchmark::DoNotOptimize(words);
        state.PauseTiming();
        engine::World::Reset();
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_LoadBothListsAtStartUp)->Unit(benchmark::kMillisecond);

void BM_IsValidWord(benchmark::State& state) {
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    game::WordLoader* loader = MakeLoader();
    std::vector<std::u16string> probes(loader->answerWordPool.begin(), loader->answerWordPool.begin() + 64);
    for (int i = 0; i < 64; ++i)
        probes.push_back(u"ببببب" + std::u16string(1, static_cast<char16_t>(u'ا' + i)));
    for (auto& p : probes) p.resize(5);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loader->IsValidWord(probes[i++ & 127]));
    }
    engine::World::Reset();
}
BENCHMARK(BM_IsValidWord);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
