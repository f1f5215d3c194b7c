// The authoring data: every kind of bad file gives one clear warning and the safe default, a bad
// field or row is repaired or left out with a line of its own, and the shipped files load clean.
#include "game/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/rewards/RewardDrop.h"
#include "game/rewards/RewardType.h"
#include "game/round/RoundTestSupport.h"

namespace game {
namespace {

// Each test writes a file with File, loads it by the path File returns and then reads `warnings`.
// gtest builds a fresh fixture object for each test, so the folder object and the collected lines
// are never shared between tests.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures `this`, so it must not outlive the fixture; TearDown puts the
        // previous sink back. Lines of other levels are dropped here, so a count of `warnings`
        // counts warnings alone.
        previousSink = engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            if (level == engine::Log::Level::Warning) warnings.push_back(text);
        });
        engine::Assets::AddSearchRoot(dir.path);
    }
    // The search root and the sink are set through static calls and not held by the fixture, so
    // they have to be undone here or the next test would start with them.
    void TearDown() override {
        engine::Assets::ClearExtraRoots();
        engine::Log::SetSink(std::move(previousSink));
    }
    // A file under the test's asset folder; returns its asset path.
    std::string File(const std::string& name, const std::string& text) {
        // The "data/" prefix sits below the root that SetUp added, so the returned path is both
        // what a loader takes and what its messages quote.
        dir.Write("data/" + name, text);
        return "data/" + name;
    }
    // Looks for `part` inside one warning at a time; a text spread over two warnings does not
    // match.
    bool Warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
    // Streamed into the expectations, so gtest builds it only when one fails.
    std::string All() const {
        std::string all;
        for (const auto& w : warnings) all += w + "\n";
        return all;
    }

    // Destroyed after TearDown has run, so the root is out of the search before the folder object
    // goes.
    testing::TempDir dir;
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

