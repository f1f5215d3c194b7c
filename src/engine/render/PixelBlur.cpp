/*
 * Blurs an RGBA picture in place and, separately, shrinks one by averaging blocks of pixels. Blur
 * turns the bytes into floats weighted by alpha, runs a horizontal and then a vertical pass Passes
 * times, and turns the result back into bytes. Both passes slide a running sum along, so the work
 * per pixel barely depends on the radius. The passes check nothing themselves: Blur turns away
 * empty sizes and mismatched buffers before calling them.
 */
#include "engine/render/PixelBlur.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// Each pixel becomes the mean of the 2 * radius + 1 pixels centred on it. The window slides over a
// padded copy of the row, because `line` is overwritten on the way while its old values must still
// leave the sum. With width 5 and radius 2 the copy has 9 pixels, and its pixels 0 to 4 are the
// window of picture pixel 0.
void PixelBlur::HorizontalPass(std::vector<float>& data, std::vector<float>& padded, int width, int height,
                               int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const size_t row = static_cast<size_t>(width) * 4;
    padded.resize(row + static_cast<size_t>(2 * radius) * 4);
    for (int y = 0; y < height; ++y) {
        float* line = data.data() + static_cast<size_t>(y) * row;
        // The row with its edge pixels repeated `radius` times each side: no bounds checks below.
        for (int i = 0; i < radius; ++i)
            for (int c = 0; c < 4; ++c) {
                padded[static_cast<size_t>(i) * 4 + c] = line[c];
                padded[row + static_cast<size_t>(radius + i) * 4 + c] = line[row - 4 + c];
            }
        std::copy(line, line + row, padded.begin() + static_cast<std::ptrdiff_t>(radius) * 4);
        float sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < 2 * radius + 1; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += padded[static_cast<size_t>(i) * 4 + c];
        for (int x = 0; x < width; ++x) {
            const float* leaving = &padded[static_cast<size_t>(x) * 4];
            const float* entering = leaving + static_cast<size_t>(2 * radius + 1) * 4;
            for (int c = 0; c < 4; ++c) {
                line[static_cast<size_t>(x) * 4 + c] = sum[c] * scale;
                // The last step reads one past the window's end: the padding holds it.
                if (x + 1 < width) sum[c] += entering[c] - leaving[c];
            }
        }
    }
}

// Row after row, a running sum per column: memory is read in order, which a column walk is not.
void PixelBlur::VerticalPass(std::vector<float>& data, std::vector<float>& sums, std::vector<float>& out,
                             int width, int height, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const size_t row = static_cast<size_t>(width) * 4;
    auto rowAt = [&](int y) { return data.data() + static_cast<size_t>(std::clamp(y, 0, height - 1)) * row; };
    // Blur hands in the vector that held the padded row, so it is zeroed here and not merely
    // resized.
    sums.assign(row, 0);
    out.resize(data.size());
    // The window of row 0, with rows above the picture clamped to the first: radius 2 adds rows 0,
    // 0, 0, 1 and 2.
    for (int y = -radius; y <= radius; ++y) {
        const float* r = rowAt(y);
        for (size_t i = 0; i < row; ++i) sums[i] += r[i];
    }
    for (int y = 0; y < height; ++y) {
        float* o = out.data() + static_cast<size_t>(y) * row;
        const float* entering = rowAt(y + radius + 1);
        const float* leaving = rowAt(y - radius);
        for (size_t i = 0; i < row; ++i) {
            o[i] = sums[i] * scale;
            sums[i] += entering[i] - leaving[i];
        }
    }
    // The result becomes `data`; the old buffer, of equal size, stays in `out` for the next pass
    // to overwrite.
    data.swap(out);
}

void PixelBlur::Blur(std::vector<uint8_t>& rgba, int width, int height, int radius) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (rgba.size() != pixels * 4) return;
    std::vector<float> data(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        // Colour 200 at alpha 51 is stored as 200 * 0.2 = 40, and unweighting by 255 / 51 = 5
        // gives 200 again. Alpha itself stays on the 0 to 255 scale.
        const float a = rgba[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) data[i * 4 + c] = rgba[i * 4 + c] * a;
        data[i * 4 + 3] = rgba[i * 4 + 3];
    }
    std::vector<float> scratch, out;
    for (int p = 0; p < Passes; ++p) {
        HorizontalPass(data, scratch, width, height, radius);
        VerticalPass(data, scratch, out, width, height, radius);
    }
    // Clamped before the half is added, so the largest value cast is 255.5, which still fits a
    // byte as 255.
    auto toByte = [](float v) { return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, v)) + 0.5f); };
    for (size_t i = 0; i < pixels; ++i) {
        const float a = data[i * 4 + 3];
        // A fully transparent result has no colour to recover, so it becomes black instead of
        // dividing by zero.
        const float unweight = a > 0 ? 255.0f / a : 0;
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = toByte(data[i * 4 + c] * unweight);
        rgba[i * 4 + 3] = toByte(a);
    }
}

std::vector<uint8_t> PixelBlur::Downsample(const std::vector<uint8_t>& rgba, int width, int height,
                                           int factor, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (factor <= 1 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return rgba;
    // Rounded up so leftover pixels get a block of their own: width 10 with factor 4 gives 3
    // columns, the last averaging only 2 source columns.
    outWidth = (width + factor - 1) / factor;
    outHeight = (height + factor - 1) / factor;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t n = 0;
            for (int dy = 0; dy < factor && y * factor + dy < height; ++dy)
                for (int dx = 0; dx < factor && x * factor + dx < width; ++dx) {
                    const size_t i = (static_cast<size_t>(y * factor + dy) * static_cast<size_t>(width) +
                                      x * factor + dx) *
                                     4;
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[i + c];
                    ++n;
                }
            const size_t o = (static_cast<size_t>(y) * static_cast<size_t>(outWidth) + x) * 4;
            // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
            // Each block holds at least one pixel, so n is never zero.
            for (int c = 0; c < 4; ++c) out[o + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    return out;
}

}  // namespace engine
