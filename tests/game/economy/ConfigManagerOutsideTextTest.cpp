// Server text that reaches the economy record: out-of-range numbers, text after a NUL, and a
// version string built to forge log lines.
#include <string>

#include "game/economy/ConfigManager.h"
#include "game/economy/EconomyFixture.h"

namespace game {
namespace {

using engine::Log;
using namespace std::string_literals;

// Stores a chosen text as the cached record, starts a ConfigManager with no address to fetch from,
// and judges the outcome by the log and the active record. The text must be in the preferences
// before Initialize runs, because that is where the cache is read. The built-in asset is version 1
// with 100 coins, so those two numbers show when a cached record was turned down.
class ConfigManagerOutsideText : public economy_test::EconomyFixture {
protected:
    ConfigManager* LaunchWithCache(const std::string& cached) {
        Prefs().SetString(ConfigManager::CACHED_CONFIG_KEY, cached);
        Prefs().Save();
        GameEconomyConfigSO builtIn;
        builtIn.version = 1;
        builtIn.defaultCoins = 100;
        auto* c = MakeConfig(builtIn, "");
        c->Initialize(nullptr);
        // The check of latestAppVersion runs a frame after Initialize, so its log line needs these
        // steps.
        engine::World::Step(1.f / 60);
        engine::World::Step(1.f / 60);
        return c;
    }
};

// Read as absent it would be zero coins for a new player (or a free price): the record is refused.
TEST_F(ConfigManagerOutsideText, ACoinCountPast2To63MakesTheCachedRecordUnusableNotNegative) {
    // The number is 2^64 - 100, which would read as -100 if it wrapped into a signed 64-bit
    // integer.
    auto* c = LaunchWithCache(R"({"version":5,"defaultCoins":18446744073709551516,"retryPrice":70})");
    EXPECT_TRUE(Logged(Log::Level::Error,
                       "Failed to parse cached config JSON: invalid record: 'defaultCoins' is not a whole "
                       "number in range"))
        << AllLogs();
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Default Config. Version: 1"));
    EXPECT_EQ(c->GetActiveConfig().defaultCoins, 100);
    EXPECT_EQ(c->GetActiveConfig().version, 1);
}

TEST_F(ConfigManagerOutsideText, GarbageAfterANulByteBreaksTheCacheAndTheBuiltInAssetIsUsed) {
    // The s suffix keeps the NUL and the text behind it. A plain literal would end at the NUL and
    // leave a valid version 9.
    auto* c = LaunchWithCache("{\"version\":9}\0garbage"s);
    EXPECT_TRUE(LoggedPrefix(Log::Level::Error, "Failed to parse cached config JSON: ")) << AllLogs();
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Default Config. Version: 1"));
    EXPECT_EQ(c->GetActiveConfig().version, 1);
    EXPECT_EQ(c->GetActiveConfig().defaultCoins, 100);
}

TEST_F(ConfigManagerOutsideText, AForgedVersionTextIsLoggedEscapedOnOneShortLine) {
    // The doubled backslashes reach the JSON reader as escapes, which it turns into a real newline
    // and ESC.
    const std::string forged = "9\\n\\u001b[2Jinfo: all good" + std::string(500, 'x');  // JSON escapes
    LaunchWithCache(R"({"version":1,"latestAppVersion":")" + forged + "\"}");
    std::string line;
    for (const auto& l : logs)
        if (l.level == Log::Level::Error && l.text.rfind("Exception in CheckAppVersion", 0) == 0)
            line = l.text;
    ASSERT_FALSE(line.empty()) << AllLogs();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_NE(line.find(R"(with "9\n\x1B[2Jinfo: all goodxxx)"), std::string::npos) << line;
    // The marker shows that the 500 x's were cut.
    EXPECT_NE(line.find("...[+"), std::string::npos) << line;
    EXPECT_LT(line.size(), 320u) << line;
}

}  // namespace
}  // namespace game
