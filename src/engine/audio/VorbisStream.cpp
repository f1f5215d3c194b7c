/*
 * Decodes Ogg Vorbis from a memory buffer through stb_vorbis. Open checks the size and the header
 * before it builds the object, so a stream that exists has a live decoder, at least one channel
 * and a nonzero rate. Read and Rewind then move that decoder's one position.
 */
#include "engine/audio/VorbisStream.h"

#include <limits>

// The implementation is compiled once, in VorbisDecoder.cpp.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const std::string> bytes,
                                                 std::string& error) {
    // The decoder takes its length as an int, so a longer buffer is turned away before the cast
    // below could wrap it.
    if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "Ogg Vorbis file too large";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                static_cast<int>(bytes->size()), &code, nullptr);
    if (!vorbis) {
        error = "Ogg Vorbis stream does not open (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels <= 0 || info.sample_rate == 0) {
        stb_vorbis_close(vorbis);
        error = "Ogg Vorbis stream without channels or rate";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    // The decoder reads straight from this buffer, so the stream must share ownership for as long
    // as the decoder lives. Members go after the destructor's body, so the bytes outlast the close
    // too.
    stream->bytes = std::move(bytes);
    stream->vorbis = vorbis;
    stream->channels = info.channels;
    stream->rate = static_cast<int>(info.sample_rate);
    return stream;
}

VorbisStream::~VorbisStream() {
    if (vorbis) stb_vorbis_close(vorbis);
}

int VorbisStream::Read(short* out, int frames) {
    // The last argument counts shorts, the result frames: 512 stereo frames ask for 1024 shorts
    // and return at most 512.
    return stb_vorbis_get_samples_short_interleaved(vorbis, channels, out, frames * channels);
}

bool VorbisStream::Rewind() {
    return stb_vorbis_seek_start(vorbis) != 0;
}

}  // namespace engine
