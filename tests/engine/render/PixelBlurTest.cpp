// The separable blur behind the blurred background, and the blurred sprite drawn like any other.
#include "engine/render/PixelBlur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/BlurredSprite.h"
#include "support/LogCapture.h"

namespace engine {
namespace {
using test::Near;
using test::Show;

std::vector<uint8_t> Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return px;
}
uint8_t Channel(const std::vector<uint8_t>& px, int w, int x, int y, int c) {
    return px[(static_cast<size_t>(y) * w + x) * 4 + c];
}

TEST(PixelBlur, AFlatPictureStaysFlatToItsEdges) {
    struct Case {
        int w, h, radius;
    };
    // Includes pictures smaller than the window, where every sample is a repeated edge.
    for (Case c : {Case{16, 9, 2}, Case{1, 1, 5}, Case{3, 40, 10}, Case{64, 2, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.radius));
        auto px = Flat(c.w, c.h, 200, 40, 90, 255);
        PixelBlur::Blur(px, c.w, c.h, c.radius);
        EXPECT_EQ(px, Flat(c.w, c.h, 200, 40, 90, 255));
    }
}

TEST(PixelBlur, APointSpreadsEvenlyAndKeepsItsLight) {
    constexpr int kSize = 41, kMid = 20, kRadius = 3;
    auto px = Flat(kSize, kSize, 0, 0, 0, 255);
    for (int c = 0; c < 3; ++c) px[(kMid * kSize + kMid) * 4 + c] = 255;
    PixelBlur::Blur(px, kSize, kSize, kRadius);
    double total = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) total += Channel(px, kSize, x, y, 0);
    // Rounding each pixel to a byte loses a little; the light is neither lost nor made.
    EXPECT_NEAR(total, 255.0, 40.0);
    // The same in every direction, falling away from the centre, reaching beyond one box.
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        const int right = Channel(px, kSize, kMid + d, kMid, 0);
        EXPECT_EQ(right, Channel(px, kSize, kMid - d, kMid, 0));
        EXPECT_EQ(right, Channel(px, kSize, kMid, kMid + d, 0));
        EXPECT_EQ(right, Channel(px, kSize, kMid, kMid - d, 0));
        EXPECT_LE(right, Channel(px, kSize, kMid + d - 1, kMid, 0));
    }
    EXPECT_GT(Channel(px, kSize, kMid + 2 * kRadius, kMid, 0), 0) << "three passes reach 3r";
    EXPECT_EQ(Channel(px, kSize, kMid + 3 * kRadius + 1, kMid, 0), 0);
    EXPECT_LT(Channel(px, kSize, kMid, kMid, 0), 255);
}

TEST(PixelBlur, ATransparentNeighboursHiddenColourNeverBleeds) {
    constexpr int kW = 20, kH = 4;
    auto px = Flat(kW, kH, 220, 0, 0, 255);
    // The right half is clear, with a green that nobody should ever see.
    for (int y = 0; y < kH; ++y)
        for (int x = kW / 2; x < kW; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 0;
        }
    PixelBlur::Blur(px, kW, kH, 3);
    for (int x = 0; x < kW; ++x) {
        SCOPED_TRACE(x);
        if (Channel(px, kW, x, 1, 3) == 0) continue;
        EXPECT_NEAR(Channel(px, kW, x, 1, 0), 220, 2);
        EXPECT_EQ(Channel(px, kW, x, 1, 1), 0);
    }
    // The edge itself softens: alpha falls across it.
    EXPECT_GT(Channel(px, kW, kW / 2 - 1, 1, 3), Channel(px, kW, kW / 2, 1, 3));
    EXPECT_GT(Channel(px, kW, kW / 2, 1, 3), 0);
    EXPECT_LT(Channel(px, kW, kW / 2 - 1, 1, 3), 255);
}

TEST(PixelBlur, NoRadiusOrAMismatchedBufferLeavesThePictureAlone) {
    auto px = Flat(4, 4, 1, 2, 3, 4);
    px[0] = 250;
    const auto original = px;
    PixelBlur::Blur(px, 4, 4, 0);
    EXPECT_EQ(px, original);
    PixelBlur::Blur(px, 5, 4, 2);
    EXPECT_EQ(px, original);
    PixelBlur::Blur(px, 0, 0, 2);
    EXPECT_EQ(px, original);
}

