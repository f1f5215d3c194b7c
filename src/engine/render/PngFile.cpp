#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {

std::optional<PngImage> PngFile::Read(const std::filesystem::path& path, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        if (error) *error = img.message;
        return std::nullopt;
    }
    img.format = PNG_FORMAT_RGBA;
    PngImage out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = img.message;
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

std::string PngFile::Write(const std::filesystem::path& path, const PngImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return "empty or inconsistent image";
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        std::string why = img.message;
        png_image_free(&img);
        return "cannot write " + path.string() + ": " + why;
    }
    return {};
}

}  // namespace engine
