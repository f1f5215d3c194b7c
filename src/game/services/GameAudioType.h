// The named sounds of the game; callers play them through AudioManager and never touch files.
// The names double as the keys of the sound table in assets/data/sounds.json.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GameAudioType {
    Click = 0,
    PowerUp = 1,
    Win = 2,
    Lose = 3,
    Music = 4,
    WrongWord = 5,
    NoMore = 6,
    Score = 7,
    RemoveWord = 8
};

// "Click", "Music", ...; a value outside the enum reads as its number so a log line still says something.
inline std::string GameAudioTypeName(GameAudioType type) {
    switch (type) {
        case GameAudioType::Click:
            return "Click";
        case GameAudioType::PowerUp:
            return "PowerUp";
        case GameAudioType::Win:
            return "Win";
        case GameAudioType::Lose:
            return "Lose";
        case GameAudioType::Music:
            return "Music";
        case GameAudioType::WrongWord:
            return "WrongWord";
        case GameAudioType::NoMore:
            return "NoMore";
        case GameAudioType::Score:
            return "Score";
        case GameAudioType::RemoveWord:
            return "RemoveWord";
    }
    return std::to_string(static_cast<int>(type));
}

inline std::optional<GameAudioType> GameAudioTypeFromName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(GameAudioType::RemoveWord); ++i) {
        auto type = static_cast<GameAudioType>(i);
        if (GameAudioTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace game
