// Cost of one game-like frame drawn headless at 1080x1920: World::Step plus DrawFrame over a
// grid of 30 lettered tiles, a 40-key keyboard and 20 Persian labels. Prints peak memory.
// `--screenshot FILE` writes the scene as PNG before measuring.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

namespace {

using namespace engine;

// Builds a fixed scene of tiles, keys and labels in the global World and times stepping and
// drawing it, once left alone and once with tiles turning and a score changing. Measure makes the
// renderer, builds the scene anew and draws one frame before timing starts. The main function must
// set the engine settings before any of this, takes out its own screenshot option and hands the
// other arguments to the benchmark library. The table has 40 entries, one for each key, and the
// tiles use the first 30.
const char* kLetters[] = {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ",
                          "س", "ش", "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م",
                          "ن", "و", "ه", "ی", "آ", "ئ", "ء", "ؤ", "ة", "أ", "إ", "ك"};

// Borrowed pointers to objects in the World. Build resets the World, so a Scene must not be used
// after the next Build. Tiles are stored row by row from the top, so the first five are the top
// row.
struct Scene {
    std::vector<RectTransform*> tiles;
    RtlText* score = nullptr;
};

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Place(anchor, size, pos);
    return g;
}

// The text stretches over its parent, so the parent's size decides the label's box.
RtlText* Label(GameObject* parent, const std::string& text, float size, Color color, bool bold = false) {
    GameObject* g = GameObject::Create("Text", parent);
    RectTransform::Of(g)->Stretch();
    auto* t = g->AddComponent<RtlText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    return t;
}

// Starts with a reset because the benchmark library may call Measure several times, and the scenes
// would otherwise pile up.
Scene Build() {
    World::Reset();
    Scene s;
    // Stays open until the function returns, so callers step the World only after the whole scene
    // exists.
    World::BuildScope scope;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bg = Child(canvas, "Background", {0.5f, 0.5f}, {1080, 1920}, {})->AddComponent<Image>();
    bg->SetSprite("bg_plain");
    const Color tileColors[] = {Color::Rgb255(92, 201, 74), Color::Rgb255(245, 184, 46),
                                Color::Rgb255(154, 160, 181), Color::White()};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) {
            // Columns run from x = 370 down to -370 and rows from y = -300 to -1225. A step of 185
            // leaves 15 units between tiles of 170.
            int i = row * 5 + col;
            // Right to left: the first letter of a row sits on the right.
            GameObject* tile = Child(canvas, "Tile" + std::to_string(i), {0.5f, 1}, {170, 170},
                                     {(2 - col) * 185.f, -300.f - row * 185.f});
            auto* img = tile->AddComponent<Image>();
            img->SetSprite("tile_white");
            img->SetType(Image::Type::Sliced);
            // Four colours over five columns shift by one in each row: the first tile of row 0 has
            // colour 0, that of row 1 (i = 5) colour 1.
            img->SetColor(tileColors[i % 4]);
            Label(tile, kLetters[i % 40], 100, Color::Rgb255(43, 35, 80), true);
            s.tiles.push_back(RectTransform::Of(tile));
        }
    GameObject* keyboard = Child(canvas, "Keyboard", {0.5f, 0}, {1060, 640}, {0, 340});
    for (int i = 0; i < 40; ++i) {
        // Four rows of ten keys, also from right to left: column 0 is at x = 468 and column 9 at
        // -468.
        int row = i / 10, col = i % 10;
        GameObject* key = Child(keyboard, std::string("Key") + kLetters[i], {0.5f, 1}, {96, 140},
                                {(4.5f - col) * 104.f, -80.f - row * 150.f});
        auto* img = key->AddComponent<Image>();
        img->SetSprite("key");
        img->SetType(Image::Type::Sliced);
        // Picks keys 3, 10, 17, 24, 31 and 38, so the keyboard mixes two materials.
        if (i % 7 == 3) img->SetMaterial(Image::Material::Grey);
        Label(key, kLetters[i], 64, Color::Rgb255(43, 35, 80));
    }
    GameObject* header = Child(canvas, "Header", {0.5f, 1}, {1080, 200}, {0, -100});
    auto* group = header->AddComponent<CanvasGroup>();
    group->SetAlpha(0.9f);
    for (int i = 0; i < 20; ++i) {
        // Four columns and five rows, from x = 140 to 935 and y = -30 to -174.
        GameObject* box = Child(header, "Label" + std::to_string(i), {0, 1}, {260, 48},
                                {140.f + (i % 4) * 265.f, -30.f - (i / 4) * 36.f});
        auto* t = Label(box, i == 0 ? "امتیاز: 120" : "حدس بزن", 30, Color::White());
        if (i == 0) s.score = t;
    }
    GameObject* ring = Child(canvas, "Ring", {0, 0}, {160, 160}, {120, 120});
    auto* ringImage = ring->AddComponent<Image>();
    ringImage->SetSprite("ring");
    ringImage->SetType(Image::Type::Filled);
    ringImage->SetFillAmount(0.65f);
    return s;
}

// On Linux ru_maxrss is in kilobytes. It is the highest value since the process began and never
// falls, so a later benchmark also shows the peak of an earlier one.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Measure(benchmark::State& state, bool animate) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    Scene scene = Build();
    // One frame before the loop keeps the work of the first draw out of the timing.
    World::Step(1 / 60.f);
    renderer->DrawFrame();
    int frame = 0;
    for (auto _ : state) {
        // The tiles turn 6 degrees a frame and start over after 30 frames: frame 29 is at 174
        // degrees, frame 30 at 0.
        if (animate) {
            // A row of tiles flipping and a score that counts up: what a reveal frame costs.
            for (int i = 0; i < 5; ++i)
                scene.tiles[static_cast<size_t>(i)]->SetLocalEulerAngles(
                    {0, static_cast<float>(frame * 6 % 180), 0});
            // The number differs from one frame to the next, so the label never keeps its old
            // text.
            scene.score->SetText("امتیاز: " + std::to_string(frame % 1000));
        }
        World::Step(1 / 60.f);
        renderer->DrawFrame();
        ++frame;
    }
    // Read after the loop, so these figures describe the last frame and are not averages.
    const auto& st = renderer->LastStats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    state.counters["labelsShaped"] = st.labelsShaped;
    state.counters["peakRssMB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}

void BM_StaticFrame(benchmark::State& state) {
    Measure(state, false);
}
void BM_AnimatedFrame(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A phone-sized portrait canvas with the fonts in assets/, as a game would set it.
    EngineSettings settings;
    settings.background = Color::Rgb255(17, 20, 58);
    settings.regularFont = "fonts/Vazirmatn-Regular.ttf";
    settings.boldFont = "fonts/Vazirmatn-Bold.ttf";
    settings.referenceResolution = {1080, 1920};
    EngineSettings::Set(settings);
    // Collects what the benchmark library should see. The loop starts at 0 so that the program
    // name stays in front.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            auto renderer = Renderer::CreateHeadless(1080, 1920);
            Scene scene = Build();
            // Turns the middle tile of the top row, so the picture also shows a tile in mid-flip.
            scene.tiles[2]->SetLocalEulerAngles({0, 60, 0});
            World::Step(1 / 60.f);
            std::string error = renderer ? renderer->Screenshot(argv[++i]) : "no renderer";
            if (!error.empty()) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    World::Reset();  // objects left alive at exit would outlive the engine's own statics
    std::printf("peak RSS: %.1f MB\n", static_cast<double>(PeakRssKb()) / 1024.0);
    return 0;
}
