// What the own mixer costs: decoding the shipped music loop with stb_vorbis (done once, when a
// window's game loads its sounds) and one audio callback's worth of mixing with every voice busy.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Assets.h"

namespace {

using namespace engine;

void DecodeMusic(benchmark::State& state) {
    const auto path = Assets::Find("sounds/music.ogg");
    if (!path) {
        state.SkipWithError("sounds/music.ogg missing: build the assets first");
        return;
    }
    std::ifstream in(*path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t samples = 0;
    for (auto _ : state) {
        std::string error;
        auto sound = VorbisDecoder::Decode(bytes, error);
        if (!sound) {
            state.SkipWithError(error.c_str());
            return;
        }
        samples = sound->samples.size();
        benchmark::DoNotOptimize(sound);
    }
    state.counters["MB_decoded"] = static_cast<double>(samples * sizeof(int16_t)) / 1e6;
    state.counters["MB_ogg"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(DecodeMusic)->Unit(benchmark::kMillisecond);

// 1024 stereo frames: the buffer the device asks for, at 44.1 kHz every 23 ms.
void MixAllVoices(benchmark::State& state) {
    Mixer mixer;
    std::vector<int16_t> clip(44100 * 2);
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    mixer.PlayMusic(clip, true);
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        if (mixer.PlayingEffects() < Mixer::kEffectVoices)
            for (int v = 0; v < Mixer::kEffectVoices; ++v) mixer.PlayEffect(clip);
        mixer.Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixAllVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
