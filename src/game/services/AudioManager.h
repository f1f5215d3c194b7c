// Plays every sound of the game by name, on a one-shot effects output and a looping music
// output, behind two switches that the settings popup flips and the preferences store keeps.
#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AudioEntry.h"
#include "game/services/GameAudioType.h"
#include "game/services/Service.h"

namespace game {

class AudioManager : public engine::Behaviour,
                     public Service<AudioManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    enum class AudioChannel { SFX = 0, Music = 1 };

    static constexpr const char* AUDIO_SFX_KEY = "AUDIO_SFX";
    static constexpr const char* AUDIO_MUSIC_KEY = "AUDIO_MUSIC";
    static constexpr const char* SOUND_TABLE_PATH = "data/sounds.json";

    // Set by the scene before the object wakes.
    engine::AudioOutput sfxSource = engine::AudioOutput::Effects;
    engine::AudioOutput musicSource = engine::AudioOutput::Music;
    std::vector<AudioEntry> audioEntries;
    // The music output starts its clip by itself when the service wakes; the mute decides if it is heard.
    bool musicPlayOnAwake = true;
    bool musicLoop = true;

    void Play(GameAudioType type);
    void ToggleSFX(bool state);
    void ToggleMusic(bool state);

    // The sound table as JSON: {"sounds": [{"type": "Click", "clip": "sounds/click.wav"}, ...]}.
    // Malformed text gives a warning and an empty table; a bad row is skipped with a warning.
    static std::vector<AudioEntry> ParseSoundTable(std::string_view jsonText, std::string_view source);
    // The rows of a parsed table; a bad row is skipped and said in `problems`. False, with the
    // reason in `problems`, when there is no list of rows. The file is read by ContentLoader.
    static bool ReadSoundTable(const nlohmann::json& doc, std::vector<AudioEntry>& entries,
                               std::vector<std::string>& problems);

protected:
    void Awake() override;

private:
    void PlayOn(engine::AudioOutput output, const engine::AudioClip& clip);

    std::map<GameAudioType, engine::AudioClip> audioMap;
    bool sfxEnabled = true;
    bool musicEnabled = true;
};

}  // namespace game
