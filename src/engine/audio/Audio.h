// Sound for the whole program over our own mixer on SDL's audio device: overlapping one-shot effects and one
// looping music track that can be muted without losing its place. Headless runs (and machines whose sound
// device will not open) use a recording mode that plays nothing but logs every sound for scripts and tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

// One sound that was started; logged in every mode so scripts can check what the player heard.
struct PlayedSound {
    std::string clip;
    AudioOutput output = AudioOutput::Effects;
    int64_t frame = 0;   // from the last SetTime
    double time = 0;     // seconds, from the last SetTime
    bool muted = false;  // its output was muted when it started
    bool operator==(const PlayedSound&) const = default;
};

struct MusicState {
    std::string clip;  // empty when no music was started or it was stopped
    bool playing = false;
    bool muted = false;
    bool looping = false;
};

// What the device is playing right now; all zero in recording mode.
struct AudioVoices {
    int effects = 0;
    bool music = false;
    int musicVolume = 0;  // 0 (muted) to kMaxVolume
};

class Audio {
public:
    static constexpr int kEffectChannels = 8;
    static constexpr int kMaxVolume = 128;
    // The log keeps at most this many entries, dropping the oldest, so a long headless run stays small.
    static constexpr size_t kMaxLogEntries = 10000;

    // headless: open no device, record only. Otherwise opens the default device and, if that fails,
    // warns and records instead. Returns true when a real device is open.
    static bool Init(bool headless);
    // Frees every clip (handles turn invalid) and closes the device.
    static void Shutdown();
    static bool IsInitialised();
    static bool IsRecording();

    // Loads a WAV or Ogg Vorbis file; a relative path that is not found from the working folder is looked up
    // with Assets::Find. Loading the same name and path again returns the same clip. A missing or bad file
    // gives a warning and an invalid clip.
    static AudioClip LoadClip(const std::string& name, const std::filesystem::path& path);
    // A clip loaded earlier under this name; invalid when there is none.
    static AudioClip FindClip(const std::string& name);

    // Starts a one-shot effect; effects overlap until the channels run out.
    static void PlayEffect(const AudioClip& clip);
    // Replaces the current music. Music keeps its mute state across tracks.
    static void PlayMusic(const AudioClip& clip, bool loop = true);
    static void StopMusic();
    // Muted music keeps playing silently, so unmuting resumes where it would have been.
    static void SetMusicMuted(bool muted);
    static bool IsMusicMuted();
    // Muting silences effects that are playing and skips new ones (they are still logged).
    static void SetEffectsMuted(bool muted);
    static bool AreEffectsMuted();
    static MusicState Music();
    static AudioVoices Voices();

    // The frame clock stamped on log entries; the main loop sets it each frame. In recording mode it
    // also decides when non-looping music has ended.
    static void SetTime(int64_t frame, double seconds);
    static const std::vector<PlayedSound>& PlayedLog();
    static void ClearPlayedLog();
};

}  // namespace engine
