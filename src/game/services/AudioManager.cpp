/*
 * Turns sound types into clips and sends them to the effects or the music output, subject to one
 * stored switch for each. Awake builds the type-to-clip map from audioEntries, so the entries,
 * which ParseSoundTable can produce from JSON, must be in place before it runs. The effects switch
 * is tested when a sound is played, while the music switch also mutes the output, so a track can
 * run unheard. Both toggles change the live state and save the preference at once.
 */
#include "game/services/AudioManager.h"

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

void AudioManager::Awake() {
    // The first service wins; a scene loaded again brings a copy that removes itself.
    if (!ClaimInstance()) return;

    // A missing key counts as 1, so both switches start on; a stored number other than 1 reads as
    // off.
    auto& prefs = engine::Preferences::Global();
    sfxEnabled = prefs.GetInt(AUDIO_SFX_KEY, 1) == 1;
    musicEnabled = prefs.GetInt(AUDIO_MUSIC_KEY, 1) == 1;

    audioMap.clear();
    // When a type is listed twice the last entry wins, since the assignment overwrites the earlier
    // clip.
    for (const AudioEntry& entry : audioEntries) audioMap[entry.type] = entry.clip;

    // Effects are filtered in Play, so only the music output carries a mute.
    engine::Audio::SetMusicMuted(!musicEnabled);

    // Starts even with music switched off: the mute set above keeps it silent, and
    // ToggleMusic(true) can then make it heard.
    if (musicPlayOnAwake) {
        auto it = audioMap.find(GameAudioType::Music);
        if (it != audioMap.end()) engine::Audio::PlayMusic(it->second, musicLoop);
    }
}

void AudioManager::Play(GameAudioType type) {
    auto it = audioMap.find(type);
    if (it == audioMap.end()) {
        engine::Log::Warning("Audio not registered: " + GameAudioTypeName(type));
        return;
    }
    if (type != GameAudioType::Music) {
        if (sfxEnabled) PlayOn(sfxSource, it->second);
        return;
    }
    // With music off the request is dropped, not queued, and a track already running muted is left
    // as it is.
    if (musicEnabled) PlayOn(musicSource, it->second);
}

void AudioManager::PlayOn(engine::AudioOutput output, const engine::AudioClip& clip) {
    if (output == engine::AudioOutput::Effects) {
        engine::Audio::PlayEffect(clip);
        return;
    }
    engine::Audio::StopMusic();
    engine::Audio::PlayMusic(clip, musicLoop);
}

void AudioManager::ToggleSFX(bool state) {
    sfxEnabled = state;
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(AUDIO_SFX_KEY, state ? 1 : 0);
    prefs.Save();
}

void AudioManager::ToggleMusic(bool state) {
    musicEnabled = state;
    // Muting keeps the track running, so switching back on resumes it instead of restarting.
    engine::Audio::SetMusicMuted(!state);
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(AUDIO_MUSIC_KEY, state ? 1 : 0);
    prefs.Save();
}

std::vector<AudioEntry> AudioManager::ParseSoundTable(std::string_view jsonText, std::string_view source) {
    std::vector<AudioEntry> entries;
    const std::string where(source);
    auto parsed = engine::Json::Parse(jsonText);
    if (!parsed.ok) {
        engine::Log::Warning("Sound table " + where + " is not valid JSON (" + parsed.error +
                             "); no sounds will play");
        return entries;
    }
    std::vector<std::string> problems;
    // False leaves entries empty, which the suffix below reports; with true, a problem cost just
    // its own row.
    const bool usable = ReadSoundTable(parsed.value, entries, problems);
    for (const auto& p : problems)
        engine::Log::Warning(
            ("Sound table " + where + " ").append(p).append(usable ? "" : "; no sounds will play"));
    return entries;
}

bool AudioManager::ReadSoundTable(const nlohmann::json& doc, std::vector<AudioEntry>& entries,
                                  std::vector<std::string>& problems) {
    entries.clear();
    // find gives end() for a document that is not an object, so a top-level array or number is
    // refused here too.
    auto rows = doc.find("sounds");
    if (rows == doc.end() || !rows->is_array()) {
        problems.push_back("has no \"sounds\" list");
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        const std::string at = "row " + std::to_string(i);
        std::string typeName, clipPath;
        if (!engine::Json::Get(row, "type", typeName) || !engine::Json::Get(row, "clip", clipPath) ||
            clipPath.empty()) {
            problems.push_back(at + " needs a \"type\" and a \"clip\"; skipped");
            continue;
        }
        // Names match exactly: "Click" is found, "click" is not.
        auto type = GameAudioTypeFromName(typeName);
        if (!type) {
            problems.push_back(at + ": unknown sound type '" + engine::Log::Escape(typeName) + "'; skipped");
            continue;
        }
        // Clips are named after their file so the played-sound log reads "click", "music", ...
        const std::string clipName = std::filesystem::path(clipPath).stem().string();
        engine::AudioClip clip = engine::Audio::LoadClip(clipName, clipPath);
        if (!clip.IsValid()) continue;  // LoadClip has said why
        entries.push_back({*type, clip});
    }
    // Still true when the list is empty or every row was skipped.
    return true;
}

}  // namespace game
