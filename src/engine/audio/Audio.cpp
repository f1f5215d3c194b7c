#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Channel 0 is kept for music so effects never cut it off; SDL_mixer's own music stream needs
// Mix_LoadMUS, and every sound here comes through Mix_LoadWAV.
constexpr int kMusicChannel = 0;

struct AudioState {
    bool initialised = false;
    bool recording = true;
    bool sdlAudioStarted = false;
    bool musicMuted = false;
    bool effectsMuted = false;
    std::map<std::string, std::shared_ptr<detail::AudioClipData>, std::less<>> clips;
    std::vector<std::shared_ptr<detail::AudioClipData>> replaced;
    std::shared_ptr<detail::AudioClipData> music;
    bool musicLooping = false;
    double musicStarted = 0;
    int64_t frame = 0;
    double now = 0;
    std::vector<PlayedSound> log;
};

AudioState& State() {
    static AudioState s;
    return s;
}

double SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0) return 0;
    return static_cast<double>(bytes) / frameBytes / frequency;
}

void Record(const std::string& clip, AudioOutput output, bool muted) {
    auto& s = State();
    if (s.log.size() >= Audio::kMaxLogEntries) s.log.erase(s.log.begin(), s.log.begin() + s.log.size() / 10);
    s.log.push_back({clip, output, s.frame, s.now, muted});
}

void ApplyEffectVolume() {
    auto& s = State();
    if (s.recording) return;
    for (int ch = kMusicChannel + 1; ch <= Audio::kEffectChannels; ++ch)
        Mix_Volume(ch, s.effectsMuted ? 0 : MIX_MAX_VOLUME);
}

bool OpenDevice() {
    auto& s = State();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() +
                     "), recording sounds instead");
        return false;
    }
    s.sdlAudioStarted = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                     "), recording sounds instead");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioStarted = false;
        return false;
    }
    // The music ships as Ogg Vorbis; without the decoder only the WAV effects will load.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: no Ogg Vorbis decoder (") + Mix_GetError() +
                     "), Ogg clips stay silent");
    Mix_AllocateChannels(Audio::kEffectChannels + 1);
    Mix_ReserveChannels(1);
    return true;
}

std::filesystem::path Resolve(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.is_absolute() || std::filesystem::exists(path, ec)) return path;
    auto found = Assets::Find(path.generic_string());
    return found ? *found : path;
}

uint64_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool StartsAsOgg(const std::string& path) {
    char magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(magic, 4) && std::string(magic, 4) == "OggS";
}

// SDL_mixer decodes Ogg only with an open device, so headless runs read an Ogg Vorbis clip's
// length from its headers: the rate from the first packet, the sample count from the last page.
// A file cut short loses its end-of-stream page and is refused like a broken WAV.
std::optional<double> OggVorbisSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.compare(0, 4, "OggS") != 0) {
        SDL_SetError("not an Ogg file");
        return std::nullopt;
    }
    const size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) {
        SDL_SetError("not an Ogg Vorbis file");
        return std::nullopt;
    }
    const uint64_t rate = LittleEndian(bytes, packet + 12, 4);
    const size_t last = bytes.rfind("OggS");
    constexpr unsigned char kEndOfStream = 4;
    if (rate == 0 || last + kPageHeader > bytes.size() || bytes[last + 4] != 0 ||
        (static_cast<unsigned char>(bytes[last + 5]) & kEndOfStream) == 0) {
        SDL_SetError("Ogg Vorbis file is damaged or cut short");
        return std::nullopt;
    }
    const uint64_t samples = LittleEndian(bytes, last + 6, 8);
    if (samples == ~uint64_t{0}) {
        SDL_SetError("Ogg Vorbis file ends without a sample count");
        return std::nullopt;
    }
    return static_cast<double>(samples) / static_cast<double>(rate);
}

// Recording mode still reads the file, so a bad asset shows up in headless runs too.
bool LoadForRecording(detail::AudioClipData& d) {
    if (StartsAsOgg(d.path)) {
        const auto seconds = OggVorbisSeconds(d.path);
        if (!seconds) return false;
        d.seconds = *seconds;
        return true;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(d.path.c_str(), &spec, &buffer, &length)) return false;
    d.seconds = SecondsOf(length, spec.freq, spec.format, spec.channels);
    SDL_FreeWAV(buffer);
    return true;
}

bool LoadForDevice(detail::AudioClipData& d) {
    d.chunk = Mix_LoadWAV(d.path.c_str());
    if (!d.chunk) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels))
        d.seconds = SecondsOf(d.chunk->alen, frequency, format, channels);
    return true;
}

bool MusicPlaying() {
    auto& s = State();
    if (!s.music || !s.music->loaded) return false;
    if (!s.recording) return Mix_Playing(kMusicChannel) != 0;
    return s.musicLooping || s.now - s.musicStarted < s.music->seconds;
}

}  // namespace

