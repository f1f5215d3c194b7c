// Softens a picture in place: a separable box blur run three times each way, which comes within
// a few per cent of a Gaussian at a fraction of its cost. Colours are weighted by alpha so a
// transparent pixel's hidden colour never bleeds into its neighbours.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class PixelBlur {
public:
    static constexpr int Passes = 3;

    // `rgba` holds width x height pixels, 4 bytes each, rows top to bottom. Edges repeat their
    // last pixel, so a flat picture stays flat to its borders. Radius 0, or a size that does not
    // match the buffer, leaves it untouched.
    static void Blur(std::vector<uint8_t>& rgba, int width, int height, int radius);
    // Every factor x factor block averaged into one pixel (edges: the partial block).
    static std::vector<uint8_t> Downsample(const std::vector<uint8_t>& rgba, int width, int height,
                                           int factor, int& outWidth, int& outHeight);

private:
    static void HorizontalPass(std::vector<float>& data, std::vector<float>& padded, int width, int height,
                               int radius);
    static void VerticalPass(std::vector<float>& data, std::vector<float>& sums, std::vector<float>& out,
                             int width, int height, int radius);
};

}  // namespace engine
