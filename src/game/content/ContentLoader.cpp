/*
 * Turns authoring JSON into game records and logs what was wrong with it. Each entry point at the
 * bottom hands Load a path, a log label, a default value and a reader. Load fetches the document
 * through ReadDocument, runs the reader on a copy of the default, then gives the collected
 * problems to Report. The readers open no file and write no warning themselves, so a caller that
 * already holds a parsed document can use them alone. Nothing is kept between calls.
 */
#include "game/content/ContentLoader.h"

#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The first string opens every warning about the file, and the second ends those that say it
// cannot be used, as in "Chest table data/chests.json is missing; no chests".
constexpr ContentLoader::Kind kEconomy{"Economy config asset", "using built-in defaults"};
constexpr ContentLoader::Kind kSounds{"Sound table", "no sounds will play"};
constexpr ContentLoader::Kind kChests{"Chest table", "no chests"};
constexpr ContentLoader::Kind kRewardItems{"Reward looks", "chest rewards show no icons"};
// A file with many bad rows says the first ones and how many more: the log stays readable.
constexpr size_t kMaxProblemLines = 20;

// The asset's own fields, read the way ConfigManager reads them; wrong types are found by
// reading the record back out and comparing.
constexpr const char* kWinStreakInts[] = {"winStreakUnlockLevel", "winStreakTargetWins"};
constexpr const char* kWinStreakHours[] = {"winStreakCooldownHours", "winStreakChallengeHours"};

}  // namespace

// Three checks run in turn, each with its own warning: the text exists, it parses, and its root is
// an object. Without the last, a root such as [1, 2] would look to ReadEconomy like a document
// that merely leaves out every field.
std::optional<nlohmann::json> ContentLoader::ReadDocument(const std::string& path, const Kind& kind) {
    const std::string head = std::string(kind.what) + " " + path;
    const auto text = engine::Assets::ReadText(path);
    if (!text) {
        engine::Log::Warning(head + " is missing; " + kind.fallback);
        return std::nullopt;
    }
    auto parsed = engine::Json::Parse(*text, false);
    if (!parsed.ok) {
        engine::Log::Warning(head + " is unreadable (" + parsed.error + "); " + kind.fallback);
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        engine::Log::Warning(head + " is not a JSON object; " + kind.fallback);
        return std::nullopt;
    }
    // The value is a member of a local, which a plain return would copy into the optional; the
    // move spares copying the whole tree.
    return std::move(parsed.value);
}

// A refused document gets a single line, with the first problem as its reason. A usable one gets a
// line per problem up to the limit, so 25 problems give 20 lines and then "has 5 more problems".
void ContentLoader::Report(const std::string& path, const Kind& kind,
                           const std::vector<std::string>& problems, bool usable) {
    const std::string head = std::string(kind.what) + " " + path + " ";
    if (!usable) {
        const std::string why = problems.empty() ? "is not usable" : problems.front();
        engine::Log::Warning(head + why + "; " + kind.fallback);
        return;
    }
    for (size_t i = 0; i < problems.size() && i < kMaxProblemLines; ++i)
        engine::Log::Warning(head + problems[i]);
    if (problems.size() > kMaxProblemLines)
        engine::Log::Warning(head + "has " + std::to_string(problems.size() - kMaxProblemLines) +
                             " more problems");
}