bool Audio::Init(bool headless) {
    auto& s = State();
    if (s.initialised) {
        Log::Warning("Audio: already started");
        return !s.recording;
    }
    s.recording = headless || !OpenDevice();
    s.initialised = true;
    ApplyEffectVolume();
    Log::Info(s.recording ? "Audio: recording mode" : "Audio: sound device open");
    return !s.recording;
}

void Audio::Shutdown() {
    auto& s = State();
    if (!s.initialised) return;
    if (!s.recording) Mix_HaltChannel(-1);
    auto release = [](detail::AudioClipData& clip) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        clip.chunk = nullptr;
        clip.loaded = false;
    };
    for (auto& [name, clip] : s.clips) release(*clip);
    for (auto& clip : s.replaced) release(*clip);
    s.clips.clear();
    s.replaced.clear();
    s.music.reset();
    if (!s.recording) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioStarted = false;
    s.initialised = false;
    s.recording = true;
}

bool Audio::IsInitialised() {
    return State().initialised;
}
bool Audio::IsRecording() {
    return State().recording;
}

AudioClip Audio::LoadClip(const std::string& name, const std::filesystem::path& path) {
    auto& s = State();
    if (!s.initialised) {
        Log::Warning("Audio: clip '" + name + "' loaded before Audio::Init; it will be silent");
        return {};
    }
    const std::filesystem::path resolved = Resolve(path);
    if (auto it = s.clips.find(name); it != s.clips.end() && it->second->path == resolved.string())
        return AudioClip(it->second);
    auto data = std::make_shared<detail::AudioClipData>();
    data->name = name;
    data->path = resolved.string();
    data->loaded = s.recording ? LoadForRecording(*data) : LoadForDevice(*data);
    if (!data->loaded) {
        Log::Warning("Audio: cannot load clip '" + name + "' from " + data->path + " (" + SDL_GetError() +
                     ")");
        return AudioClip(data);
    }
    auto& slot = s.clips[name];
    // Handles to the replaced clip may still be playing; keep its chunk until Shutdown.
    if (slot) s.replaced.push_back(std::move(slot));
    slot = data;
    return AudioClip(data);
}

AudioClip Audio::FindClip(const std::string& name) {
    auto& s = State();
    auto it = s.clips.find(name);
    return it == s.clips.end() ? AudioClip() : AudioClip(it->second);
}

void Audio::PlayEffect(const AudioClip& clip) {
    auto& s = State();
    if (!s.initialised || !clip.IsValid()) return;
    Record(clip.Name(), AudioOutput::Effects, s.effectsMuted);
    if (s.recording || s.effectsMuted) return;
    // No free channel only means the oldest sounds are still going; dropping one is harmless.
    if (Mix_PlayChannel(-1, clip.data->chunk, 0) < 0)
        Log::Info("Audio: no free channel for '" + clip.Name() + "'");
}

void Audio::PlayMusic(const AudioClip& clip, bool loop) {
    auto& s = State();
    if (!s.initialised || !clip.IsValid()) return;
    Record(clip.Name(), AudioOutput::Music, s.musicMuted);
    s.music = clip.data;
    s.musicLooping = loop;
    s.musicStarted = s.now;
    if (s.recording) return;
    Mix_Volume(kMusicChannel, s.musicMuted ? 0 : MIX_MAX_VOLUME);
    if (Mix_PlayChannel(kMusicChannel, clip.data->chunk, loop ? -1 : 0) < 0)
        Log::Warning("Audio: cannot start music '" + clip.Name() + "' (" + Mix_GetError() + ")");
}

void Audio::StopMusic() {
    auto& s = State();
    s.music.reset();
    if (s.initialised && !s.recording) Mix_HaltChannel(kMusicChannel);
}

void Audio::SetMusicMuted(bool muted) {
    auto& s = State();
    s.musicMuted = muted;
    if (s.initialised && !s.recording) Mix_Volume(kMusicChannel, muted ? 0 : MIX_MAX_VOLUME);
}

bool Audio::IsMusicMuted() {
    return State().musicMuted;
}

void Audio::SetEffectsMuted(bool muted) {
    State().effectsMuted = muted;
    if (State().initialised) ApplyEffectVolume();
}

bool Audio::AreEffectsMuted() {
    return State().effectsMuted;
}

MusicState Audio::Music() {
    auto& s = State();
    MusicState m;
    m.muted = s.musicMuted;
    if (s.music) {
        m.clip = s.music->name;
        m.looping = s.musicLooping;
        m.playing = MusicPlaying();
    }
    return m;
}

void Audio::SetTime(int64_t frame, double seconds) {
    State().frame = frame;
    State().now = seconds;
}

const std::vector<PlayedSound>& Audio::PlayedLog() {
    return State().log;
}
void Audio::ClearPlayedLog() {
    State().log.clear();
}

}  // namespace engine
