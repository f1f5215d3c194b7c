#include "engine/render/PixelBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PixelBlur::BoxPass(std::vector<float>& data, std::vector<float>& line, int lines, int count, int stride,
                        int lineStride, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    line.resize(static_cast<size_t>(count) * 4);
    for (int l = 0; l < lines; ++l) {
        float* base = data.data() + static_cast<size_t>(l) * static_cast<size_t>(lineStride);
        auto at = [&](int i) { return base + static_cast<size_t>(std::clamp(i, 0, count - 1)) * stride; };
        for (int c = 0; c < 4; ++c) {
            // A running sum over the window: constant cost per pixel whatever the radius.
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i)[c];
            for (int i = 0; i < count; ++i) {
                line[static_cast<size_t>(i) * 4 + c] = sum * scale;
                sum += at(i + radius + 1)[c] - at(i - radius)[c];
            }
        }
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c)
                base[static_cast<size_t>(i) * stride + c] = line[static_cast<size_t>(i) * 4 + c];
    }
}

void PixelBlur::Blur(std::vector<uint8_t>& rgba, int width, int height, int radius) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (rgba.size() != pixels * 4) return;
    std::vector<float> data(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const float a = rgba[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) data[i * 4 + c] = rgba[i * 4 + c] * a;
        data[i * 4 + 3] = rgba[i * 4 + 3];
    }
    std::vector<float> line;
    for (int p = 0; p < Passes; ++p) {
        BoxPass(data, line, height, width, 4, width * 4, radius);
        BoxPass(data, line, width, height, width * 4, 4, radius);
    }
    for (size_t i = 0; i < pixels; ++i) {
        const float a = data[i * 4 + 3];
        const float unweight = a > 0 ? 255.0f / a : 0;
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + c] =
                static_cast<uint8_t>(std::clamp(std::lround(data[i * 4 + c] * unweight), 0L, 255L));
        rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L));
    }
}

std::vector<uint8_t> PixelBlur::Downsample(const std::vector<uint8_t>& rgba, int width, int height,
                                           int factor, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (factor <= 1 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return rgba;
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
            for (int c = 0; c < 4; ++c) out[o + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    return out;
}

}  // namespace engine
