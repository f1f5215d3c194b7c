/*
 * Reads PNG files into RGBA pixels through libpng and writes them with its own encoder on top of
 * zlib. Write splits the picture into strips of rows, has EncodeStrip filter and compress each
 * one, on helper threads where possible, and joins the results in row order. The file is opened
 * only once all strips have compressed, so a compression failure leaves an existing file as it
 * was. Read and Probe report failure through the optional `error`, Write through a non-empty
 * string.
 */
#include "engine/render/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "engine/core/ThreadSupport.h"

namespace engine {

// The format must be set between the two libpng calls: it makes libpng convert whatever the file
// holds to 8-bit RGBA, and PNG_IMAGE_SIZE depends on it.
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

// Only the header is read, which makes this cheap, but a file with damaged pixel data still passes
// and fails later in Read. Since no finishing call follows, the state libpng allocated is freed
// here.
bool PngFile::Probe(const std::filesystem::path& path, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        if (error) *error = img.message;
        return false;
    }
    png_image_free(&img);
    return true;
}

namespace {

// A screenshot is written while the game (or a test) waits for it, so the encoder trades a few
// percent of size for time: rows get the Sub filter and the fastest deflate, and horizontal
// strips are deflated side by side on threads. Each strip ends with a full flush (byte-aligned,
// no match reaches back into the previous strip), so the strips join into one zlib stream that
// any PNG reader accepts; the checksums are combined afterwards.
constexpr int kMaxStrips = 8;
constexpr int kRowsPerStrip = 64;  // below this a strip costs more to start than it saves

// One worker's share: rows firstRow up to but not including endRow, plus what Write needs to join
// it to the others. `ok` stays false until compression has completed, and 1 is the Adler-32 value
// of no data.
struct Strip {
    int firstRow = 0, endRow = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
};

// Runs on several threads at once without locks: the image is only read, and each call writes to
// its own strip alone.
void EncodeStrip(const PngFile::Rows& image, Strip& strip) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<unsigned char> raw(static_cast<size_t>(strip.endRow - strip.firstRow) * (stride + 1));
    unsigned char* out = raw.data();
    std::vector<uint8_t> swizzled(image.layout == PngFile::Layout::Argb32 ? stride : 0);
    for (int y = strip.firstRow; y < strip.endRow; ++y) {
        const uint8_t* row = image.pixels + image.pitch * static_cast<size_t>(y);
        if (image.layout == PngFile::Layout::Argb32) {
            // A 32-bit 0xAARRGGBB word a pixel, shown opaque whatever blending left in alpha.
            const auto* words = reinterpret_cast<const uint32_t*>(row);
            for (int x = 0; x < image.width; ++x) {
                const uint32_t p = words[x];
                uint8_t* q = &swizzled[static_cast<size_t>(x) * 4];
                q[0] = static_cast<uint8_t>(p >> 16), q[1] = static_cast<uint8_t>(p >> 8);
                q[2] = static_cast<uint8_t>(p), q[3] = 255;
            }
            row = swizzled.data();
        }
        *out++ = 1;  // Sub: each byte minus the same channel of the pixel to its left
        std::memcpy(out, row, std::min<size_t>(4, stride));
        // Differences wrap modulo 256, which a reader undoes by adding: 3 - 250 is stored as 9.
        // They are taken from `row`, not from the filtered output; the first pixel has no left
        // neighbour and is copied as is.
        for (size_t i = 4; i < stride; ++i) out[i] = static_cast<unsigned char>(row[i] - row[i - 4]);
        out += stride;
    }
    strip.rawSize = raw.size();
    // The zlib checksum covers the data before compression, filter bytes included. Write needs
    // rawSize as well to combine the strips' checksums.
    strip.adler = adler32_z(1, raw.data(), raw.size());
    z_stream zs{};
    // Negative window bits give bare deflate data without zlib's header and checksum, which Write
    // adds once for the whole stream.
    if (deflateInit2(&zs, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    strip.deflated.resize(deflateBound(&zs, raw.size()) + 64);
    zs.next_in = raw.data();
    zs.avail_in = static_cast<uInt>(raw.size());
    const int flush = strip.last ? Z_FINISH : Z_FULL_FLUSH;
    int rc = Z_OK;
    // A full output buffer may mean more is pending, so the call is repeated with more room.
    // total_out serves as the write offset, and next_out is set anew each time because a resize
    // can move the buffer.
    do {
        const size_t used = zs.total_out;
        if (used == strip.deflated.size()) strip.deflated.resize(strip.deflated.size() * 2);
        zs.next_out = strip.deflated.data() + used;
        zs.avail_out = static_cast<uInt>(strip.deflated.size() - used);
        rc = deflate(&zs, flush);
    } while (rc == Z_OK && (zs.avail_out == 0 || (strip.last && rc != Z_STREAM_END)));
    strip.ok = strip.last ? rc == Z_STREAM_END : rc == Z_OK;
    strip.deflated.resize(zs.total_out);
    deflateEnd(&zs);
}

void PutBigEndian(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The checksum covers the type and the data but not the length, hence the skip of 4 bytes. Empty
// data is left out of it because crc32_z given a null pointer returns its initial value and would
// discard the type's checksum.
bool WriteChunk(std::FILE* file, const char type[4], const unsigned char* data, size_t size) {
    std::vector<unsigned char> head;
    PutBigEndian(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32_z(0, head.data() + 4, 4);
    if (size) crc = crc32_z(crc, data, size);
    std::vector<unsigned char> tail;
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

}  // namespace

std::string PngFile::Write(const std::filesystem::path& path, const PngImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return "empty or inconsistent image";
    return Write(path, Rows{image.width, image.height, image.rgba.data(),
                            static_cast<size_t>(image.width) * 4, Layout::Rgba});
}

std::string PngFile::Write(const std::filesystem::path& path, const Rows& image) {
    if (image.width <= 0 || image.height <= 0 || !image.pixels ||
        image.pitch < static_cast<size_t>(image.width) * 4)
        return "empty or inconsistent image";
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // 1080 rows on 16 cores give min(8, 16, 16) = 8 strips; 40 rows give 0, raised to 1.
    const int count =
        std::max(1, std::min({kMaxStrips, static_cast<int>(cores), image.height / kRowsPerStrip}));
    // zlib counts a strip's bytes in 32 bits.
    const size_t stripBytes =
        (static_cast<size_t>(image.width) * 4 + 1) * (static_cast<size_t>(image.height) / count + 1);
    if (stripBytes > 0x7fffffff) return "image too large to write";
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each strip ends where the next begins, without gaps: 200 rows in 3 strips split at 66
        // and 133. The product is taken in 64 bits so a tall picture cannot overflow it.
        strips[i].firstRow = static_cast<int>(static_cast<int64_t>(image.height) * i / count);
        strips[i].endRow = static_cast<int>(static_cast<int64_t>(image.height) * (i + 1) / count);
        strips[i].last = i == count - 1;
    }
    std::vector<std::thread> helpers;
    size_t inline_from = 1;
    try {
        // inline_from advances only after a thread has started, so it ends as the first strip
        // without one. The strips vector must not be resized from here on, since the threads hold
        // references into it.
        for (size_t i = 1; ThreadSupport::Available && i < strips.size(); ++i, ++inline_from)
            helpers.emplace_back(EncodeStrip, std::cref(image), std::ref(strips[i]));
    } catch (const std::system_error&) {
        // No threads to be had: the remaining strips are made here, one after another.
    }
    EncodeStrip(image, strips[0]);
    for (size_t i = inline_from; i < strips.size(); ++i) EncodeStrip(image, strips[i]);
    // All helpers must be joined before any strip is read below, and before a return could destroy
    // them.
    for (std::thread& t : helpers) t.join();
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) return "cannot write " + path.string() + ": compression failed";
        // The order matters: each step appends the next strip's bytes to the checksum so far.
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.rawSize));
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path.string() + ": " + std::strerror(errno);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<uint32_t>(image.width));
    PutBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    static const unsigned char kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, fastest
    std::vector<unsigned char> trailer;
    PutBigEndian(trailer, static_cast<uint32_t>(adler));
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
              WriteChunk(file, "IHDR", header.data(), header.size()) &&
              WriteChunk(file, "IDAT", kZlibHeader, sizeof kZlibHeader);
    // Consecutive IDAT chunks count as one stream, so the zlib header, each strip and the checksum
    // can be chunks of their own.
    for (const Strip& s : strips) ok = ok && WriteChunk(file, "IDAT", s.deflated.data(), s.deflated.size());
    ok = ok && WriteChunk(file, "IDAT", trailer.data(), trailer.size()) &&
         WriteChunk(file, "IEND", nullptr, 0);
    const int writeErrno = errno;
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);  // no half-written picture left behind
        return "cannot write " + path.string() + ": " + std::strerror(writeErrno ? writeErrno : errno);
    }
    return {};
}

}  // namespace engine
