// Reads (libpng) and writes 8-bit RGBA PNG files for sprites and screenshots; the writer
// deflates strips of rows on several threads with zlib's fastest level.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, no padding
};

class PngFile {
public:
    // Nullopt when the file is missing or not a PNG; `error` says why.
    static std::optional<PngImage> Read(const std::filesystem::path& path, std::string* error = nullptr);
    // Reads only the header: true when the file is a PNG libpng can decode, else the reason.
    static bool Probe(const std::filesystem::path& path, std::string* error = nullptr);
    // Empty on success, else the reason.
    static std::string Write(const std::filesystem::path& path, const PngImage& image);

    // Pixels written where they lie, e.g. straight from a drawing surface.
    enum class Layout {
        Rgba,    // bytes R, G, B, A
        Argb32,  // one native 32-bit 0xAARRGGBB word a pixel; written opaque
    };
    struct Rows {
        int width = 0, height = 0;
        const uint8_t* pixels = nullptr;  // the top row
        size_t pitch = 0;                 // bytes from one row to the next
        Layout layout = Layout::Rgba;
    };
    static std::string Write(const std::filesystem::path& path, const Rows& image);
};

}  // namespace engine
