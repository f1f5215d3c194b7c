/*
 * Loads sound clips and plays them through the mixer, or only records what would have played when
 * the run is headless or no device opens. Init picks the mode, and loading and playing follow it,
 * so Init has to come before LoadClip. Plays of valid clips are logged in both modes, stamped with
 * the frame and time last given to SetTime. All of it shares one state object, whose clip table
 * and replaced list keep samples alive for the mixer until Shutdown.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/audio/Mixer.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Clip names and paths come from the sound table, errors may quote them: one log line each.
std::string Shown(const std::string& text) {
    return Log::Escape(text, 120);
}

// Audio repeats these two mixer limits as its own constants; the build stops if they drift apart.
static_assert(Mixer::kEffectVoices == Audio::kEffectChannels && Mixer::kMaxVolume == Audio::kMaxVolume);

// Recording is the mode until Init opens a device. The mute flags, the log and the clock are left
// alone by Shutdown, so a mute chosen earlier still holds after the next Init.
struct AudioState {
    bool initialised = false;
    bool recording = true;
    bool sdlAudioStarted = false;
    bool musicMuted = false;
    bool effectsMuted = false;
    Mixer mixer;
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

// Divides bytes by the size of one frame, then by the rate: 176400 bytes of 16-bit stereo at 44100
// Hz are 44100 frames of 4 bytes, so 1 second. A zero rate or channel count gives 0 instead of a
// division by zero.
double SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0) return 0;
    return static_cast<double>(bytes) / frameBytes / frequency;
}

void Record(const std::string& clip, AudioOutput output, bool muted) {
    auto& s = State();
    // A full log drops its oldest tenth in one go, so the costly shift of the remaining entries
    // happens rarely rather than on each new sound.
    if (s.log.size() >= Audio::kMaxLogEntries) s.log.erase(s.log.begin(), s.log.begin() + s.log.size() / 10);
    s.log.push_back({clip, output, s.frame, s.now, muted});
}

// Brings the mixer in line with the mute flags. In recording mode no device is open, so there is
// nothing to set.
void ApplyVolumes() {
    auto& s = State();
    if (s.recording) return;
    s.mixer.SetEffectsVolume(s.effectsMuted ? 0 : Mixer::kMaxVolume);
    s.mixer.SetMusicVolume(s.musicMuted ? 0 : Mixer::kMaxVolume);
}

// On failure the SDL audio subsystem is released again, so sdlAudioStarted stays true only while
// Shutdown still has one to quit.
bool OpenDevice() {
    auto& s = State();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() +
                     "), recording sounds instead");
        return false;
    }
    s.sdlAudioStarted = true;
    std::string error;
    if (!s.mixer.Open(error)) {
        Log::Warning("Audio: cannot open the sound device (" + error + "), recording sounds instead");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioStarted = false;
        return false;
    }
    return true;
}

// A path that exists as given wins over the asset lookup. If neither finds the file the path comes
// back unchanged, so the load fails and its warning can name it.
std::filesystem::path Resolve(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.is_absolute() || std::filesystem::exists(path, ec)) return path;
    auto found = Assets::Find(path.generic_string());
    return found ? *found : path;
}

// Nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Recording mode still reads the file, so a bad asset shows up in headless runs too; an Ogg clip's
// length comes from its headers without decoding it.
bool LoadForRecording(detail::AudioClipData& d) {
    const auto bytes = ReadFile(d.path);
    if (!bytes) {
        // Failures of every kind go through SDL's error text, because LoadClip reads the reason
        // from SDL_GetError whichever decoder was used.
        SDL_SetError("cannot open the file");
        return false;
    }
    if (VorbisDecoder::LooksLikeOgg(*bytes)) {
        std::string error;
        const auto seconds = VorbisDecoder::Seconds(*bytes, error);
        // Passed through "%s" so that a percent sign in the message is not taken as a format.
        if (!seconds) SDL_SetError("%s", error.c_str());
        if (!seconds) return false;
        d.seconds = *seconds;
        return true;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL close the reader, on failure as well, so only the decoded buffer is left to
    // free.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    d.seconds = SecondsOf(length, spec.freq, spec.format, spec.channels);
    SDL_FreeWAV(buffer);
    return true;
}

// A WAV is converted to the device's format once, so the callback only adds samples. An Ogg clip
// is checked (headers, stream set-up) and kept compressed until it is played.
bool LoadForDevice(detail::AudioClipData& d) {
    auto& mixer = State().mixer;
    auto bytes = ReadFile(d.path);
    if (!bytes) {
        SDL_SetError("cannot open the file");
        return false;
    }
    std::string error;
    if (VorbisDecoder::LooksLikeOgg(*bytes)) {
        // The length is read before the next line moves the bytes away.
        const auto seconds = VorbisDecoder::Seconds(*bytes, error);
        auto shared = std::make_shared<const std::string>(std::move(*bytes));
        // A failed length check skips the trial stream, which keeps its error text. The stream
        // itself is dropped at once; only the compressed bytes are kept.
        if (!seconds || !VorbisStream::Open(shared, error)) {
            SDL_SetError("%s", error.c_str());
            return false;
        }
        d.seconds = *seconds;
        d.ogg = std::move(shared);
        return true;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    const bool ok = mixer.Convert(spec.format, spec.channels, spec.freq, buffer, length, d.pcm, error);
    // Freed before the result is looked at, so both outcomes release it.
    SDL_FreeWAV(buffer);
    if (!ok) {
        SDL_SetError("%s", error.c_str());
        return false;
    }
    // Measured after conversion: pcm counts the values of all channels at the device's rate. For
    // two channels at 48000 Hz, 96000 values are 1 second.
    d.seconds = static_cast<double>(d.pcm.size()) / Mixer::kChannels / mixer.Rate();
    return true;
}

// An Ogg effect's first play decodes it whole: effects are short, and replaying them is then free.
bool DecodeForEffect(detail::AudioClipData& d) {
    // Samples already there, from a WAV or an earlier decode, are used as they are. With neither
    // samples nor Ogg data there is nothing to play.
    if (!d.pcm.empty() || !d.ogg) return !d.pcm.empty();
    std::string error;
    const auto sound = VorbisDecoder::Decode(*d.ogg, error);
    // Convert takes raw bytes and a byte count, hence the cast and the multiplication by the
    // sample size.
    const bool ok = sound && State().mixer.Convert(AUDIO_S16SYS, sound->channels, sound->rate,
                                                   reinterpret_cast<const uint8_t*>(sound->samples.data()),
                                                   sound->samples.size() * sizeof(int16_t), d.pcm, error);
    if (!ok) {
        Log::Warning("Audio: cannot decode clip '" + Shown(d.name) + "' (" + Shown(error) +
                     "); it stays silent");
        d.ogg.reset();  // warn once, not on every play
    }
    return ok && !d.pcm.empty();
}

bool MusicPlaying() {
    auto& s = State();
    if (!s.music || !s.music->loaded) return false;
    if (!s.recording) return s.mixer.MusicPlaying();
    // Without a device the end is worked out from the clock: a 3 second clip started at 10 plays
    // until 13, and a looping one until it is stopped or replaced.
    return s.musicLooping || s.now - s.musicStarted < s.music->seconds;
}

}  // namespace

// Returns true only when a real device is in use. A second call changes nothing and reports the
// mode already chosen.
bool Audio::Init(bool headless) {
    auto& s = State();
    if (s.initialised) {
        Log::Warning("Audio: already started");
        return !s.recording;
    }
    // A headless run never touches the device. The mode must be settled before ApplyVolumes, which
    // checks it.
    s.recording = headless || !OpenDevice();
    s.initialised = true;
    ApplyVolumes();
    Log::Info(s.recording ? "Audio: recording mode" : "Audio: sound device open");
    return !s.recording;
}

void Audio::Shutdown() {
    auto& s = State();
    if (!s.initialised) return;
    // The callback stops before any samples it reads are freed.
    s.mixer.Close();
    // Clip handles held by callers share this data, so it is emptied in place and marked unloaded
    // rather than just dropped from the table.
    auto release = [](detail::AudioClipData& clip) {
        clip.pcm = {};
        clip.ogg.reset();
        clip.loaded = false;
    };
    for (auto& [name, clip] : s.clips) release(*clip);
    for (auto& clip : s.replaced) release(*clip);
    s.clips.clear();
    s.replaced.clear();
    s.music.reset();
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

// The same name with the same resolved path returns the clip already loaded; a new path replaces
// it. A failed load is not stored, so an earlier clip keeps the name and the next call tries the
// file again.
AudioClip Audio::LoadClip(const std::string& name, const std::filesystem::path& path) {
    auto& s = State();
    if (!s.initialised) {
        Log::Warning("Audio: clip '" + Shown(name) + "' loaded before Audio::Init; it will be silent");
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
        Log::Warning("Audio: cannot load clip '" + Shown(name) + "' from " + Shown(data->path) + " (" +
                     Shown(SDL_GetError()) + ")");
        return AudioClip(data);
    }
    // A new name gets an empty slot here, which the check below tells apart from a replacement.
    auto& slot = s.clips[name];
    // Handles to the replaced clip may still be playing; keep its samples until Shutdown.
    if (slot) s.replaced.push_back(std::move(slot));
    slot = data;
    return AudioClip(data);
}

AudioClip Audio::FindClip(const std::string& name) {
    auto& s = State();
    auto it = s.clips.find(name);
    return it == s.clips.end() ? AudioClip() : AudioClip(it->second);
}

// The play is logged before the mute and mode checks, so the log shows what was asked for even
// when nothing is heard. A muted effect is never started, so unmuting midway does not bring it in.
void Audio::PlayEffect(const AudioClip& clip) {
    auto& s = State();
    if (!s.initialised || !clip.IsValid()) return;
    Record(clip.Name(), AudioOutput::Effects, s.effectsMuted);
    if (s.recording || s.effectsMuted) return;
    if (!DecodeForEffect(*clip.data)) return;
    // No free channel only means the oldest sounds are still going; dropping one is harmless.
    if (!s.mixer.PlayEffect(clip.data->pcm))
        Log::Info("Audio: no free channel for '" + Shown(clip.Name()) + "'");
}

void Audio::PlayMusic(const AudioClip& clip, bool loop) {
    auto& s = State();
    if (!s.initialised || !clip.IsValid()) return;
    Record(clip.Name(), AudioOutput::Music, s.musicMuted);
    // Set in both modes, since Music reports from these fields and recording mode has no mixer to
    // ask.
    s.music = clip.data;
    s.musicLooping = loop;
    s.musicStarted = s.now;
    if (s.recording) return;
    // Set before playback begins, so muted music starts out silent.
    s.mixer.SetMusicVolume(s.musicMuted ? 0 : Mixer::kMaxVolume);
    if (!clip.data->ogg) return s.mixer.PlayMusic(clip.data->pcm, loop);
    std::string error;
    // Each play opens its own stream over the shared compressed bytes, so it begins from the
    // start.
    auto stream = VorbisStream::Open(clip.data->ogg, error);
    if (!stream || !s.mixer.PlayMusicStream(std::move(stream), loop, error)) {
        // The state already names the new clip, so the previous music must not go on under it.
        s.mixer.StopMusic();
        Log::Warning("Audio: cannot start music '" + Shown(clip.Name()) + "' (" + Shown(error) + ")");
    }
}

void Audio::StopMusic() {
    auto& s = State();
    s.music.reset();
    if (s.initialised && !s.recording) s.mixer.StopMusic();
}

// Muting only changes the volume; the music keeps its place and unmuting picks it up further on.
void Audio::SetMusicMuted(bool muted) {
    auto& s = State();
    s.musicMuted = muted;
    if (s.initialised && !s.recording) s.mixer.SetMusicVolume(muted ? 0 : Mixer::kMaxVolume);
}

bool Audio::IsMusicMuted() {
    return State().musicMuted;
}

// Effects already sounding are silenced through the volume, while PlayEffect holds back new ones.
void Audio::SetEffectsMuted(bool muted) {
    State().effectsMuted = muted;
    if (State().initialised) ApplyVolumes();
}

bool Audio::AreEffectsMuted() {
    return State().effectsMuted;
}

// Reports what the mixer is really playing; without a device the default values are returned.
AudioVoices Audio::Voices() {
    auto& s = State();
    AudioVoices v;
    if (!s.initialised || s.recording) return v;
    v.effects = s.mixer.PlayingEffects();
    v.music = s.mixer.MusicPlaying();
    v.musicVolume = s.mixer.MusicVolume();
    return v;
}

// A clip that has run out is still named here, with playing false, until StopMusic or Shutdown
// drops it.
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

// Nothing here reads a system clock: recorded music advances only as the caller moves this time
// on.
void Audio::SetTime(int64_t frame, double seconds) {
    State().frame = frame;
    State().now = seconds;
}

// This is the live log, not a copy; a later play or clear can invalidate references to its
// entries.
const std::vector<PlayedSound>& Audio::PlayedLog() {
    return State().log;
}
void Audio::ClearPlayedLog() {
    State().log.clear();
}

}  // namespace engine
