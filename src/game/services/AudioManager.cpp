/*
 * Maps named sounds to clips and sends them to the effects or the music output. The static loaders
 * turn the JSON table into entries without touching an instance; Awake copies the entries into a
 * map, reads the two saved switches and may start the music, and Play then looks clips up in that
 * map alone. Entries changed after Awake therefore have no effect on Play. The switches work
 * differently: a switched-off effect is dropped in Play, while music is muted at its output and
 * keeps running.
 */
#include "game/services/AudioManager.h"

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

void AudioManager::Awake() {
    // The first service wins; a scene loaded again brings a copy that removes itself.
    if (!ClaimInstance()) return;

    auto& prefs = engine::Preferences::Global();
    // A key with no saved value reads as 1, so both switches start on; any stored value other than
    // 1 counts as off.
    sfxEnabled = prefs.GetInt(AUDIO_SFX_KEY, 1) == 1;
    musicEnabled = prefs.GetInt(AUDIO_MUSIC_KEY, 1) == 1;

    audioMap.clear();
    // When a type is listed twice, the later row's clip overwrites the earlier one.
    for (const AudioEntry& entry : audioEntries) audioMap[entry.type] = entry.clip;

    // Effects are filtered in Play, so only the music output carries a mute.
    engine::Audio::SetMusicMuted(!musicEnabled);

    // Starts even with the music switch off: the mute is already set by now, so the track runs
    // unheard until ToggleMusic lifts it.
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
    // With the switch off the request is dropped, not kept for later, and a track already running
    // is left as it is.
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

// Takes effect from the next Play call; an effect already sounding is not stopped here.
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

// `source` only labels the warnings; the JSON itself comes from `jsonText`.
std::vector<AudioEntry> AudioManager::ParseSoundTable(std::string_view jsonText, std::string_view source) {
    std::vector<AudioEntry> entries;
    const std::string where(source);
    auto parsed = engine::Json::Parse(jsonText);
    if (!parsed.ok) {
        engine::Log::Warning("Sound table " + where + " is not valid JSON (" + parsed.error +
                             "); no sounds will play");
        return entries;
    }
    auto rows = parsed.value.find("sounds");
    if (rows == parsed.value.end() || !rows->is_array()) {
        engine::Log::Warning("Sound table " + where + " has no \"sounds\" list; no sounds will play");
        return entries;
    }
    // Row numbers in the warnings count from 0, so the first row is reported as "row 0".
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        const std::string at = where + " row " + std::to_string(i);
        std::string typeName, clipPath;
        if (!engine::Json::Get(row, "type", typeName) || !engine::Json::Get(row, "clip", clipPath) ||
            clipPath.empty()) {
            engine::Log::Warning("Sound table " + at + " needs a \"type\" and a \"clip\"; skipped");
            continue;
        }
        auto type = GameAudioTypeFromName(typeName);
        if (!type) {
            engine::Log::Warning("Sound table " + at + ": unknown sound type '" +
                                 engine::Log::Escape(typeName) + "'; skipped");
            continue;
        }
        // Clips are named after their file so the played-sound log reads "click", "music", ...
        const std::string clipName = std::filesystem::path(clipPath).stem().string();
        engine::AudioClip clip = engine::Audio::LoadClip(clipName, clipPath);
        if (!clip.IsValid()) continue;  // LoadClip has said why
        entries.push_back({*type, clip});
    }
    return entries;
}

std::vector<AudioEntry> AudioManager::LoadSoundTable(const std::string& assetPath) {
    auto text = engine::Assets::ReadText(assetPath);
    if (!text) {
        engine::Log::Warning("Sound table " + assetPath + " is missing; no sounds will play");
        return {};
    }
    return ParseSoundTable(*text, assetPath);
}

}  // namespace game