// Never refuses a document: each bad field is reported and the rest still count, so Economy falls
// back as a whole only when ReadDocument returns nothing.
bool ContentLoader::ReadEconomy(const nlohmann::json& doc, GameEconomyConfigSO& out,
                                std::vector<std::string>& problems) {
    const GameEconomyConfigSO defaults;
    GameEconomyConfigSO::FromJson(doc, out);
    nlohmann::ordered_json read, fallback;
    out.WriteJson(read);
    defaults.WriteJson(fallback);
    nlohmann::json repair = nlohmann::json::object();
    // Walks the fields that the record writes, not those of the document, so an unknown key in the
    // file goes unreported. A field that WriteJson adds must be a number, or the get below throws.
    for (const auto& [key, value] : read.items()) {
        const auto given = doc.find(key);
        // Comparing the printed forms catches a wrong type as well as a wrong value: "5" in quotes
        // or 5.0 does not print as 5. A key absent from the document is no problem and goes on to
        // the sign check.
        if (given != doc.end() && given->dump() != value.dump()) {
            problems.push_back("field \"" + key + "\" is not a 32-bit integer; kept " + value.dump());
        } else if (key != "version" && value.get<int64_t>() < 0) {
            // A negative price would pay the player, a negative first-run amount start them in debt.
            problems.push_back("field \"" + key + "\" is negative (" + value.dump() + "); using " +
                               fallback[key].dump());
            // Only negative fields are collected, each with the value a default-constructed config
            // has, and they are read over the record in one go after the loop.
            repair[key] = fallback[key];
        }
    }
    out.ReadJson(repair);
    // These two loops only report: the value read goes into a scratch variable and is dropped.
    // Testing contains first keeps an absent key from counting as a bad one.
    for (const char* key : kWinStreakInts) {
        int v = 0;
        if (doc.contains(key) && !engine::Json::Get(doc, key, v))
            problems.push_back(std::string("field \"") + key +
                               "\" is not a 32-bit integer; kept its default");
    }
    for (const char* key : kWinStreakHours) {
        float v = 0;
        if (doc.contains(key) && !engine::Json::Get(doc, key, v))
            problems.push_back(std::string("field \"") + key + "\" is not a number; kept its default");
    }
    return true;
}

// Only a missing list refuses the document; an empty list is usable and gives no chests. Bad rows
// are skipped one by one, so the chests that remain keep their order in the file.
bool ContentLoader::ReadChests(const nlohmann::json& doc, std::vector<ChestData>& out,
                               std::vector<std::string>& problems) {
    out.clear();
    const auto rows = doc.find("chests");
    if (rows == doc.end() || !rows->is_array()) {
        problems.push_back("has no \"chests\" list");
        return false;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < rows->size(); ++i) {
        const std::string at = "chest " + std::to_string(i);
        ChestData chest;
        std::vector<std::string> own;
        if (!ChestData::FromJson((*rows)[i], chest, own)) {
            problems.push_back(at + " is not an object; left out");
            continue;
        }
        // Row numbers count from 0, so "chest 2" is the third row. The name is escaped because it
        // comes straight from the file and ends up in a log line.
        const std::string named = at + " (" + engine::Log::Escape(chest.chestName, 40) + ")";
        for (const auto& p : own) problems.push_back(named + ": " += p);
        if (chest.chestName.empty()) {
            problems.push_back(at + " has no name; left out");
            continue;
        }
        // The first chest of a name wins. The set keeps its own copy of the name, so moving the
        // chest into the list below does not disturb later checks.
        if (!names.insert(chest.chestName).second) {
            problems.push_back(named + " has the name of a chest before it; left out");
            continue;
        }
        out.push_back(std::move(chest));
    }
    return true;
}

// Works like ReadChests but without a check for duplicates: two usable rows for the same currency
// both end up in the list.
bool ContentLoader::ReadRewardItems(const nlohmann::json& doc, std::vector<RewardItemData>& out,
                                    std::vector<std::string>& problems) {
    out.clear();
    const auto rows = doc.find("rewardItems");
    if (rows == doc.end() || !rows->is_array()) {
        problems.push_back("has no \"rewardItems\" list");
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        RewardItemData look;
        std::vector<std::string> own;
        const bool usable = RewardItemData::FromJson((*rows)[i], look, own);
        // The row's own problems are logged whether or not it is kept, so a row left out shows its
        // reasons before the line that says so.
        for (const auto& p : own) problems.push_back("reward look " + std::to_string(i) + ": " + p);
        if (!usable) {
            problems.push_back("reward look " + std::to_string(i) + " left out");
            continue;
        }
        out.push_back(std::move(look));
    }
    return true;
}

GameEconomyConfigSO ContentLoader::Economy(const std::string& path) {
    return Load<GameEconomyConfigSO>(path, kEconomy, GameEconomyConfigSO{}, &ReadEconomy);
}

std::vector<AudioEntry> ContentLoader::SoundTable(const std::string& path) {
    return Load<std::vector<AudioEntry>>(path, kSounds, {}, &AudioManager::ReadSoundTable);
}

std::vector<ChestData> ContentLoader::Chests(const std::string& path) {
    return Load<std::vector<ChestData>>(path, kChests, {}, &ReadChests);
}

std::vector<RewardItemData> ContentLoader::RewardItems(const std::string& path) {
    return Load<std::vector<RewardItemData>>(path, kRewardItems, {}, &ReadRewardItems);
}

}  // namespace game
