// The authoring data readers ContentLoader and the scene builders use (economy, chests, reward
// looks, daily rewards, wheel, sounds), over one document: every row kept is playable (names,
// ranges, weights), a refused document says why, and every problem line is fit for the log.
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/content/ContentLoader.h"
#include "game/rewards/DailyRewardDatabase.h"
#include "game/rewards/LuckySpinDatabase.h"
#include "game/services/AudioManager.h"
#include "support/FuzzCheck.h"

namespace {

void Said(const std::vector<std::string>& problems) {
    // ContentLoader::Report logs each of them as it stands.
    for (const auto& p : problems) engine::Log::Warning(p);
}

void CheckChest(const game::ChestData& c) {
    FUZZ_CHECK(c.minCoins >= 0 && c.maxCoins >= c.minCoins);
    FUZZ_CHECK(c.powerUpDropCount >= 0 && c.powerUpDropCount <= game::ChestData::MaxPowerUpDraws);
    FUZZ_CHECK(c.powerUpDropCount == 0 || !c.possiblePowerUps.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto parsed = engine::Json::Parse(fuzz::Text(data, size), false);
    if (!parsed.ok || !parsed.value.is_object()) return 0;  // ContentLoader takes only an object
    const nlohmann::json& doc = parsed.value;
    std::vector<std::string> problems;

    game::GameEconomyConfigSO economy;
    FUZZ_CHECK(game::ContentLoader::ReadEconomy(doc, economy, problems));
    FUZZ_CHECK(economy.FirstNegativeAmount() == nullptr);
    Said(problems);

    problems.clear();
    std::vector<game::ChestData> chests{game::ChestData{}};
    if (game::ContentLoader::ReadChests(doc, chests, problems)) {
        std::set<std::string> names;
        for (const auto& c : chests) {
            FUZZ_CHECK(!c.chestName.empty() && names.insert(c.chestName).second);
            CheckChest(c);
        }
    } else {
        FUZZ_CHECK(!problems.empty());
    }
    Said(problems);

    problems.clear();
    std::vector<game::RewardItemData> looks;
    if (!game::ContentLoader::ReadRewardItems(doc, looks, problems)) FUZZ_CHECK(!problems.empty());
    Said(problems);

    problems.clear();
    game::DailyRewardDatabase track;
    if (game::DailyRewardDatabase::Read(doc, track, problems)) {
        track.ResolveChests(chests, problems);
        for (const auto& day : track.rewards) {
            FUZZ_CHECK(day.amount >= 0);
            if (day.chestData) {
                FUZZ_CHECK(day.category == game::RewardType::Chest &&
                           day.chestData->chestName == day.chestName);
                CheckChest(*day.chestData);
            }
        }
    } else {
        FUZZ_CHECK(!problems.empty() && track.rewards.empty());
    }
    Said(problems);

    problems.clear();
    game::LuckySpinDatabase wheel;
    if (game::LuckySpinDatabase::Read(doc, wheel, problems)) {
        wheel.ResolveChests(chests, problems);
        for (const auto& prize : wheel.entries) {
            FUZZ_CHECK(std::isfinite(prize.weight) && prize.weight >= 0);
            if (prize.category == game::RewardType::Chest) {
                FUZZ_CHECK(!prize.chestName.empty() && prize.chestData.chestName == prize.chestName);
                CheckChest(prize.chestData);
            } else {
                FUZZ_CHECK(prize.amount >= 1);
            }
        }
    } else {
        FUZZ_CHECK(!problems.empty() && wheel.entries.empty());
    }
    Said(problems);

    // Without the audio device no clip loads, so no row is kept; the rows are still read.
    problems.clear();
    std::vector<game::AudioEntry> sounds;
    if (!game::AudioManager::ReadSoundTable(doc, sounds, problems)) FUZZ_CHECK(!problems.empty());
    FUZZ_CHECK(sounds.empty());
    Said(problems);
    return 0;
}
