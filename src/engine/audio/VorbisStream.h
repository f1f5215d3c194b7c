// One Ogg Vorbis stream decoded a piece at a time, for music played straight from its compressed
// bytes (16 s of music is 80 KB as Ogg, 2.8 MB as device samples). Reads happen in the audio
// callback; opening and closing on the game thread, since stb_vorbis allocates there.
#pragma once
#include <memory>
#include <optional>
#include <string>

struct stb_vorbis;

namespace engine {

class VorbisStream {
public:
    // The bytes are shared, not copied: a clip and its playing music read the same buffer.
    static std::unique_ptr<VorbisStream> Open(std::shared_ptr<const std::string> bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    // Up to `frames` frames of interleaved samples, fewer only at the end of the stream (0 there).
    int Read(short* out, int frames);
    // Back to the first sample, for a loop.
    bool Rewind();

private:
    VorbisStream() = default;
    std::shared_ptr<const std::string> bytes;
    stb_vorbis* vorbis = nullptr;
    int channels = 0;
    int rate = 0;
};

}  // namespace engine
