#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

// Scoped SDL device lock; a closed device has no callback to race with.
class Mixer::Lock {
public:
    explicit Lock(const Mixer& m) : device(m.device) {
        if (device) SDL_LockAudioDevice(device);
    }
    ~Lock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device;
};

bool Mixer::Open(std::string& error) {
    if (device) return true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    // Small enough for a tap to sound at once, large enough not to starve under a slow frame.
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device's own rate saves SDL a second resampling; clips are converted to it on load.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        return false;
    }
    rate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Mixer::Close() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    effects = {};
    music = {};
}

bool Mixer::Convert(SDL_AudioFormat format, int channels, int sourceRate, const uint8_t* data, size_t bytes,
                    std::vector<int16_t>& out, std::string& error) const {
    out.clear();
    if (channels <= 0 || channels > 8 || sourceRate <= 0 || rate <= 0) {
        error = "unsupported channel count or rate";
        return false;
    }
    // SDL_AudioCVT converts the whole clip in one pass; SDL 2.26's stream drops the resampler's tail.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), sourceRate, AUDIO_S16SYS,
                                        kChannels, rate);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const size_t whole = frameBytes ? bytes / frameBytes * frameBytes : 0;
    if (whole > static_cast<size_t>(INT32_MAX) / static_cast<size_t>(std::max(cvt.len_mult, 1))) {
        error = "sound too long";
        return false;
    }
    std::vector<uint8_t> buffer(whole * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + whole, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(whole);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t outBytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : whole;
    out.resize(outBytes / (sizeof(int16_t) * kChannels) * kChannels);
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return true;
}

bool Mixer::PlayEffect(const std::vector<int16_t>& samples) {
    if (samples.empty()) return false;
    Lock lock(*this);
    for (Voice& v : effects) {
        if (v.samples) continue;
        v = Voice{samples.data(), samples.size(), 0, false};
        return true;
    }
    return false;
}

void Mixer::PlayMusic(const std::vector<int16_t>& samples, bool loop) {
    Lock lock(*this);
    music = samples.empty() ? Voice{} : Voice{samples.data(), samples.size(), 0, loop};
}

void Mixer::StopMusic() {
    Lock lock(*this);
    music = {};
}

void Mixer::StopAll() {
    Lock lock(*this);
    music = {};
    effects = {};
}

void Mixer::SetMusicVolume(int volume) {
    Lock lock(*this);
    musicVolume = std::clamp(volume, 0, kMaxVolume);
}

void Mixer::SetEffectsVolume(int volume) {
    Lock lock(*this);
    effectsVolume = std::clamp(volume, 0, kMaxVolume);
}

int Mixer::PlayingEffects() const {
    Lock lock(*this);
    return static_cast<int>(
        std::count_if(effects.begin(), effects.end(), [](const Voice& v) { return v.samples; }));
}

bool Mixer::MusicPlaying() const {
    Lock lock(*this);
    return music.samples != nullptr;
}

int Mixer::MusicVolume() const {
    Lock lock(*this);
    return musicVolume;
}

void SDLCALL Mixer::Callback(void* self, Uint8* stream, int bytes) {
    // SDL holds the device lock around this call.
    static_cast<Mixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                   static_cast<size_t>(bytes) / sizeof(int16_t));
}

void Mixer::Mix(int16_t* out, size_t samples) {
    // Summed in 32 bits and clipped once, in pieces that fit on the stack: nothing allocates here.
    constexpr size_t kPiece = 1024;
    int32_t sum[kPiece];
    while (samples > 0) {
        const size_t n = std::min(samples, kPiece);
        std::fill(sum, sum + n, 0);
        // A muted voice still moves on, so it comes back where it would have been.
        AddVoice(music, musicVolume, sum, n);
        for (Voice& v : effects) AddVoice(v, effectsVolume, sum, n);
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
        out += n;
        samples -= n;
    }
}

void Mixer::AddVoice(Voice& voice, int volume, int32_t* sum, size_t samples) {
    size_t i = 0;
    while (voice.samples && i < samples) {
        const size_t n = std::min(samples - i, voice.length - voice.position);
        const int16_t* from = voice.samples + voice.position;
        if (volume > 0)
            for (size_t k = 0; k < n; ++k) sum[i + k] += from[k] * volume / kMaxVolume;
        i += n;
        voice.position += n;
        if (voice.position >= voice.length) {
            if (voice.loop)
                voice.position = 0;
            else
                voice = {};
        }
    }
}

}  // namespace engine
