/*
 * Renders small canvas scenes without a window and checks single pixels, mostly at points just
 * inside and just outside the expected shape. A renderer test builds its objects through the
 * fixture, draws, and only then probes, because the probe reads the last drawn frame. One canvas
 * unit is half a pixel at the fixture's size, so a 200 unit rect is 100 pixels wide. Scenes are
 * often drawn for several frames, since a new tint, scale or angle takes one drawing path and a
 * steady one may take another through cached copies. The TextureCacheTest cases call that cache
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

using Image = engine::Image;

class RendererTest : public RenderFixture {};

// The picture is white, so the product of sprite and tint is the tint itself. The rects span x 100
// to 300 and 500 to 700, which leaves x = 400 in the gap between them.
TEST_F(RendererTest, TintMultipliesTheSpriteAndAFlatRectUsesItsColour) {
    WritePicture("t_white", 8, 8, Color::White());
    MakeImage("Tinted", {200, 200}, {200, 200}, Color::Rgb255(255, 128, 0), Sprite::Get("t_white"));
    MakeImage("Flat", {600, 200}, {200, 200}, Color::Rgb255(0, 200, 100));
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({200, 200}), 255, 128, 0)) << Show(At({200, 200}));
    EXPECT_TRUE(Near(At({600, 200}), 0, 200, 100)) << Show(At({600, 200}));
    EXPECT_TRUE(Near(At({400, 200}), 0, 0, 0)) << "between the two is background";
}

// Half of white over (0, 0, 200) gives 127.5 in red and green and 127.5 + 100 = 227.5 in blue,
// hence the expected 128, 128, 228.
TEST_F(RendererTest, AlphaBlendsOverTheBackground) {
    MakeImage("Half", {200, 200}, {200, 200}, Color(1, 1, 1, 0.5f));
    renderer->SetBackground(Color::Rgb255(0, 0, 200));
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({200, 200}), 128, 128, 228)) << Show(At({200, 200}));
}

// The fixture's own renderer had its background set by hand, so a second one is created here to
// see the value come from the settings alone.
TEST_F(RendererTest, ANewRendererClearsToTheBackgroundOfTheSettings) {
    const EngineSettings before = EngineSettings::Get();
    EngineSettings s = before;
    s.background = Color::Rgb255(10, 120, 30);
    EngineSettings::Set(s);
    auto made = Renderer::CreateHeadless(kWidth, kHeight);
    // The settings are shared by the whole process. They go back before the first assertion,
    // because a failing ASSERT returns at once and would leave the changed background to later
    // tests.
    EngineSettings::Set(before);
    ASSERT_NE(made, nullptr);
    made->DrawFrame();
    EXPECT_TRUE(Near(made->ReadPixel(5, 5), 10, 120, 30)) << Show(made->ReadPixel(5, 5));
}

// The expected grey is 255 times the product of the group alphas that apply: 0.5 x 0.5 gives 64,
// while an inner group that ignores its parents counts only its own 0.5 and gives 128.
TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    struct Case {
        float outer, inner;
        bool ignoreParent;
        int expected;
    } cases[] = {{0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64}, {0.5f, 0.5f, true, 128}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        // The reset drops the previous case's objects, so the canvas pointer must be set anew
        // before Node is called: a node without a parent is attached to it. The renderer itself
        // lives on through all the cases.
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* outer = Node("Outer", nullptr, {300, 300}, {400, 400});
        outer->AddComponent<CanvasGroup>()->SetAlpha(c.outer);
        // Children are placed relative to their parent's centre, so {0, 0} here and for the image
        // below keeps both centred on canvas point (300, 300), where the probe reads.
        GameObject* inner = Node("Inner", outer, {0, 0}, {400, 400});
        auto* group = inner->AddComponent<CanvasGroup>();
        group->SetAlpha(c.inner);
        group->SetIgnoreParentGroups(c.ignoreParent);
        MakeImage("White", {0, 0}, {200, 200}, Color::White(), nullptr, inner);
        renderer->DrawFrame();
        int v = c.expected;
        EXPECT_TRUE(Near(At({300, 300}), v, v, v))
            << c.outer << " x " << c.inner << ": " << Show(At({300, 300}));
    }
}

// Overlapping rects of different colours show who was drawn last. The parent reaches from 100 to
// 500 and its child from 250 to 350, so y = 420 hits the parent alone; likewise x = 870 lies on
// First (700 to 900) but beyond Second (750 to 850).
TEST_F(RendererTest, DrawsParentsFirstSiblingsInOrderAndSkipsHiddenParts) {
    Image* parent = MakeImage("Parent", {300, 300}, {400, 400}, Color::Rgb255(255, 0, 0));
    MakeImage("Child", {0, 0}, {100, 100}, Color::Rgb255(0, 255, 0), nullptr, parent->GetGameObject());
    Image* first = MakeImage("First", {800, 300}, {200, 200}, Color::Rgb255(0, 0, 255));
    MakeImage("Second", {800, 300}, {100, 100}, Color::Rgb255(255, 255, 0));
    Image* inactive = MakeImage("Inactive", {300, 900}, {200, 200}, Color::White());
    inactive->GetGameObject()->SetActive(false);
    Image* disabled = MakeImage("Disabled", {800, 900}, {200, 200}, Color::White());
    disabled->SetEnabled(false);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({300, 300}), 0, 255, 0)) << "child over parent";
    EXPECT_TRUE(Near(At({300, 420}), 255, 0, 0));
    EXPECT_TRUE(Near(At({800, 300}), 255, 255, 0)) << "later sibling on top";
    EXPECT_TRUE(Near(At({870, 300}), 0, 0, 255));
    EXPECT_TRUE(Near(At({300, 900}), 0, 0, 0));
    EXPECT_TRUE(Near(At({800, 900}), 0, 0, 0));

    // First is the larger of the two, so once it is the last sibling it hides Second completely
    // and the shared centre turns from yellow to blue.
    first->GetGameObject()->SetAsLastSibling();
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({800, 300}), 0, 0, 255)) << "sibling index decides the order";
}

// A turn about the vertical axis scales the width by the cosine of the angle and leaves the height
// alone. The probe at y = 1100 is 140 units above the centre and close to the side edge; with
// perspective one side would grow taller and the other shorter.
TEST_F(RendererTest, FlipAboutTheVerticalAxisNarrowsWithoutPerspective) {
    WritePicture("t_white", 8, 8, Color::White());
    Image* tile = MakeImage("Tile", {540, 960}, {400, 400}, Color::White(), Sprite::Get("t_white"));
    auto* rt = tile->GetRectTransform();
    // The two angles lie on either side of edge-on. Both leave 200 x 0.174, about 35 units, to
    // each side of the centre, and at 100 degrees the back faces the viewer, which must still be
    // drawn.
    for (float degrees : {80.f, 100.f}) {
        rt->SetLocalEulerAngles({0, degrees, 0});
        renderer->DrawFrame();
        float half = 200 * std::fabs(std::cos(degrees * 3.14159265f / 180));  // about 35 canvas units
        EXPECT_TRUE(Near(At({540, 960}), 255, 255, 255)) << degrees;
        EXPECT_TRUE(Near(At({540 + half - 8, 1100}), 255, 255, 255)) << degrees << ": full height kept";
        EXPECT_TRUE(Near(At({540 + half + 10, 960}), 0, 0, 0)) << degrees;
        EXPECT_TRUE(Near(At({540 - half - 10, 960}), 0, 0, 0)) << degrees;
        EXPECT_TRUE(Near(At({540, 960 + 210}), 0, 0, 0)) << degrees << ": no perspective growth";
    }
    // Turned by 45 degrees the square's corners reach 200 x 1.414, about 283 units, from the
    // centre, so 270 straight up is inside. The point (180, 180) is outside, because 180 + 180 is
    // more than 283.
    rt->SetLocalEulerAngles({0, 0, 45});
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({540, 960 + 270}), 255, 255, 255)) << "a diamond reaches past the square's top";
    EXPECT_TRUE(Near(At({540 + 180, 960 + 180}), 0, 0, 0)) << "and leaves its corner";
}

// Half scale brings the edges from 200 to 100 units from the centre. The probes at 90 and 110
// bracket the new edge, and a scale about a corner would shift the rect away from them.
TEST_F(RendererTest, ScaleShrinksAboutThePivot) {
    Image* img = MakeImage("Scaled", {540, 960}, {400, 400}, Color::White());
    img->GetRectTransform()->SetLocalScale({0.5f, 0.5f, 1});
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({540 + 90, 960 + 90}), 255, 255, 255));
    EXPECT_TRUE(Near(At({540 + 110, 960}), 0, 0, 0));
}

// Each probe sits on the diagonal of one quadrant, well away from the boundaries at quarter steps.
// Counterclockwise filling also starts at twelve, so 0.25 lights the upper left and 0.75 leaves
// only the upper right dark. Amounts 0 and 1 check that the ends give nothing and the full
// picture.
TEST_F(RendererTest, RadialFillCoversQuadrantsClockwiseFromTwelve) {
    struct Case {
        float amount;
        bool clockwise;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    } cases[] = {
        {0.25f, true, true, false, false, false},  {0.5f, true, true, true, false, false},
        {0.25f, false, false, false, false, true}, {0.75f, false, false, true, true, true},
        {0, true, false, false, false, false},     {1, true, true, true, true, true},
    };
    WritePicture("t_white", 8, 8, Color::White());
    Image* ring = MakeImage("Ring", {540, 960}, {400, 400}, Color::White(), Sprite::Get("t_white"));
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    for (const Case& c : cases) {
        ring->SetFillAmount(c.amount);
        ring->SetFillClockwise(c.clockwise);
        renderer->DrawFrame();
        auto lit = [&](float dx, float dy) { return At({540 + dx, 960 + dy}).r > 128; };
        std::string what = std::to_string(c.amount) + (c.clockwise ? " cw" : " ccw");
        EXPECT_EQ(lit(100, 100), c.upperRight) << what;
        EXPECT_EQ(lit(100, -100), c.lowerRight) << what;
        EXPECT_EQ(lit(-100, -100), c.lowerLeft) << what;
        EXPECT_EQ(lit(-100, 100), c.upperLeft) << what;
    }
    // An eighth is 45 degrees from twelve. The probe at (40, 180) lies about 12.5 degrees round
    // and is filled; the one at (180, 40) lies about 77.5 degrees round and is not.
    ring->SetFillAmount(0.125f);
    ring->SetFillClockwise(true);
    renderer->DrawFrame();
    EXPECT_TRUE(At({540 + 40, 960 + 180}).r > 128) << "an eighth: just right of twelve";
    EXPECT_FALSE(At({540 + 180, 960 + 40}).r > 128) << "but not down to three";
}

// Pure red becomes 76, which is 255 times the usual luma weight of 0.299 and not the plain average
// of 85. The second image uses the same picture with the normal material, so a grey result must
// not leak into it.
TEST_F(RendererTest, GreyMaterialDesaturatesAndNormalKeepsColour) {
    WritePicture("t_red", 8, 8, Color::Rgb255(255, 0, 0));
    Image* grey = MakeImage("Grey", {300, 300}, {200, 200}, Color::White(), Sprite::Get("t_red"));
    grey->SetMaterial(Image::Material::Grey);
    MakeImage("Red", {700, 300}, {200, 200}, Color::White(), Sprite::Get("t_red"));
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({300, 300}), 76, 76, 76)) << Show(At({300, 300}));
    EXPECT_TRUE(Near(At({700, 300}), 255, 0, 0)) << Show(At({700, 300}));
}

// The same 30 x 30 sprite with 10 unit borders is drawn twice at 300 x 300. Sliced, only the
// middle stretches; simple, everything grows tenfold and the border becomes 100 units wide. The
// left edges are at x = 150 and x = 600.
TEST_F(RendererTest, SlicedKeepsBordersAtTheirSize) {
    WritePicture("t_frame", 30, 30, Color::Rgb255(0, 0, 255), 10, Color::Rgb255(255, 0, 0));
    Sprite frame{"t_frame", {30, 30}, {10, 10, 10, 10}};
    Image* sliced = MakeImage("Sliced", {300, 500}, {300, 300}, Color::White(), &frame);
    sliced->SetType(Image::Type::Sliced);
    Image* simple = MakeImage("Simple", {750, 500}, {300, 300}, Color::White(), &frame);
    renderer->DrawFrame();
    // 30 canvas units in from the edge: past a 10-unit border, inside a stretched one (100 units).
    EXPECT_TRUE(Near(At({150 + 30, 500}), 0, 0, 255, 40)) << Show(At({180, 500}));
    // Only 4 units in from the left edge the sliced image must still show its red border; together
    // with the probe above this brackets the border's 10 units.
    EXPECT_TRUE(Near(At({150 + 4, 500}), 255, 0, 0, 40)) << Show(At({154, 500}));
    EXPECT_TRUE(Near(At({600 + 30, 500}), 255, 0, 0, 40)) << Show(At({630, 500}));
    (void)simple;
}

// The sprite's size is 2 to 1, so in a 400 x 400 rect it draws at 400 x 200, centred. It then ends
// 100 units above the centre, between the probes at 80 and 130, while the probe at 190 to the side
// shows that the full width is used.
TEST_F(RendererTest, PreserveAspectLetterboxesTheSprite) {
    WritePicture("t_wide", 20, 10, Color::White());
    Sprite wide{"t_wide", {200, 100}};
    Image* img = MakeImage("Wide", {540, 960}, {400, 400}, Color::White(), &wide);
    img->SetPreserveAspect(true);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({540, 960 + 80}), 255, 255, 255));
    EXPECT_TRUE(Near(At({540, 960 + 130}), 0, 0, 0));
    EXPECT_TRUE(Near(At({540 + 190, 960}), 255, 255, 255));
}

// Drawing twice is what tests the "once": a warning raised in each frame on top of the lookup's
// would pass the limit of two. The image falls back to a flat rect in its own colour.
TEST_F(RendererTest, MissingPictureDrawsAFlatRectAndWarnsOnce) {
    int warnings = 0;
    // The sink is in place before Sprite::Get runs, so that a warning from the lookup is counted
    // too. It captures the local counter by reference and must therefore be taken out again before
    // the test ends.
    auto old = Log::SetSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Warning && line.find("t_nothing") != std::string::npos) ++warnings;
    });
    MakeImage("Missing", {540, 960}, {200, 200}, Color::Rgb255(0, 255, 0), Sprite::Get("t_nothing"));
    renderer->DrawFrame();
    renderer->DrawFrame();
    Log::SetSink(old);
    EXPECT_TRUE(Near(At({540, 960}), 0, 255, 0));
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 2) << "the asset lookup and the renderer may each say it, once";
}

TEST_F(RendererTest, RealArtLoadsFromTheBuild) {
    Image* tile = MakeImage("Tile", {540, 960}, {180, 180}, Color::White(), Sprite::Get("tile_white"));
    tile->SetType(Image::Type::Sliced);
    renderer->DrawFrame();
    Renderer::Pixel p = At({540, 960});
    EXPECT_GT(p.r + p.g + p.b, 600) << "tile_white is near white: " << Show(p);
}

// No DrawFrame comes before the call, so Screenshot has to render the current scene itself.
// Success is an empty string; a path in a directory that does not exist must give a message
// instead.
TEST_F(RendererTest, ScreenshotWritesAPngOfTheFrame) {
    MakeImage("Red", {300, 300}, {200, 200}, Color::Rgb255(255, 0, 0));
    auto path = artRoot / "shot.png";
    ASSERT_EQ(renderer->Screenshot(path.string()), "");
    std::string error;
    auto png = PngFile::Read(path, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, kWidth);
    EXPECT_EQ(png->height, kHeight);
    Vector2 s = Canvas::CanvasToScreen({300, 300});
    // The image holds four bytes per pixel in rows without padding, top row first, so the screen
    // point from CanvasToScreen indexes it directly.
    const uint8_t* p = &png->rgba[(static_cast<size_t>(s.y) * kWidth + static_cast<size_t>(s.x)) * 4];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
    EXPECT_NE(renderer->Screenshot((artRoot / "no_dir" / "x.png").string()), "");
}

TEST_F(RendererTest, ScreenshotHoldsExactlyTheDrawnPixelsOpaque) {
    // Blending leaves partial alpha on the surface; the file has the surface's colours, opaque.
    renderer->SetBackground(Color::Rgb255(20, 40, 60));
    // Over the background this mixes to about (15, 80, 145): half of 10 + 20, of 120 + 40 and of
    // 230 + 60. The three channels differ, so swapped or wrongly scaled colours in the file would
    // show.
    MakeImage("Mixed", {300, 300}, {200, 200}, Color(10 / 255.f, 120 / 255.f, 230 / 255.f, 0.5f));
    MakeImage("Solid", {700, 300}, {200, 200}, Color::Rgb255(250, 5, 128));
    auto path = artRoot / "exact.png";
    ASSERT_EQ(renderer->Screenshot(path.string()), "");
    std::string error;
    auto png = PngFile::Read(path, &error);
    ASSERT_TRUE(png) << error;
    // The points are the blended rect, the solid rect and bare background. The file is compared
    // with ReadPixel exactly, without the tolerance used elsewhere, because both must come from
    // the same frame.
    for (Vector2 at : {Vector2{300, 300}, Vector2{700, 300}, Vector2{540, 1500}}) {
        const Vector2 s = Canvas::CanvasToScreen(at);
        const Renderer::Pixel drawn = renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        const uint8_t* p = &png->rgba[(static_cast<size_t>(s.y) * kWidth + static_cast<size_t>(s.x)) * 4];
        EXPECT_EQ(p[0], drawn.r) << Show(drawn);
        EXPECT_EQ(p[1], drawn.g) << Show(drawn);
        EXPECT_EQ(p[2], drawn.b) << Show(drawn);
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_TRUE(Near(At({700, 300}), 250, 5, 128)) << Show(At({700, 300}));
}

TEST_F(RendererTest, PicturesOfHiddenObjectsAreReadAheadOfTheirFirstShowing) {
    // Shown only later, the popup's picture must already be in memory: the file is gone by then.
    WritePicture("t_later", 8, 8, Color::Rgb255(0, 200, 0));
    Image* later = MakeImage("Later", {540, 960}, {200, 200}, Color::White(), Sprite::Get("t_later"));
    later->GetGameObject()->SetActive(false);
    MakeImage("Shown", {300, 300}, {100, 100}, Color::Rgb255(255, 0, 0));
    // The hidden picture is not needed for any of these frames; they only give the renderer the
    // chance to read it ahead. Without that, the file removed below could not be loaded, and the
    // white fallback rect would appear instead of green.
    for (int frame = 0; frame < 5; ++frame) renderer->DrawFrame();
    std::filesystem::remove(artRoot / "art" / "t_later.png");
    later->GetGameObject()->SetActive(true);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({540, 960}), 0, 200, 0)) << Show(At({540, 960}));
    EXPECT_FALSE(renderer->PreloadPending());
}

// The canvas must report the new size right after Resize, before another frame is drawn. At
// converts through the canvas as well, so the same canvas point still finds the image at half the
// former resolution.
TEST_F(RendererTest, ResizeFollowsTheNewSizeAndKeepsDrawing) {
    MakeImage("Red", {540, 960}, {200, 200}, Color::Rgb255(255, 0, 0), Sprite::Get("tile_white"));
    renderer->DrawFrame();
    renderer->Resize(270, 480);
    EXPECT_EQ(Canvas::ScreenSize().x, 270);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->Width(), 270);
    EXPECT_GT(At({540, 960}).r, 200);
}

// Steady tints are baked into cached copies (slices, resized pictures); the first frame of a
// tint is modulated instead. Either way the colour on screen is the tint of this frame.
TEST_F(RendererTest, ATintChangeShowsAtOnceOverABakedCopy) {
    // All three cases are white at the centre, where the probe reads, so the expected colour there
    // is the tint itself. The grey border only matters as something to slice.
    WritePicture("t_frame", 30, 30, Color::White(), 10, Color::Rgb255(128, 128, 128));
    WritePicture("t_white100", 100, 100, Color::White());
    Sprite frame{"t_frame", {30, 30}, {10, 10, 10, 10}};
    struct Case {
        const char* what;
        const Sprite* sprite;
        Image::Type type;
    } cases[] = {
        {"sliced", &frame, Image::Type::Sliced},
        {"picture stretched", &frame, Image::Type::Simple},
        {"picture at its own size", Sprite::Get("t_white100"), Image::Type::Simple},  // 200 units = 100 px
    };
    const Color red = Color::Rgb255(255, 0, 0), blue = Color::Rgb255(0, 0, 255);
    for (const Case& c : cases) {
        // The old image goes, but the renderer and whatever it has cached stay, so a copy made for
        // an earlier case must not turn up in a later one.
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Image* img = MakeImage("Img", {540, 960}, {200, 200}, red, c.sprite);
        img->SetType(c.type);
        renderer->DrawFrame();
        Renderer::Pixel modulated = At({540, 960});
        EXPECT_TRUE(Near(modulated, 255, 0, 0)) << c.what << Show(modulated);
        renderer->DrawFrame();
        renderer->DrawFrame();
        // The comparison is with the first frame's actual pixel and not with ideal red, at a
        // tighter tolerance of 2, so that switching to a copy causes no visible step in colour.
        EXPECT_TRUE(Near(At({540, 960}), modulated.r, modulated.g, modulated.b, 2))
            << c.what << ": the baked copy matches the modulated frame " << Show(At({540, 960}));
        // Red and blue share no channel. A stale red copy would stay red, and one tinted a second
        // time would come out black, so both mistakes show.
        img->SetColor(blue);
        renderer->DrawFrame();
        EXPECT_TRUE(Near(At({540, 960}), 0, 0, 255)) << c.what << " on the change " << Show(At({540, 960}));
        renderer->DrawFrame();
        renderer->DrawFrame();
        EXPECT_TRUE(Near(At({540, 960}), 0, 0, 255)) << c.what << " once steady " << Show(At({540, 960}));
    }
}

// A steady scale draws a copy made at the scaled size; a new scale must show on its first frame.
TEST_F(RendererTest, AScaleChangeShowsAtOnceOverACopyAtScreenSize) {
    WritePicture("t_frame", 30, 30, Color::White(), 10, Color::Rgb255(255, 0, 0));
    Sprite frame{"t_frame", {30, 30}, {10, 10, 10, 10}};
    for (Image::Type type : {Image::Type::Sliced, Image::Type::Simple}) {
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Image* img = MakeImage("Img", {540, 960}, {200, 200}, Color::White(), &frame);
        img->SetType(type);
        // Growing, shrinking and growing again catches a stale copy in both directions: at 0.5 an
        // old copy of scale 1.5 would still cover the outer probe, and at 1 an old copy of scale
        // 0.5 would not reach the inner one.
        for (float scale : {1.5f, 0.5f, 1.f}) {
            img->GetRectTransform()->SetLocalScale({scale, scale, 1});
            for (int i = 0; i < 3; ++i) {
                renderer->DrawFrame();
                const float half = 100 * scale;
                EXPECT_TRUE(Near(At({540, 960}), 255, 255, 255, 40)) << scale << " frame " << i;
                // Only red is checked, because this point may fall on the red border or on the
                // white middle depending on type and scale, and both have full red. At scale 1.5
                // the edge is 150 units out and the two probes are at 144 and 156.
                EXPECT_GT(At({540 + half - 6, 960}).r, 200)
                    << scale << " frame " << i << ": the edge is inside";
                EXPECT_TRUE(Near(At({540 + half + 6, 960}), 0, 0, 0))
                    << scale << " frame " << i << ": and ends there";
            }
        }
    }
}

// A frame that opens with an opaque picture over the whole screen skips the clear; one that
// leaves any of the screen uncovered must not, or the last frame shows through.
TEST_F(RendererTest, TheClearIsSkippedOnlyUnderAWholeScreenPicture) {
    WritePicture("t_opaque", 16, 16, Color::Rgb255(200, 0, 0));
    // Dividing the pixel size by the scale gives the size in canvas units, 1080 x 1920, so that
    // the picture covers the screen exactly when the offset is 0.
    const Vector2 canvasSize{kWidth / Canvas::ScaleFactor(), kHeight / Canvas::ScaleFactor()};
    for (float offset : {0.f, 20.f}) {
        World::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        MakeImage("Back", {canvasSize.x / 2 + offset, canvasSize.y / 2}, canvasSize, Color::White(),
                  Sprite::Get("t_opaque"));
        // The mark spans x 0 to 16, inside the 20 unit strip that the shifted picture leaves open.
        // Once it is disabled nothing draws there any more, so green left over from the last frame
        // would mean that the clear was skipped.
        Image* mark = MakeImage("Mark", {8, 960}, {16, 100}, Color::Rgb255(0, 255, 0));
        for (int i = 0; i < 3; ++i) renderer->DrawFrame();
        EXPECT_TRUE(Near(At({8, 960}), 0, 255, 0)) << offset << Show(At({8, 960}));
        mark->SetEnabled(false);
        for (int i = 0; i < 3; ++i) renderer->DrawFrame();
        if (offset == 0)
            EXPECT_TRUE(Near(At({8, 960}), 200, 0, 0)) << Show(At({8, 960}));
        else
            EXPECT_TRUE(Near(At({8, 960}), 0, 0, 0))
                << "the uncovered strip is cleared " << Show(At({8, 960}));
        EXPECT_TRUE(Near(At({540, 960}), 200, 0, 0)) << offset << Show(At({540, 960}));
    }
}

// One picture is used with several tints, materials and sizes in the same frame, so a copy looked
// up by name alone would give wrong results. Green over (255, 200, 0) leaves 200, and the grey
// value follows from 0.299 x 255 + 0.587 x 200, about 193.
TEST_F(RendererTest, CopiesOfOnePictureKeepTheirOwnTintMaterialAndSize) {
    WritePicture("t_light", 8, 8, Color::Rgb255(255, 200, 0));
    const Sprite* light = Sprite::Get("t_light");
    MakeImage("Red", {200, 300}, {200, 200}, Color::Rgb255(255, 0, 0), light);
    MakeImage("Green", {500, 300}, {200, 200}, Color::Rgb255(0, 255, 0), light);
    MakeImage("Plain", {800, 300}, {100, 100}, Color::White(), light);
    MakeImage("Grey", {200, 700}, {200, 200}, Color::White(), light)->SetMaterial(Image::Material::Grey);
    MakeImage("Big", {700, 900}, {500, 500}, Color::White(), light);
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    EXPECT_TRUE(Near(At({200, 300}), 255, 0, 0)) << Show(At({200, 300}));
    EXPECT_TRUE(Near(At({500, 300}), 0, 200, 0)) << Show(At({500, 300}));
    EXPECT_TRUE(Near(At({800, 300}), 255, 200, 0)) << Show(At({800, 300}));
    EXPECT_TRUE(Near(At({200, 700}), 193, 193, 193)) << Show(At({200, 700}));
    EXPECT_TRUE(Near(At({920, 1120}), 255, 200, 0))
        << "the big copy covers its whole rect " << Show(At({920, 1120}));
}

// More sizes in one frame than the cache keeps: the oldest copies go while geometry queued
// for them must already be drawn (ASan sees a freed texture read otherwise).
TEST_F(RendererTest, ManyCopySizesInOneFrameAllDraw) {
    WritePicture("t_frame", 30, 30, Color::White(), 10, Color::Rgb255(128, 128, 128));
    Sprite frame{"t_frame", {30, 30}, {10, 10, 10, 10}};
    // Going 40 past the limit forces copies out of the cache while the frame that uses them is
    // still being drawn.
    const int count = static_cast<int>(TextureCache::MaxSliced) + 40;
    std::vector<Image*> images;
    // Widths repeat after seven steps and the height grows with each group of seven, so no two
    // images share a size: number 8 is 42 x 62 units. Steps of 2 units are one whole pixel, so the
    // sizes stay distinct on screen too.
    for (int i = 0; i < count; ++i) {
        float x = 40.f + static_cast<float>(i % 20) * 50, y = 60.f + static_cast<float>(i / 20) * 100;
        Image* img = MakeImage("Img", {x, y},
                               {40.f + static_cast<float>(i % 7) * 2, 60.f + static_cast<float>(i / 7) * 2},
                               Color::Rgb255(0, 255, 0), &frame);
        img->SetType(Image::Type::Sliced);
        images.push_back(img);
    }
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    // The first image is the likeliest to have lost its copy by the end of the frame, the last has
    // the newest one, and the middle one stands for those between.
    for (int i : {0, count / 2, count - 1}) {
        Vector2 at{40.f + static_cast<float>(i % 20) * 50, 60.f + static_cast<float>(i / 20) * 100};
        EXPECT_TRUE(Near(At(at), 0, 255, 0)) << i << Show(At(at));
    }
}

// The result is written as x, y, width and height, with four zeros for no usable rect. A single
// translucent pixel at the centre is enough for that, although everything around it is opaque.
TEST(TextureCacheTest, OpaqueMiddleIsTheOpaqueRectAroundTheCentre) {
    constexpr int kW = 40, kH = 40;
    constexpr uint32_t kSolid = 0xFF336699u, kHalf = 0x80336699u, kClear = 0;
    struct Case {
        const char* what;
        int edge;    // clear pixels all round
        int shadow;  // half-transparent rows at the bottom
        bool holeInMiddle;
        int expected[4];
    } cases[] = {
        {"all opaque", 0, 0, false, {0, 0, kW, kH}},
        {"clear edge", 4, 0, false, {4, 4, kW - 8, kH - 8}},
        {"shadow below", 0, 10, false, {0, 0, kW, kH - 10}},
        {"hole in the middle", 0, 0, true, {0, 0, 0, 0}},
        {"mostly clear", 12, 0, false, {0, 0, 0, 0}},  // 16x16 of 40x40: not worth splitting
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> px(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool clear = x < c.edge || y < c.edge || x >= kW - c.edge || y >= kH - c.edge;
                // Clear edges win over the shadow. With 10 shadow rows the half-transparent part
                // starts at y = 30, which leaves an opaque rect of 40 x 30.
                px[y * kW + x] = clear ? kClear : (y >= kH - c.shadow ? kHalf : kSolid);
            }
        if (c.holeInMiddle) px[(kH / 2) * kW + kW / 2] = kHalf;
        int out[4];
        TextureCache::OpaqueMiddle(px.data(), kW, kH, out);
        EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>(c.expected, c.expected + 4)) << c.what;
        // Whatever rect comes back, its pixels must all have full alpha, since it is meant to be
        // copied without blending. For an empty rect the loops do not run.
        for (int y = out[1]; y < out[1] + out[3]; ++y)
            for (int x = out[0]; x < out[0] + out[2]; ++x)
                ASSERT_EQ(px[y * kW + x] >> 24, 255u) << c.what << " at " << x << "," << y;
    }
}

// A steady copy with an opaque middle is drawn as that middle copied and its edges blended;
// both must look as one blended copy would.
TEST_F(RendererTest, ACopyWithATranslucentEdgeBlendsOnlyTheEdge) {
    // Ten units per texel make the 4 texel border 40 units wide, so the probes 4 units in from the
    // top and left edges fall inside it. Half red over (0, 0, 200) gives 128, 0, 100; blending an
    // edge twice would darken the blue further.
    WritePicture("t_soft", 40, 40, Color::White(), 4, Color(1, 0, 0, 0.5f));
    renderer->SetBackground(Color::Rgb255(0, 0, 200));
    MakeImage("Soft", {540, 960}, {400, 400}, Color::White(), Sprite::Get("t_soft"));
    for (int i = 0; i < 3; ++i) {
        renderer->DrawFrame();
        EXPECT_TRUE(Near(At({540, 960}), 255, 255, 255)) << "frame " << i << Show(At({540, 960}));
        EXPECT_TRUE(Near(At({540, 960 + 196}), 128, 0, 100, 8))
            << "frame " << i << Show(At({540, 960 + 196}));
        EXPECT_TRUE(Near(At({340 + 4, 960}), 128, 0, 100, 8)) << "frame " << i << Show(At({344, 960}));
        EXPECT_TRUE(Near(At({540, 960 + 260}), 0, 0, 200)) << "frame " << i << Show(At({540, 1220}));
    }
}

// A large translucent picture at its own size is drawn from a copy that knows its opaque middle
// once steady, and one coming to rest upright after turning keeps the turned path until then:
// both must leave the same pixels as drawing it straight.
TEST_F(RendererTest, APictureAtRestAfterTurningDrawsAsOneThatNeverTurned) {
    // The border is 6 units wide here. A probe 148 units up from the centre is on it, 2 units
    // short of the edge, and one at 160 is already background.
    WritePicture("t_wheel", 300, 300, Color::White(), 6, Color(1, 0, 0, 0.5f));
    renderer->SetBackground(Color::Rgb255(0, 0, 200));
    Image* img = MakeImage("Wheel", {540, 960}, {300, 300}, Color::White(), Sprite::Get("t_wheel"));
    renderer->DrawFrame();
    const std::vector<uint8_t> straight = renderer->Capture();  // the first frame: no copy yet
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    EXPECT_TRUE(renderer->Capture() == straight) << "the copy with its opaque middle";

    // The angles run down towards rest, and 0.001 is as good as upright on screen but still not
    // zero, so the step to exactly 0 comes straight after turned frames.
    for (float degrees : {40.f, 20.f, 5.f, 0.001f}) {
        img->GetRectTransform()->SetLocalEulerAngles({0, 0, degrees});
        renderer->DrawFrame();
    }
    img->GetRectTransform()->SetLocalEulerAngles({0, 0, 0});
    // The first frame at rest is only probed with a tolerance, as it may still use the turned
    // path; the byte for byte comparison waits until three more frames have passed.
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({540, 960}), 255, 255, 255)) << Show(At({540, 960}));
    EXPECT_TRUE(Near(At({540, 960 + 148}), 128, 0, 100, 8)) << Show(At({540, 960 + 148}));
    EXPECT_TRUE(Near(At({540, 960 + 160}), 0, 0, 200)) << Show(At({540, 960 + 160}));
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    EXPECT_TRUE(renderer->Capture() == straight) << "at rest, as if it had never turned";
}

// One copy is asked for again after each new size, so it stays the most recently used while twice
// the limit of others passes through. Its texture must remain the same one throughout, not be
// dropped and made again.
TEST(TextureCacheTest, EvictionKeepsTheCopiesInUse) {
    World::Reset();
    auto renderer = Renderer::CreateHeadless(64, 64);
    ASSERT_NE(renderer, nullptr);
    // The cache works on the renderer's SDL handle. Declared after the renderer, it is destroyed
    // first, while that handle is still valid.
    TextureCache cache(renderer->Sdl());
    int changes = 0;
    cache.SetBeforeChange([&] { ++changes; });
    const TextureCache::Texture* hot = cache.Sized("tile_white", false, 10, 10, 0xFF0000);
    ASSERT_NE(hot, nullptr);
    SDL_Texture* hotTexture = hot->texture;
    for (int i = 0; i < static_cast<int>(TextureCache::MaxSliced) * 2; ++i) {
        ASSERT_NE(cache.Sized("tile_white", false, 11 + i, 10), nullptr);
        EXPECT_EQ(cache.Sized("tile_white", false, 10, 10, 0xFF0000)->texture, hotTexture) << i;
    }
    EXPECT_LE(cache.SizedCount(), TextureCache::MaxSliced);
    // The first copy and each new width count once, and the repeated requests for the kept copy
    // add nothing, so a hit must not run the callback.
    EXPECT_EQ(changes, 1 + static_cast<int>(TextureCache::MaxSliced) * 2) << "once before each new copy";
    // A width of zero gives no copy but a null pointer, which callers have to check for.
    EXPECT_EQ(cache.Sized("tile_white", false, 0, 10), nullptr);
}

}  // namespace
}  // namespace engine::test
