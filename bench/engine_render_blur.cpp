// What the blurred page background costs: decoding bg_plain and blurring it, made once per run
// while the main scene is built. Goal: under 50 ms, a hitch no one sees behind the scene change.
#include <benchmark/benchmark.h>

#include "engine/render/BlurredSprite.h"
#include "engine/render/PixelBlur.h"

namespace {

void BM_BlurredBackground(benchmark::State& state) {
    for (auto _ : state) {
        engine::BlurredSprite::Clear();
        benchmark::DoNotOptimize(engine::BlurredSprite::Make("bg_plain", 28));
    }
}
BENCHMARK(BM_BlurredBackground)->Unit(benchmark::kMillisecond);

// The blur alone on a full-size 1080x1920 picture, without the smaller working copy.
void BM_FullSizeBlur(benchmark::State& state) {
    std::vector<uint8_t> px(1080u * 1920u * 4u, 128);
    for (auto _ : state) {
        engine::PixelBlur::Blur(px, 1080, 1920, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(px.data());
    }
}
BENCHMARK(BM_FullSizeBlur)->Arg(8)->Arg(28)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
