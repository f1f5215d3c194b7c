// Ogg Vorbis for the mixer, through stb_vorbis (plain C, so the browser build needs no codec
// library). Reading only the headers is enough for a clip's length in recording mode.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

class VorbisDecoder {
public:
    static bool LooksLikeOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }
    // Length from the headers: the rate from the first packet, the sample count from the last page.
    // A file cut short has lost its end-of-stream page and is refused, with the reason in error.
    static std::optional<double> Seconds(const std::string& bytes, std::string& error);
    // The whole stream as 16-bit samples; refuses what Seconds refuses, so a device run and a
    // headless run agree on which files are broken.
    static std::optional<DecodedSound> Decode(const std::string& bytes, std::string& error);
};

}  // namespace engine