// Whole files that cannot be used: one warning each, naming the file and the fallback.
TEST_F(ContentLoaderTest, AnUnusableFileGivesTheDefaultAndOneWarning) {
    // A power-up that is no name is quoted in the log: nested without end, it overflowed the stack.
    const std::string deep = R"({"chests":[{"chestName":"a","possiblePowerUps":[)" +
                             std::string(100000, '[') + std::string(100000, ']') + "]}]}";
    // The brackets of `deep` balance, so its syntax is valid JSON and only its depth can make it
    // unreadable. The table keeps a pointer into `deep`, which therefore has to stay alive as long
    // as the rows do.
    const struct {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* says;
    } cases[] = {
        {"missing.json", nullptr, "is missing"},
        {"cut.json", "{\"chests\": [", "is unreadable ("},
        {"empty.json", "", "is unreadable ("},
        {"list.json", "[1, 2]", "is not a JSON object"},
        {"text.json", "\"chests\"", "is not a JSON object"},
        {"shape.json", R"({"chests": {"chestName": "normalChest"}})", "has no \"chests\" list"},
        {"other.json", R"({"boxes": []})", "has no \"chests\" list"},
        {"deep.json", deep.c_str(), "is unreadable ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture. Without this a row that warned of nothing would pass the
        // emptiness check below on the lines of the row before.
        warnings.clear();
        // A row with a null text writes no file and only names the path, which is how the missing
        // file is made.
        const std::string path = c.text ? File(c.name, c.text) : std::string("data/") + c.name;
        EXPECT_TRUE(ContentLoader::Chests(path).empty());
        const std::string expected = "Chest table " + path + " " + c.says;
        // The asset finder may add its own line for a missing file; ours is the one that names the fallback.
        ASSERT_FALSE(warnings.empty());
        // rfind with position 0 can match only at the very start, so this is a "starts with"
        // check: for cut.json the line must begin "Chest table data/cut.json is unreadable (".
        EXPECT_EQ(warnings.back().rfind(expected, 0), 0u) << All();
        EXPECT_NE(warnings.back().find("; no chests"), std::string::npos) << All();
    }
}

// Goes straight to ChestData::FromJson, so the problems come back in a list and not through the
// log. A bad field never costs the whole chest: the call must return true for every row here.
TEST_F(ContentLoaderTest, ChestFieldsOfTheWrongTypeOrOutOfRangeAreRepairedOneLineEach) {
    const struct {
        const char* name;
        const char* json;
        // What the chest holds after repair. Where powerUpDropCount is not given, 2 draws are
        // expected if the pool has a usable name and 0 if it ends up empty. A maximum below the
        // minimum is raised to it, so 200 and 100 become 200 and 200; -5 and -1 both become 0.
        int minCoins, maxCoins, draws;
        size_t pool;
        const char* says;  // empty: no warning
    } cases[] = {
        {"all given", R"({"minCoins": 120, "maxCoins": 120, "powerUpDropCount": 3,
                          "possiblePowerUps": ["Skip"]})",
         120, 120, 3, 1, ""},
        {"defaults", R"({})", 100, 150, 0, 0, "with no possiblePowerUps"},
        {"coins as text", R"({"minCoins": "lots", "possiblePowerUps": ["Skip"]})", 100, 150, 2, 1,
         "\"minCoins\" is not a 32-bit integer; kept 100"},
        {"fractional coins", R"({"maxCoins": 150.5, "possiblePowerUps": ["Skip"]})", 100, 150, 2, 1,
         "\"maxCoins\" is not a 32-bit integer"},
        {"past 32 bits", R"({"maxCoins": 4294967296, "possiblePowerUps": ["Skip"]})", 100, 150, 2, 1,
         "\"maxCoins\" is not a 32-bit integer"},
        {"negative coins", R"({"minCoins": -5, "maxCoins": -1, "possiblePowerUps": ["Skip"]})", 0, 0, 2, 1,
         "\"minCoins\" is -5, below 0; using 0"},
        {"range upside down", R"({"minCoins": 200, "maxCoins": 100, "possiblePowerUps": ["Skip"]})", 200, 200,
         2, 1, "\"maxCoins\" is 100, below 200; using 200"},
        {"negative draws", R"({"powerUpDropCount": -1, "possiblePowerUps": ["Skip"]})", 100, 150, 0, 1,
         "\"powerUpDropCount\" is -1, below 0"},
        {"runaway draws", R"({"powerUpDropCount": 2000000000, "possiblePowerUps": ["Skip"]})", 100, 150,
         ChestData::MaxPowerUpDraws, 1, "above 100"},
        {"unknown power-up", R"({"possiblePowerUps": ["Skip", "Gold", 2, "HintWord"]})", 100, 150, 2, 2,
         "possiblePowerUps[1] 'Gold' is not a currency; left out"},
        {"pool not a list", R"({"possiblePowerUps": "Skip"})", 100, 150, 0, 0, "is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChestData chest;
        // New for each row, so a problem can only come from the row being checked.
        std::vector<std::string> problems;
        ASSERT_TRUE(ChestData::FromJson(nlohmann::json::parse(c.json), chest, problems));
        EXPECT_EQ(chest.minCoins, c.minCoins);
        EXPECT_EQ(chest.maxCoins, c.maxCoins);
        EXPECT_EQ(chest.powerUpDropCount, c.draws);
        EXPECT_EQ(chest.possiblePowerUps.size(), c.pool);
        if (*c.says == '\0') {
            // front() is safe to stream here: it is evaluated only when the check fails, and then
            // the list has an entry.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        bool found = false;
        // One problem containing the text is enough, so a row may report other problems as well.
        for (const auto& p : problems) found = found || p.find(c.says) != std::string::npos;
        // Here the failure can also mean an empty list, on which front() would be undefined, so
        // that case gets a text of its own.
        EXPECT_TRUE(found) << (problems.empty() ? "no problem reported" : problems.front());
    }
}

TEST_F(ContentLoaderTest, ChestTableKeepsGoodChestsAndLeavesOutBadRows) {
    // Five rows, of which the first and the fourth survive: 7 is no object, the third has no name,
    // and the last repeats the name of the first. The epicChest row has one bad field and is kept.
    const std::string path = File("chests.json", R"({"chests": [
        {"chestName": "normalChest", "closedSprite": "chest_closed", "minCoins": 100, "maxCoins": 150,
         "powerUpDropCount": 2, "possiblePowerUps": ["HintWord", "HintKeyboard", "HintWord"]},
        7,
        {"minCoins": 5, "powerUpDropCount": 0},
        {"chestName": "epicChest", "minCoins": "many", "maxCoins": 400, "powerUpDropCount": 4,
         "possiblePowerUps": ["Skip"]},
        {"chestName": "normalChest", "minCoins": 1, "powerUpDropCount": 0}
    ]})");
    const std::vector<ChestData> chests = ContentLoader::Chests(path);
    ASSERT_EQ(chests.size(), 2u) << All();
    EXPECT_EQ(chests[0].chestName, "normalChest");
    EXPECT_EQ(chests[0].closedSprite, "chest_closed");
    // The pool keeps the order of the file and its repeats: HintWord is listed twice and must come
    // back twice.
    EXPECT_EQ(chests[0].possiblePowerUps,
              (std::vector<CurrencyType>{CurrencyType::HintWord, CurrencyType::HintKeyboard,
                                         CurrencyType::HintWord}));
    EXPECT_EQ(chests[1].chestName, "epicChest");
    // The text "many" is replaced by the default of 100, while the maximum of 400 beside it is
    // kept as given.
    EXPECT_EQ(chests[1].minCoins, 100);
    EXPECT_EQ(chests[1].maxCoins, 400);
    // The number in a message is the row's place in the file, counted from 0 with the dropped rows
    // included. So epicChest is chest 3 in the log although it is loaded as chests[1].
    EXPECT_TRUE(Warned("Chest table " + path + " chest 1 is not an object; left out")) << All();
    EXPECT_TRUE(Warned("chest 2 has no name; left out")) << All();
    EXPECT_TRUE(Warned("chest 3 (epicChest): field \"minCoins\" is not a 32-bit integer")) << All();
    EXPECT_TRUE(Warned("chest 4 (normalChest) has the name of a chest before it; left out")) << All();
    // Three rows left out and one field repaired make four lines; a good row must add none.
    EXPECT_EQ(warnings.size(), 4u) << All();
}