TEST(PixelBlur, DownsampleAveragesBlocksAndKeepsPartialEdges) {
    // 3x1 pixels: 0, 100, 250; halved: the first two averaged, the last on its own.
    std::vector<uint8_t> px = {0, 0, 0, 255, 100, 100, 100, 255, 250, 250, 250, 255};
    int w = 0, h = 0;
    auto out = PixelBlur::Downsample(px, 3, 1, 2, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(out, (std::vector<uint8_t>{50, 50, 50, 255, 250, 250, 250, 255}));
    out = PixelBlur::Downsample(px, 3, 1, 1, w, h);
    EXPECT_EQ(out, px);
    EXPECT_EQ(w, 3);
}

class BlurredSpriteTest : public test::RenderFixture {
protected:
    void TearDown() override {
        BlurredSprite::Clear();
        RenderFixture::TearDown();
    }
};

TEST_F(BlurredSpriteTest, DrawsASoftenedCopyAtTheSourcesSize) {
    // Black left half, white right half: the blurred copy has a ramp across the middle.
    constexpr int kW = 200, kH = 100;
    PngImage img{kW, kH, Flat(kW, kH, 0, 0, 0, 255)};
    for (int y = 0; y < kH; ++y)
        for (int x = kW / 2; x < kW; ++x)
            for (int c = 0; c < 3; ++c) img.rgba[(static_cast<size_t>(y) * kW + x) * 4 + c] = 255;
    ASSERT_EQ(PngFile::Write(artRoot / "art" / "halves.png", img), "");
    const Sprite* source = Sprite::Get("halves");
    const Sprite* blurred = BlurredSprite::Make("halves", 12);
    ASSERT_NE(blurred, source);
    EXPECT_EQ(blurred->size.x, source->size.x);
    EXPECT_EQ(blurred->size.y, source->size.y);
    EXPECT_EQ(BlurredSprite::Make("halves", 12), blurred) << "made once, then shared";

    // Drawn 1000 canvas units wide (500 screen pixels); the sprite's natural width is 100 units,
    // so the radius of 12 units is 24 picture pixels, 120 canvas units on screen.
    MakeImage("Sharp", {500, 1500}, {1000, 200}, Color::White(), source);
    MakeImage("Soft", {500, 1100}, {1000, 200}, Color::White(), blurred);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({100, 1100}), 0, 0, 0, 4)) << Show(At({100, 1100}));
    EXPECT_TRUE(Near(At({900, 1100}), 255, 255, 255, 4)) << Show(At({900, 1100}));
    const auto justLeft = At({440, 1100}), justRight = At({560, 1100});
    EXPECT_GT(justLeft.r, 20) << "light spreads left of the edge";
    EXPECT_LT(justRight.r, 235) << "dark spreads right of the edge";
    EXPECT_TRUE(Near(At({440, 1500}), 0, 0, 0, 2)) << "the source itself stays sharp";
}

TEST_F(BlurredSpriteTest, AnUnreadableSourceFallsBackToTheSourceSprite) {
    std::ofstream(artRoot / "art" / "broken.png") << "not a png";
    EXPECT_EQ(BlurredSprite::Make("broken", 10), Sprite::Get("broken"));
    EXPECT_EQ(BlurredSprite::Pixels(BlurredSprite::NameFor("broken", 10)), nullptr);
}

TEST_F(BlurredSpriteTest, ASourceThatFailsWhileDecodingDrawsNothingAndWarnsOnce) {
    // The header reads, so Make hands out the copy; the pixels are cut off, which only the
    // decoding on the copy's thread finds out.
    PngImage img{64, 64, Flat(64, 64, 255, 0, 0, 255)};
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 7919 % 251);
    const auto file = artRoot / "art" / "cut.png";
    ASSERT_EQ(PngFile::Write(file, img), "");
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    testsupport::LogCapture log;
    const Sprite* blurred = BlurredSprite::Make("cut", 8);
    ASSERT_NE(blurred, Sprite::Get("cut"));
    MakeImage("Soft", {500, 1000}, {400, 400}, Color::White(), blurred);
    renderer->DrawFrame();
    renderer->DrawFrame();
    EXPECT_EQ(BlurredSprite::Pixels(blurred->name), nullptr);
    int blur = 0, lookups = 0;
    for (const std::string& w : log.warnings) {
        blur += w.find("cut.png to blur it") != std::string::npos;
        lookups += w.find("Asset not found") != std::string::npos;
    }
    EXPECT_EQ(blur, 1) << "said once, though drawn twice";
    EXPECT_EQ(lookups, 0) << "the copy's name is not a file to look for";
}

}  // namespace
}  // namespace engine
