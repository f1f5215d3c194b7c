// The shared economy fields: every one keeps its JSON key and survives parsing, writing and both
// conversions between the server record and the asset type.
#include "game/economy/EconomyValues.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/economy/GameEconomyConfigSO.h"
#include "game/economy/RemoteEconomyConfig.h"

namespace game {
namespace {

// Sends one JSON text with a different number in each shared field through the server record and
// the asset type, and compares the fields after every step. This key list and ValuesOf name the
// same eleven fields in the same order, so position i stands for one field in both; a new field
// has to be added at the same place in each. The second test covers keys that are absent or of the
// wrong type.
const std::vector<std::string> kKeys = {
    "version",        "defaultCoins",     "defaultHintWord", "defaultHintKeyboard",
    "defaultSkip",    "normalChestPrice", "epicChestPrice",  "freeItemCoins",
    "luckySpinPrice", "retryPrice",       "winCoinEachStep"};

// Distinct values, so a field copied into its neighbour shows.
std::string DistinctJson() {
    // Keeps insertion order, where plain nlohmann::json would sort the keys and break the exact
    // text comparison with ToJson.
    nlohmann::ordered_json j;
    j["latestAppVersion"] = "1.4.2";
    // Gives version 10, defaultCoins 11 and so on up to winCoinEachStep 20.
    for (size_t i = 0; i < kKeys.size(); ++i) j[kKeys[i]] = static_cast<int>(10 + i);
    return j.dump();
}

std::vector<int> ValuesOf(const EconomyValues& v) {
    return {v.version,        v.defaultCoins,     v.defaultHintWord, v.defaultHintKeyboard,
            v.defaultSkip,    v.normalChestPrice, v.epicChestPrice,  v.freeItemCoins,
            v.luckySpinPrice, v.retryPrice,       v.winCoinEachStep};
}

TEST(EconomyValues, EveryFieldKeepsItsKeyThroughParsingWritingAndBothConversions) {
    std::string error;
    auto record = RemoteEconomyConfig::Parse(DistinctJson(), error);
    ASSERT_TRUE(record) << error;
    std::vector<int> expected;
    for (size_t i = 0; i < kKeys.size(); ++i) expected.push_back(static_cast<int>(10 + i));
    EXPECT_EQ(ValuesOf(*record), expected);
    EXPECT_EQ(record->ToJson(), DistinctJson());

    const GameEconomyConfigSO runtime = record->ToRuntimeConfig();
    EXPECT_EQ(ValuesOf(runtime), expected);
    // The JSON has no such key, so this value comes from the runtime type and not from the record.
    EXPECT_EQ(runtime.winStreakTargetWins, 5);
    const RemoteEconomyConfig back = RemoteEconomyConfig::FromAsset(runtime);
    EXPECT_EQ(ValuesOf(back), expected);
    EXPECT_EQ(back.latestAppVersion, "");

    GameEconomyConfigSO asset;
    ASSERT_TRUE(GameEconomyConfigSO::FromJson(nlohmann::json::parse(DistinctJson()), asset));
    EXPECT_EQ(ValuesOf(asset), expected);
}

TEST(EconomyValues, AbsentKeysKeepEachRecordsOwnDefaultsAndMistypedOnesRefuseTheRecord) {
    std::string error;
    auto record = RemoteEconomyConfig::Parse(R"({"retryPrice":7})", error);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, 0);
    EXPECT_EQ(record->defaultCoins, 0);
    EXPECT_EQ(record->retryPrice, 7);
    // Read as absent, "lots" would give a new player no coins at all.
    EXPECT_FALSE(RemoteEconomyConfig::Parse(R"({"defaultCoins":"lots","retryPrice":7})", error));
    EXPECT_EQ(error, "invalid record: 'defaultCoins' is not a whole number in range");
    // The same text gives version 0 in the record but 1 in the asset, because each type falls back
    // to its own default.
    GameEconomyConfigSO asset;
    GameEconomyConfigSO::FromJson(nlohmann::json::parse(R"({"retryPrice":7})"), asset);
    EXPECT_EQ(asset.version, 1);
    EXPECT_EQ(asset.retryPrice, 7);
}

}  // namespace
}  // namespace game
