// Reads the authoring data in assets/data/: the built-in economy, the sound table, the chests.
// The file, the JSON and the log live here, once; each record brings its own reader. Bad data
// never stops the game: a missing or malformed file gives one warning and the safe default, a
// bad field or row one warning line each, repaired or left out.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/GameEconomyConfigSO.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/RewardItemData.h"
#include "game/services/AudioEntry.h"
#include "game/services/AudioManager.h"

namespace game {

class ContentLoader {
public:
    static constexpr const char* ChestsPath = "data/chests.json";

    // How a file is named in the log, and what the player is left with when it is unusable.
    struct Kind {
        const char* what;
        const char* fallback;
    };
    // Fills a value from the parsed document; a repaired field or skipped row adds a line to
    // `problems`; false (with the reason in `problems`) when nothing of the document can be used.
    template <class T>
    using Reader = bool (*)(const nlohmann::json& doc, T& out, std::vector<std::string>& problems);

    // `fallback` when the file is missing, not a JSON object, or refused by `read`; otherwise what
    // `read` made of it, starting from `fallback`.
    template <class T>
    static T Load(const std::string& path, const Kind& kind, const T& fallback, Reader<T> read) {
        const std::optional<nlohmann::json> doc = ReadDocument(path, kind);
        if (!doc) return fallback;
        T value = fallback;
        std::vector<std::string> problems;
        const bool usable = read(*doc, value, problems);
        Report(path, kind, problems, usable);
        return usable ? value : fallback;
    }

    // The built-in economy; bad fields keep their defaults, negative amounts and prices become 0.
    static GameEconomyConfigSO Economy(const std::string& path = GameEconomyConfigSO::kAssetPath);
    // The sound table: {"sounds": [{"type": "Click", "clip": "sounds/click.wav"}, ...]}; empty
    // (no sounds) when unusable.
    static std::vector<AudioEntry> SoundTable(const std::string& path = AudioManager::SOUND_TABLE_PATH);
    // The chests, each named: {"chests": [{"chestName": "normalChest", "minCoins": 100, ...}]}; a
    // chest without a name, or with the name of one before it, is left out.
    static std::vector<ChestData> Chests(const std::string& path = ChestsPath);
    // How each currency looks as a chest reward, in the same file: {"rewardItems": [{"currencyType":
    // "Coin", "icon": "icon_coin"}, ...]}; a row of no known currency is left out; empty when unusable.
    static std::vector<RewardItemData> RewardItems(const std::string& path = ChestsPath);

    // Readers of the documents above, for tests and for callers that hold a parsed document.
    static bool ReadEconomy(const nlohmann::json& doc, GameEconomyConfigSO& out,
                            std::vector<std::string>& problems);
    static bool ReadChests(const nlohmann::json& doc, std::vector<ChestData>& out,
                           std::vector<std::string>& problems);
    static bool ReadRewardItems(const nlohmann::json& doc, std::vector<RewardItemData>& out,
                                std::vector<std::string>& problems);

private:
    static std::optional<nlohmann::json> ReadDocument(const std::string& path, const Kind& kind);
    static void Report(const std::string& path, const Kind& kind, const std::vector<std::string>& problems,
                       bool usable);
};

}  // namespace game
