// Every text colour of the theme against the surfaces it is drawn on, by the WCAG ratio; the
// surfaces' colours come from the art's own gradient stops, so redrawn art is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/ui/Contrast.h"
#include "game/ui/Theme.h"

namespace game {
namespace {

using engine::Color;

// Measures the contrast of each text and surface pair the theme lists and fails any pair whose
// worst shade falls below 4.5 to 1. SurfaceColours turns a surface into its shades, reading a
// sprite's gradient through GradientStops, and the last test blends the text over each shade
// before taking the ratio. The two ContrastTest cases check the ratio and the blending on known
// colours.
constexpr float kMinimum = 4.5f;

// The stop colours of one gradient of an SVG; empty when the file or gradient is missing.
std::vector<Color> GradientStops(const std::string& sprite, const std::string& gradient) {
    std::vector<Color> stops;
    auto svg = engine::Assets::ReadText("art/" + sprite + ".svg");
    if (!svg) return stops;
    // The back reference closes a linear gradient with a linear tag, and the lazy match stops at
    // the first one, across line breaks. The id goes into the pattern as it is, so it must hold no
    // regex characters.
    const std::regex block("<(linear|radial)Gradient[^>]*id=\"" + gradient + "\"[\\s\\S]*?</\\1Gradient>");
    std::smatch found;
    if (!std::regex_search(*svg, found, block)) return stops;
    // Kept in a named string because the regex iterators point into it while the loop runs.
    const std::string body = found.str();
    // Matches six-digit hex in a stop-color attribute; a stop written another way is not
    // collected.
    const std::regex stop("stop-color=\"(#[0-9a-fA-F]{6})\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), stop); it != std::sregex_iterator(); ++it)
        if (auto c = Color::FromHex((*it)[1].str())) stops.push_back(*c);
    return stops;
}

std::vector<Color> SurfaceColours(const Surface& s) {
    if (!s.sprite) return {s.below.a > 0 ? Contrast::Over(s.tint, s.below) : s.tint};
    std::vector<Color> out;
    for (Color stop : GradientStops(s.sprite, s.gradient)) out.push_back(stop * s.tint);
    // A surface that lets what lies below show through is read as the blend of both.
    if (s.below.a > 0)
        for (Color& shade : out) shade = Contrast::Over(shade, s.below);
    return out;
}

TEST(ContrastTest, MatchesKnownRatios) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {Color::Black(), Color::White(), 21.f},
        {Color::White(), Color::Black(), 21.f},
        {Color::Rgb255(0x77, 0x77, 0x77), Color::White(), 4.48f},
        {Color::Rgb255(0x3d, 0x8e, 0xf0), Color::Rgb255(0x3d, 0x8e, 0xf0), 1.f},
        {Color::Rgb255(0xff, 0, 0), Color::White(), 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Contrast::Ratio(c.a, c.b), c.ratio, 0.01f);
}

TEST(ContrastTest, TranslucentTextBlendsIntoItsSurface) {
    // Fully transparent text takes on its surface's colour, which gives the lowest ratio, 1.
    EXPECT_NEAR(Contrast::Ratio(Contrast::Over({0, 0, 0, 0}, Color::White()), Color::White()), 1.f, 1e-4f);
    const Color halfBlack = Contrast::Over({0, 0, 0, 0.5f}, Color::White());
    EXPECT_NEAR(halfBlack.r, 0.5f, 1e-4f);
    EXPECT_EQ(halfBlack.a, 1.f);
    EXPECT_LT(Contrast::Ratio(halfBlack, Color::White()), Contrast::Ratio(Color::Black(), Color::White()));
}

TEST(ThemeContrastTest, EveryTextMeetsTheMinimumOnEveryShadeOfItsSurface) {
    const auto pairs = Theme::ContrastPairs();
    ASSERT_FALSE(pairs.empty());
    for (const ContrastPair& pair : pairs) {
        const std::vector<Color> shades = SurfaceColours(pair.surface);
        // With no shades the loop below would leave worst at 21 and the pair would pass
        // unmeasured.
        ASSERT_FALSE(shades.empty()) << pair.name << ": no colours found for " << pair.surface.sprite << "#"
                                     << pair.surface.gradient;
        float worst = 21;
        for (Color shade : shades)
            worst = std::min(worst, Contrast::Ratio(Contrast::Over(pair.text, shade), shade));
        std::printf("%-32s %5.2f:1\n", pair.name, worst);
        EXPECT_GE(worst, kMinimum) << pair.name;
    }
}

TEST(ThemeContrastTest, ATranslucentSurfaceIsReadOverWhatLiesBelow) {
    // A message pill at a fifth of its strength over a white key reads as the key.
    const Surface faint{nullptr, "", Color::Rgb255(0x11, 0x14, 0x3a, 0x33), Color::White()};
    const Color seen = SurfaceColours(faint).front();
    EXPECT_GT(Contrast::Luminance(seen), 0.6f);
    EXPECT_LT(Contrast::Ratio(Theme::ToastText.colour, seen), kMinimum);
}

// Hue in degrees, 0 to 360.
float Hue(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d <= 0) return 0;
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d, 6.f)
              : hi == c.g ? (c.b - c.r) / d + 2
                          : (c.r - c.g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

TEST(ThemePaletteTest, TheHighContrastOrangeIsApartInHueFromTheShopButtons) {
    const std::vector<Color> shop =
        SurfaceColours({Theme::ShopButton.face.sprite, "face", Theme::ShopButton.face.tint});
    ASSERT_FALSE(shop.empty());
    for (Color shade : shop) {
        float apart = std::fabs(Hue(Theme::TileCorrectHighContrast) - Hue(shade));
        apart = std::min(apart, 360 - apart);
        EXPECT_GE(apart, 15.f) << "shop shade hue " << Hue(shade);
    }
}

}  // namespace
}  // namespace game
