// The PNG writer deflates strips of rows on threads and joins them into one stream: whatever the
// size, libpng (which checks every CRC and the zlib checksum) must read back the same pixels.
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

PngImage Noisy(int w, int h) {
    // Runs of equal pixels and noise, so matches and literals both occur in every strip.
    PngImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    uint32_t state = 12345;
    for (size_t i = 0; i < img.rgba.size(); ++i) {
        state = state * 1103515245u + 12345u;
        img.rgba[i] =
            (i / 4 / 7) % 3 == 0 ? static_cast<uint8_t>(state >> 24) : static_cast<uint8_t>(i / 4 % 200);
    }
    return img;
}

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("wg_png_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
    // One pixel, one row, one strip; a width of 1 (no left neighbour); heights that split into
    // unequal strips; a full-screen frame.
    const struct { int w, h; } sizes[] = {{1, 1}, {300, 1}, {1, 700}, {3, 129}, {257, 513}, {1080, 1920}};
    for (const auto& size : sizes) {
        const PngImage img = Noisy(size.w, size.h);
        const auto file = dir / "out.png";
        ASSERT_EQ(PngFile::Write(file, img), "") << size.w << "x" << size.h;
        std::string error;
        const auto back = PngFile::Read(file, &error);
        ASSERT_TRUE(back.has_value()) << size.w << "x" << size.h << ": " << error;
        EXPECT_EQ(back->width, size.w);
        EXPECT_EQ(back->height, size.h);
        EXPECT_TRUE(back->rgba == img.rgba) << size.w << "x" << size.h;
    }
}

TEST_F(PngFileTest, FlatFramesStaySmall) {
    // The fastest deflate must still compress: a flat full-screen frame is a few KB, not 8 MB.
    PngImage img{1080, 1920, std::vector<uint8_t>(size_t{1080} * 1920 * 4, 200)};
    const auto file = dir / "flat.png";
    ASSERT_EQ(PngFile::Write(file, img), "");
    EXPECT_LT(std::filesystem::file_size(file), 64u * 1024);
}

TEST_F(PngFileTest, RefusesBadImagesAndUnwritablePlaces) {
    PngImage inconsistent{4, 4, std::vector<uint8_t>(10)};
    EXPECT_NE(PngFile::Write(dir / "a.png", inconsistent), "");
    EXPECT_NE(PngFile::Write(dir / "b.png", PngImage{}), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
    EXPECT_NE(PngFile::Write(dir / "missing" / "c.png", Noisy(8, 8)), "");
}

}  // namespace
}  // namespace engine