TEST_F(ContentLoaderTest, ManyBadRowsAreCutShortInTheLog) {
    std::string rows;
    // No row has a name, so each of the 50 gives one problem. The comma goes before every row but
    // the first, to keep the list valid JSON.
    for (int i = 0; i < 50; ++i) rows += std::string(i ? "," : "") + "{\"powerUpDropCount\": 0}";
    ContentLoader::Chests(File("many.json", "{\"chests\": [" + rows + "]}"));
    // Of the 50 problems 20 are logged one by one, and a last line stands for the other 30.
    EXPECT_EQ(warnings.size(), 21u);
    EXPECT_TRUE(Warned("has 30 more problems")) << All();
}

// In the raw string \n is still two characters; the JSON parser turns it into a real line break,
// so both the chest's name and its power-up carry one into the messages. Printed as it is, it
// would split one warning over two log lines.
TEST_F(ContentLoaderTest, OutsideTextInTheLogIsEscaped) {
    ContentLoader::Chests(
        File("escape.json", R"({"chests": [{"chestName": "a\nb", "possiblePowerUps": ["x\ny"]}]})"));
    ASSERT_FALSE(warnings.empty());
    for (const auto& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos) << w;
}

// Each bad field falls back alone: normalChestPrice and version, good values among bad ones, must
// still be read.
TEST_F(ContentLoaderTest, EconomyFieldsOfTheWrongTypeOrNegativeKeepTheirDefaults) {
    const std::string path =
        File("economy.json", R"({"version": 4, "defaultCoins": "lots", "retryPrice": -100,
        "luckySpinPrice": 50.5, "normalChestPrice": 150, "winStreakTargetWins": "five",
        "winStreakCooldownHours": 2.5})");
    const GameEconomyConfigSO economy = ContentLoader::Economy(path);
    EXPECT_EQ(economy.version, 4);
    EXPECT_EQ(economy.defaultCoins, 0);
    EXPECT_EQ(economy.retryPrice, 0);
    EXPECT_EQ(economy.luckySpinPrice, 0);
    EXPECT_EQ(economy.normalChestPrice, 150);
    // The default here is 5 and not 0, which tells a kept default from a field that was merely
    // zeroed.
    EXPECT_EQ(economy.winStreakTargetWins, 5);
    // The cooldown takes a fraction, unlike luckySpinPrice, where 50.5 is refused for not being an
    // integer.
    EXPECT_FLOAT_EQ(economy.winStreakCooldownHours, 2.5f);
    const std::string head = "Economy config asset " + path + " field ";
    EXPECT_TRUE(Warned(head + "\"defaultCoins\" is not a 32-bit integer; kept 0")) << All();
    EXPECT_TRUE(Warned(head + "\"retryPrice\" is negative (-100); using 0")) << All();
    EXPECT_TRUE(Warned(head + "\"luckySpinPrice\" is not a 32-bit integer")) << All();
    EXPECT_TRUE(Warned(head + "\"winStreakTargetWins\" is not a 32-bit integer")) << All();
    // One line for each of the four bad fields; the fields this file leaves out must not be
    // reported.
    EXPECT_EQ(warnings.size(), 4u) << All();
}

