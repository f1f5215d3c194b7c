// Cost of laying out Persian labels once fonts and glyphs are cached (the steady state of a frame
// that re-lays out a label, e.g. a changing score or a tile's letter).
#include <benchmark/benchmark.h>

#include "engine/core/EngineSettings.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

// The fonts in assets/, named before any library is made.
[[maybe_unused]] const bool fontsNamed = [] {
    EngineSettings s;
    s.regularFont = "fonts/Vazirmatn-Regular.ttf";
    s.boldFont = "fonts/Vazirmatn-Bold.ttf";
    EngineSettings::Set(s);
    return true;
}();

struct Warm {
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout{fonts, atlas};
};

void LayoutWarm(benchmark::State& state, const std::string& text, TextLayoutOptions options) {
    Warm w;
    if (!w.fonts.HasWeight(FontWeight::Regular)) {
        state.SkipWithError("font missing: run scripts/setup");
        return;
    }
    w.layout.Layout(text, options);  // fills the font cache and the atlas
    size_t glyphs = 0;
    for (auto _ : state) {
        auto r = w.layout.Layout(text, options);
        glyphs = r.GlyphCount();
        benchmark::DoNotOptimize(r);
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}

TextLayoutOptions Label(float size) {
    TextLayoutOptions o;
    o.rightToLeft = true;
    o.fontSize = size;
    o.boxSize = {600, 120};
    o.hAlign = TextHAlign::Center;
    o.vAlign = TextVAlign::Middle;
    return o;
}

// 40 letters in 12 words.
const std::string kSentence = "امروز یک کلمهٔ پنج حرفی تازه را حدس بزن تا جایزه ببر";

void BM_PersianWord5(benchmark::State& state) {
    LayoutWarm(state, "کتابی", Label(48));
}
void BM_PersianSentence40(benchmark::State& state) {
    LayoutWarm(state, kSentence, Label(32));
}
void BM_PersianSentence40WrapBestFit(benchmark::State& state) {
    TextLayoutOptions o = Label(64);
    o.boxSize = {300, 100};
    o.wrap = true;
    o.bestFit = true;
    o.minFontSize = 12;
    LayoutWarm(state, kSentence, o);
}

BENCHMARK(BM_PersianWord5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PersianSentence40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PersianSentence40WrapBestFit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
