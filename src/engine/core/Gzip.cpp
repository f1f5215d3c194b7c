/*
 * Inflates gzip data in memory into a string that doubles as needed up to MaxInflated. Failures
 * inside the loop set `problem` and break, so inflateEnd releases zlib's state on one path before
 * the result is chosen.
 */
#include "engine/core/Gzip.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

// The size test comes first so that short input is not read past its end. The casts matter where
// char is signed, since 0x8b would compare as a negative number.
bool Gzip::Is(std::string_view data) {
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

std::optional<std::string> Gzip::Inflate(std::string_view data, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!Is(data)) return fail("not gzip data");
    z_stream zs{};
    // 16 + MAX_WBITS: a gzip wrapper, not a bare zlib stream.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return fail("zlib could not start");
    std::string out;
    // Word lists inflate about fourfold; growing from there keeps the copies few.
    out.resize(std::min(MaxInflated, std::max<size_t>(4096, data.size() * 4)));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    size_t used = 0;
    const char* problem = nullptr;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= MaxInflated) {
                problem = "inflates past the size limit";
                break;
            }
            out.resize(std::min(MaxInflated, out.size() * 2));
        }
        // Set again on every pass, because a resize may have moved the buffer.
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        zs.avail_out = static_cast<uInt>(out.size() - used);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        used = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) {
            // Concatenated members (gzip -c a b) read as one file, as gunzip does.
            if (zs.avail_in == 0) break;
            if (!Is(std::string_view(reinterpret_cast<const char*>(zs.next_in), zs.avail_in))) {
                problem = "trailing bytes after the compressed data";
                break;
            }
            // Prepares zlib for the next member but leaves the input position alone; its output
            // follows at `used`.
            inflateReset(&zs);
            continue;
        }
        // Z_BUF_ERROR means no progress was possible. With output room left and no input, the
        // stream ended early; with the output full, the next pass simply grows it.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && zs.avail_out != 0) {
            problem = "compressed data cut short";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            problem = "damaged compressed data";
            break;
        }
    }
    inflateEnd(&zs);
    if (problem) return fail(problem);
    out.resize(used);
    return out;
}

}  // namespace engine
