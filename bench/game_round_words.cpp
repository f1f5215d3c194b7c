// Start-up cost of the word lists (goal: both loaded and shuffled in under 10 ms) and the
// validity check that runs after every typed letter (goal: under 100 ns, and at most half the
// time of a plain std::unordered_set<std::string> over the same probes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/scenes/GamePage.h"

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

// One probe list for every lookup below: half the valid words, half distinct five-letter
// strings of the keyboard's letters that are no word, shuffled with a fixed seed.
struct Probes {
    std::vector<std::u16string> wide;
    std::vector<std::string> utf8;
};

const Probes& SharedProbes(const game::WordLoader& loader) {
    static const Probes probes = [&] {
        const std::u16string letters =
            std::u16string(game::GamePage::KeyRow1) + game::GamePage::KeyRow2 + game::GamePage::KeyRow3;
        std::vector<std::u16string> words(loader.validWordSet.begin(), loader.validWordSet.end());
        std::sort(words.begin(), words.end());
        std::mt19937 rng(20240601);
        std::shuffle(words.begin(), words.end(), rng);
        const size_t half = std::min<size_t>(words.size(), 8192);
        Probes p;
        p.wide.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(half));
        std::unordered_set<std::u16string> misses;
        std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
        while (misses.size() < half) {
            std::u16string w;
            for (size_t i = 0; i < game::kWordSize; ++i) w.push_back(letters[pick(rng)]);
            if (!loader.validWordSet.count(w) && misses.insert(w).second) p.wide.push_back(w);
        }
        std::shuffle(p.wide.begin(), p.wide.end(), rng);
        for (const auto& w : p.wide) p.utf8.push_back(game::WordText::ToUtf8(w));
        return p;
    }();
    return probes;
}

void Report(benchmark::State& state, size_t hits, size_t probes) {
    state.counters["hit_share"] = probes ? static_cast<double>(hits) / static_cast<double>(probes) : 0.0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The goal: IsValidWord at no more than half the time of BM_PlainStringSet.
void BM_IsValidWord(benchmark::State& state) {
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    game::WordLoader* loader = MakeLoader();
    const auto& probes = SharedProbes(*loader).wide;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const bool hit = loader->IsValidWord(probes[i]);
        benchmark::DoNotOptimize(hit);
        hits += hit;
        if (++i == probes.size()) i = 0;
    }
    Report(state, hits, static_cast<size_t>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_IsValidWord);

// What IsValidWord did before the packed lookup: the loader's own set of UTF-16 words.
void BM_LoaderWideSet(benchmark::State& state) {
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    game::WordLoader* loader = MakeLoader();
    const auto& probes = SharedProbes(*loader).wide;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const bool hit = loader->validWordSet.count(probes[i]) != 0;
        benchmark::DoNotOptimize(hit);
        hits += hit;
        if (++i == probes.size()) i = 0;
    }
    Report(state, hits, static_cast<size_t>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_LoaderWideSet);

// The yardstick: a plain set of the same words as UTF-8, probed with the same list.
void BM_PlainStringSet(benchmark::State& state) {
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    game::WordLoader* loader = MakeLoader();
    std::unordered_set<std::string> plain;
    for (const auto& w : loader->validWordSet) plain.insert(game::WordText::ToUtf8(w));
    const auto& probes = SharedProbes(*loader).utf8;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const bool hit = plain.count(probes[i]) != 0;
        benchmark::DoNotOptimize(hit);
        hits += hit;
        if (++i == probes.size()) i = 0;
    }
    Report(state, hits, static_cast<size_t>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_PlainStringSet);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
