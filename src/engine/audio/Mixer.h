// Our own mixer over SDL's audio callback: a few effect voices and one music voice summed into 16-bit
// stereo. Clips are converted to the device's format once, on load, so the callback only adds
// samples. Every call from the game thread takes SDL's device lock; the callback runs under it.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mixer {
public:
    static constexpr int kMaxVolume = 128;
    static constexpr int kChannels = 2;
    static constexpr int kEffectVoices = 8;

    Mixer() = default;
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
    void StopMusic();
    void StopAll();
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);

    int PlayingEffects() const;
    bool MusicPlaying() const;
    int MusicVolume() const;

    // The callback's work: fills interleaved samples from the voices. Public so tests can drive it
    // without a device (voices can be started on a closed mixer; nothing else then reads them).
    void Mix(int16_t* out, size_t samples);

private:
    struct Voice {
        const int16_t* samples = nullptr;  // null when idle
        size_t length = 0;                 // in samples, all channels
        size_t position = 0;
        bool loop = false;
    };
    class Lock;

    static void SDLCALL Callback(void* self, Uint8* stream, int bytes);
    static void AddVoice(Voice& voice, int volume, int32_t* sum, size_t samples);

    SDL_AudioDeviceID device = 0;
    int rate = 0;
    std::array<Voice, kEffectVoices> effects{};
    Voice music{};
    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
};

}  // namespace engine
