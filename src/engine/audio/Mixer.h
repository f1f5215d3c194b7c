// Our own mixer over SDL's audio callback: a few effect voices and one music voice summed into 16-bit
// stereo. Effects are converted to the device's format before they play, so the callback only adds
// them; music may instead stream from Ogg bytes, decoded and converted in the callback. Every call
// from the game thread takes SDL's device lock; the callback runs under it.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/VorbisStream.h"

namespace engine {

class Mixer {
public:
    static constexpr int kMaxVolume = 128;
    static constexpr int kChannels = 2;
    static constexpr int kEffectVoices = 8;

    Mixer() = default;
    // A mixer without a device that converts for this rate; tests drive Mix by hand.
    explicit Mixer(int closedRate) : rate(closedRate) {}
    ~Mixer() { Close(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default device and starts the callback; on failure the reason is in error.
    bool Open(std::string& error);
    // Stops the callback first, so no voice is read after this returns.
    void Close();
    bool IsOpen() const { return device != 0; }
    int Rate() const { return rate; }

    // Converts interleaved samples of any SDL format, channel count and rate to the device's format.
    bool Convert(SDL_AudioFormat format, int channels, int sourceRate, const uint8_t* data, size_t bytes,
                 std::vector<int16_t>& out, std::string& error) const;

    // The samples must stay alive and unchanged until the voice ends or Close/StopAll returns;
    // their length must be a whole number of stereo frames.
    // False when every effect voice is busy.
    bool PlayEffect(const std::vector<int16_t>& samples);
    void PlayMusic(const std::vector<int16_t>& samples, bool loop);
    // Music decoded as it plays, converted to the device's format in the callback.
    bool PlayMusicStream(std::unique_ptr<VorbisStream> stream, bool loop, std::string& error);
    void StopMusic();
    void StopAll();
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);

    int PlayingEffects() const;
    bool MusicPlaying() const;
    int MusicVolume() const;

    // The callback's work, under the lock: fills interleaved samples from the voices. Public so
    // tests can drive it without a device (voices can be started on a closed mixer).
    void Mix(int16_t* out, size_t samples);

private:
    struct Voice {
        const int16_t* samples = nullptr;  // null when idle
        size_t length = 0;                 // in samples, all channels
        size_t position = 0;
        bool loop = false;
    };
    // Music read from a VorbisStream; owned here, created and destroyed on the game thread.
    struct Streamed {
        std::unique_ptr<VorbisStream> source;
        std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> convert{nullptr, &SDL_FreeAudioStream};
        std::vector<short> decoded;  // one piece of the source's frames
        bool loop = false;
        bool flushed = false;  // the source is spent and the converter told so
        bool ended = false;    // and the converter has given its last sample
    };
    class Lock;

    static void SDLCALL Callback(void* self, Uint8* stream, int bytes);
    void MixUnlocked(int16_t* out, size_t samples);
    static void AddVoice(Voice& voice, int volume, int32_t* sum, size_t samples);
    // False once the stream has played out.
    static bool AddStream(Streamed& music, int volume, int32_t* sum, size_t samples);
    // Swaps the streamed music under the lock; the old one is freed by the caller, outside it.
    std::unique_ptr<Streamed> SwapStream(std::unique_ptr<Streamed> next);

    SDL_AudioDeviceID device = 0;
    int rate = 0;
    std::array<Voice, kEffectVoices> effects{};
    Voice music{};
    std::unique_ptr<Streamed> streamed;
    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
};

}  // namespace engine