TEST_F(ContentLoaderTest, AMissingOrMalformedEconomyGivesTheBuiltInDefaults) {
    const GameEconomyConfigSO defaults;
    const GameEconomyConfigSO missing = ContentLoader::Economy("data/no-such-economy.json");
    EXPECT_TRUE(Warned("Economy config asset data/no-such-economy.json is missing; using built-in defaults"));
    EXPECT_EQ(missing.version, defaults.version);
    // The text stops before the value of defaultCoins, so the parse fails as a whole and the
    // result is compared with a default-constructed config.
    const GameEconomyConfigSO broken =
        ContentLoader::Economy(File("broken.json", "{\"version\": 4, \"defaultCoins\": "));
    EXPECT_TRUE(Warned("Economy config asset data/broken.json is unreadable")) << All();
    EXPECT_EQ(broken.version, defaults.version);
    EXPECT_EQ(broken.defaultCoins, 0);
}

TEST_F(ContentLoaderTest, TheShippedFilesLoadWithoutAWord) {
    // Takes the test's own folder out of the search, so the loaders called without a path below
    // cannot find anything in it.
    engine::Assets::ClearExtraRoots();
    engine::Audio::Init(true);
    const GameEconomyConfigSO economy = ContentLoader::Economy();
    EXPECT_GT(economy.defaultCoins, 0);
    EXPECT_GT(economy.retryPrice, 0);
    // The counts of sounds, chests and looks are fixed here, so adding a row to the shipped data
    // means changing this test too.
    EXPECT_EQ(ContentLoader::SoundTable().size(), 9u);
    // Both chests of the shop, and a look for every currency a chest can give.
    const std::vector<ChestData> chests = ContentLoader::Chests();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].chestName, "normalChest");
    EXPECT_EQ(chests[1].chestName, "epicChest");
    const std::vector<RewardItemData> looks = ContentLoader::RewardItems();
    ASSERT_EQ(looks.size(), 4u);
    // The looks must stand in the order of the CurrencyType values, 0 to 3: a look put in another
    // place fails even if all four are there.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(looks[static_cast<size_t>(t)].currencyType, static_cast<CurrencyType>(t));
    // Shut down before the last check, so that a warning logged by the audio start or stop would
    // count as well.
    engine::Audio::Shutdown();
    EXPECT_TRUE(warnings.empty()) << All();
}

TEST_F(ContentLoaderTest, ARewardLookOfNoKnownCurrencyIsLeftOutAndTheRestKept) {
    // Row 1 names an unknown currency and row 2 none, so both go. Row 3 has only a bad icon, so it
    // stays with an empty one and becomes looks[1], while the log still calls it look 3.
    const std::string path = File("looks.json", R"({"rewardItems": [
        {"currencyType": "Coin", "icon": "icon_coin"},
        {"currencyType": "Gems", "icon": "icon_gem"},
        {"icon": "icon_skip"},
        {"currencyType": "Skip", "icon": 7}
    ]})");
    const std::vector<RewardItemData> looks = ContentLoader::RewardItems(path);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].icon, "icon_coin");
    EXPECT_EQ(looks[1].currencyType, CurrencyType::Skip);
    EXPECT_EQ(looks[1].icon, "");
    EXPECT_TRUE(Warned("reward look 1: field \"currencyType\"")) << All();
    EXPECT_TRUE(Warned("Gems")) << All();
    EXPECT_TRUE(Warned("reward look 2 left out")) << All();
    EXPECT_TRUE(Warned("reward look 3: field \"icon\" is not a string")) << All();
}

TEST_F(ContentLoaderTest, ASoundTableWithoutRowsPlaysNothing) {
    // An object in place of the list is treated as if there were no list, even though it looks
    // like a single row.
    const std::string path = File("sounds.json", R"({"sounds": {"type": "Click"}})");
    EXPECT_TRUE(ContentLoader::SoundTable(path).empty());
    EXPECT_TRUE(Warned("Sound table " + path + " has no \"sounds\" list; no sounds will play")) << All();
}

TEST_F(ContentLoaderTest, RewardKindsReadByNameOrNumberOnly) {
    using nlohmann::json;
    EXPECT_EQ(RewardTypeFromJson(json("Currency")), RewardType::Currency);
    EXPECT_EQ(RewardTypeFromJson(json("Chest")), RewardType::Chest);
    EXPECT_EQ(RewardTypeFromJson(json(0)), RewardType::Currency);
    EXPECT_EQ(RewardTypeFromJson(json(1)), RewardType::Chest);
    // Names must match in case and numbers must be the integers 0 or 1. 1.0 and true are refused
    // although they would convert to 1, and so is null.
    for (const json& bad : {json("chest"), json(2), json(-1), json(1.0), json(true), json(nullptr)})
        EXPECT_FALSE(RewardTypeFromJson(bad)) << bad.dump();
    const RewardDrop drop(CurrencyType::Skip, 3);
    EXPECT_EQ(drop.Type, CurrencyType::Skip);
    EXPECT_EQ(drop.Amount, 3);
}

}  // namespace
}  // namespace game
