/*
 * Reads Ogg Vorbis data held in memory, either for its length or as 16-bit samples. Seconds
 * inspects the first and last pages by hand; Decode runs that check first and then gives the whole
 * buffer to stb_vorbis. Both report failure as nullopt with a reason in error.
 */
#include "engine/audio/VorbisDecoder.h"

#include <cstdlib>
#include <limits>

// stb_vorbis's implementation lives in this one file; it is third-party C, so its warnings are not ours.
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaves these one-letter macros behind.
#undef L
#undef C
#undef R

namespace engine {
namespace {

// Starts at the highest byte and shifts down: 44 AC 00 00 in hex gives 44100. The caller must have
// checked that count bytes exist at that offset.
uint64_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::optional<double> VorbisDecoder::Seconds(const std::string& bytes, std::string& error) {
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || !LooksLikeOgg(bytes)) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // Byte 26 counts the one-byte segment entries after the fixed header; with one entry the
    // packet starts at 28.
    const size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    // The rate follows 7 signature bytes, 4 of version and 1 of channel count, which is why 16
    // bytes were required above.
    const uint64_t rate = LittleEndian(bytes, packet + 12, 4);
    // The opening check guarantees a match, at worst the first page itself.
    const size_t last = bytes.rfind("OggS");
    constexpr unsigned char kEndOfStream = 4;
    // The size test must precede the reads of the page's version and flag bytes.
    if (rate == 0 || last + kPageHeader > bytes.size() || bytes[last + 4] != 0 ||
        (static_cast<unsigned char>(bytes[last + 5]) & kEndOfStream) == 0) {
        error = "Ogg Vorbis file is damaged or cut short";
        return std::nullopt;
    }
    // The page's position counts samples per channel, so channels play no part: 88200 at 44100 Hz
    // is 2 seconds.
    const uint64_t samples = LittleEndian(bytes, last + 6, 8);
    // All bits set marks a page on which no packet ends, so it carries no position.
    if (samples == ~uint64_t{0}) {
        error = "Ogg Vorbis file ends without a sample count";
        return std::nullopt;
    }
    return static_cast<double>(samples) / static_cast<double>(rate);
}

std::optional<DecodedSound> VorbisDecoder::Decode(const std::string& bytes, std::string& error) {
    if (!Seconds(bytes, error)) return std::nullopt;
    // stb_vorbis takes the size as an int.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "Ogg Vorbis file too large";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* output = nullptr;
    // Returns frames per channel, or a negative number on failure; output is allocated with malloc
    // and ours to free.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels <= 0 || rate <= 0) {
        // Freeing null does nothing, so one path serves each kind of failure.
        std::free(output);
        error = "Ogg Vorbis stream does not decode";
        return std::nullopt;
    }
    DecodedSound sound;
    sound.channels = channels;
    sound.rate = rate;
    sound.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return sound;
}

}  // namespace engine
