#include "engine/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>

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

namespace {

// Longjmp from libpng lands back in WriteRows, so the message goes through plain storage.
struct WriteError {
    char message[256];
};

void OnWriteError(png_structp png, png_const_charp message) {
    auto* e = static_cast<WriteError*>(png_get_error_ptr(png));
    std::snprintf(e->message, sizeof e->message, "%s", message ? message : "unknown libpng error");
    png_longjmp(png, 1);
}

void OnWriteWarning(png_structp, png_const_charp) {}

// Only trivially destructible state lives here: a longjmp skips destructors.
bool WriteRows(std::FILE* file, const PngImage& image, WriteError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnWriteError, OnWriteWarning);
    if (!png) {
        std::snprintf(error->message, sizeof error->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(error->message, sizeof error->message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    // Screenshots are written while the game waits: the fastest deflate and one cheap filter
    // cost a few percent in size and save most of the time of the default level.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgba.data() + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string PngFile::Write(const std::filesystem::path& path, const PngImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return "empty or inconsistent image";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path.string() + ": " + std::strerror(errno);
    WriteError error{};
    bool ok = WriteRows(file, image, &error);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);  // no half-written picture left behind
        return "cannot write " + path.string() + ": " + error.message;
    }
    return {};
}

}  // namespace engine
