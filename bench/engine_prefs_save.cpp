// How long Save() takes on a real file when a typical round end changes 40 keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;

static void BM_Save40Keys(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("wg_bench_prefs_" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::Preferences prefs;
    if (!prefs.Open(dir / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // A store of a realistic size, so the save touches a b-tree of a few pages.
    for (int i = 0; i < 200; ++i) prefs.SetString("Stat_" + std::to_string(i), "value " + std::to_string(i));
    prefs.Save();

    int round = 0;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < 40; ++k) {
            std::string key = "Key_" + std::to_string(k);
            switch (k % 3) {
                case 0:
                    prefs.SetInt(key, round * k);
                    break;
                case 1:
                    prefs.SetFloat(key, static_cast<float>(round) * 0.5f);
                    break;
                default:
                    prefs.SetString(key, "واژه " + std::to_string(round));
                    break;
            }
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        bool ok = prefs.Save();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        if (!ok) state.SkipWithError("Save failed");
    }
    // The slowest single save of this repetition; the "max" row gives the slowest of all.
    state.counters["worst_ms"] = worst;
    prefs.Close();
    fs::remove_all(dir);
}

static double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_Save40Keys)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(20)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
