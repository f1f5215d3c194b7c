// Every preference key the game owns, each with every kind of bad value, read by the real main
// scene: the game starts, plays one guess and must act as it does on the key's documented
// default (or log the repair it made), and leave every other key as the default would.
// kKeys below is the one list of keys: a new key is one line there.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "game/daily/DailyWordManager.h"
#include "game/daily/DailyWordStore.h"
#include "game/daily/HardModeRule.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/FreeCoinButton.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/WinStreakManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/HighContrast.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using Value = engine::Preferences::Value;
using Store = std::map<std::string, Value>;

constexpr const char* kNow = "2027-01-10T12:00:00";
constexpr const char* kDailyWord = "Main/Pages/Main/DailyWord";

// What a key holds: the bad values that fit it are drawn from its kind.
enum class Kind { Int, Text, Moment, Json };

struct Key {
    const char* name;
    Kind kind;
    // The value a player's store holds before the bad one replaces it.
    std::optional<Value> good;
    // The documented default: what the game reads for a bad value (none: as if absent).
    std::optional<Value> fallback;
    // JSON of the wrong shape or lengths for this record, on top of the common bad values.
    std::vector<std::string> shapes = {};
    // Labels of the values above that are values this key may really hold: kept as they are.
    std::vector<std::string> holds = {};
    // The guess is played in the word of the day's round (the key is that round's), not the endless one.
    bool daily = false;
};

std::string Moment(const char* text) {
    return engine::StoredMoment::ToText(*engine::StoredMoment::FromText(text));
}

// An int key whose every number has a documented reading: a balance is used whatever its size
// or sign; a switch reads anything but 1 as off; the tutorial counts anything but 0 as seen.
const std::vector<std::string> kAnyInt = {"int_min", "int_max", "minus_one"};

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        // Any number is a seed: the player's order of answers is theirs to keep.
        {WordLoader::ANSWER_SEED_KEY, Kind::Int, 1234, 0, {}, {"int_min", "int_max", "minus_one"}},
        {WordLoader::ANSWER_INDEX_KEY, Kind::Int, 3, 0},
        {CurrencyManager::COIN_KEY, Kind::Int, 321, 200, {}, kAnyInt},
        {CurrencyManager::HINT_WORD_KEY, Kind::Int, 4, 3, {}, kAnyInt},
        {CurrencyManager::HINT_KEYBOARD_KEY, Kind::Int, 5, 3, {}, kAnyInt},
        {CurrencyManager::SKIP_KEY, Kind::Int, 2, 1, {}, kAnyInt},
        {SessionSaveManager::SAVE_KEY,
         Kind::Json,
         std::nullopt,
         std::nullopt,
         {R"({"submittedWords":["لوبیا","لوبیا","لوبیا","لوبیا","لوبیا","لوبیا","لوبیا"]})",
          R"({"submittedWords":[5,null,{}]})", R"({"submittedWords":["ب"]})",
          R"({"submittedWords":[],"columnHasHint":[true],"columnHintLetter":[1,2,3,4,5,6,7]})",
          R"({"submittedWords":[],"columnHasHint":[true,true,true,true,true],"columnHintLetter":[-1,1114112,65,0,0]})"}},
        {GameStatsManager::STATS_KEY,
         Kind::Json,
         R"({"played":5,"win":4,"currentScore":3,"highScore":9,"currentStreak":2,"maxStreak":3,)"
         R"("guessDistribution":[1,1,1,1,0,0],"lastPlayedDay":0})",
         std::nullopt,
         {R"({"played":"x","win":[]})", R"({"guessDistribution":[1,2]})",
          R"({"guessDistribution":[1,1,1,1,1,1,1,1,1,1,1,1]})",
          R"({"played":-1,"win":-5,"currentStreak":-1,"maxStreak":-1,"guessDistribution":[-1,0,0,0,0,0]})",
          R"({"played":2147483647,"win":2147483647,"currentScore":2147483647,"highScore":2147483647,)"
          R"("currentStreak":2147483647,"maxStreak":2147483647,"guessDistribution":[2147483647,2147483647,0,0,0,0]})",
          R"({"played":1e300,"win":0.5})"},
         // Counts at the top of their range are counts (they saturate).
         {"shape4"}},
        {ConfigManager::CACHED_CONFIG_KEY,
         Kind::Json,
         R"({"version":2,"defaultCoins":200,"defaultHintWord":3,"defaultHintKeyboard":3,"defaultSkip":1,)"
         R"("normalChestPrice":170,"epicChestPrice":400,"freeItemCoins":25,"luckySpinPrice":50,)"
         R"("retryPrice":60,"winCoinEachStep":5})",
         std::nullopt,
         {R"({"version":"9"})", R"({"version":99,"normalChestPrice":-5,"retryPrice":-1})",
          R"({"version":2147483647,"defaultCoins":2147483647})", R"({"version":1e300})"},
         // A newer record, its absent prices 0 as a record's absent keys are: the cache holds it.
         {"shape2"}},
        {DailyRewardManager::DAY_KEY, Kind::Int, 3, 1},
        {DailyRewardManager::DATE_KEY, Kind::Moment, Moment("2027-01-09T10:00:00"), std::nullopt},
        {LuckySpinManager::LAST_SPIN_TIME_KEY, Kind::Moment, Moment("2027-01-10T08:00:00"), std::nullopt},
        {LuckySpinManager::SPIN_STATE_KEY, Kind::Int, 1, 0},
        {LuckySpinManager::ADS_WATCHED_KEY, Kind::Int, 1, 0},
        {LuckySpinManager::PENDING_CHEST_KEY, Kind::Text, std::nullopt, std::nullopt},
        {WinStreakManager::STATE_KEY, Kind::Int, 1, 0},
        {WinStreakManager::PROGRESS_KEY, Kind::Int, 2, 0},
        {WinStreakManager::PENDING_REWARD_KEY, Kind::Int, 0, 0, {}, kAnyInt},
        {WinStreakManager::REGISTER_TIME_KEY, Kind::Moment, Moment("2027-01-10T09:00:00"), std::nullopt},
        {WinStreakManager::LAST_LOSS_TIME_KEY, Kind::Moment, Moment("2027-01-08T09:00:00"), std::nullopt},
        {FreeCoinButton::LAST_AD_DATE_KEY, Kind::Moment,
         engine::StoredMoment::ToBinaryText(*engine::StoredMoment::FromText("2027-01-10T11:00:00")),
         std::nullopt},
        {FreeCoinButton::ADS_WATCHED_KEY, Kind::Int, 2, 0},
        {AudioManager::AUDIO_SFX_KEY, Kind::Int, 1, 1, {}, kAnyInt},
        {AudioManager::AUDIO_MUSIC_KEY, Kind::Int, 0, 1, {}, kAnyInt},
        {HighContrast::HIGH_CONTRAST_KEY, Kind::Int, 1, 0, {}, kAnyInt},
        {HardModeRule::HARD_MODE_KEY, Kind::Int, 0, 0, {}, kAnyInt},
        {TutorialManager::TUTORIAL_SHOWN_KEY, Kind::Int, 1, 0, {}, kAnyInt},
        // Today (kNow) is day 10: the stored round is today's, two guesses in; yesterday was won.
        {DailyWordStore::SESSION_KEY,
         Kind::Json,
         R"({"day":10,"guesses":["استرس","خطابه"],"finished":false,"won":false})",
         std::nullopt,
         {R"({"day":10,"guesses":["استرس","خطابه","اسراف","اسفنج","خلاصه","خلبان","قیافه"]})",
          R"({"day":10,"guesses":["ب","استرسها",5,null,"",{}]})", R"({"day":100000,"guesses":["استرس"]})",
          R"({"day":0,"guesses":["استرس"]})", R"({"day":-3})", R"({"day":"10"})", R"({"day":1e300})",
          R"({"day":10,"guesses":"استرس"})", R"({"day":10,"guesses":[],"finished":"yes","won":1})",
          R"({"day":10,"guesses":["استرس","خطابه","اسراف","اسفنج","خلاصه","خلبان"],"finished":false})"},
         {},
         true},
        {DailyWordStore::STATS_KEY,
         Kind::Json,
         R"({"played":3,"won":2,"currentStreak":1,"bestStreak":2,"lastPlayed":9,"lastWon":9,)"
         R"("distribution":[0,1,1,0,0,0]})",
         std::nullopt,
         {R"({"played":"x","won":[],"distribution":{}})", R"({"played":3,"won":2,"distribution":[1,1]})",
          R"({"played":3,"won":2,"distribution":[0,1,1,0,0,0,0,0,0,0]})",
          R"({"played":-1,"won":-5,"currentStreak":-1,"bestStreak":-1,"lastPlayed":-1,"lastWon":-1,)"
          R"("distribution":[-1,0,0,0,0,0]})",
          R"({"played":1,"won":1,"currentStreak":1,"bestStreak":1,"lastPlayed":99999,"lastWon":99999,)"
          R"("distribution":[1,0,0,0,0,0]})",
          R"({"played":1,"won":7,"currentStreak":9,"bestStreak":2,"lastPlayed":9,"lastWon":9,)"
          R"("distribution":[9,9,9,9,9,9]})",
          R"({"played":2147483647,"won":2147483647,"currentStreak":2147483647,"bestStreak":2147483647,)"
          R"("lastPlayed":9,"lastWon":9,"distribution":[2147483647,0,0,0,0,0]})",
          R"({"played":1e300,"won":0.5})"},
         // Counts at the top of their range are counts (they saturate).
         {"shape6"},
         true},
    };
    return keys;
}

const Key& KeyNamed(const std::string& name) {
    for (const Key& k : Keys())
        if (name == k.name) return k;
    throw std::out_of_range(name);
}

// Stands for ten megabytes of text, made only when its case runs.
constexpr const char* kTenMb = "<ten megabytes>";

Value Materialise(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v); s && *s == kTenMb) return std::string(10u << 20, '7');
    return v;
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The bad values every key of a kind gets, each with a name for the test's label.
std::vector<std::pair<std::string, Value>> BadValues(const Key& key) {
    std::vector<std::pair<std::string, Value>> out = {
        {"empty", std::string()},
        {"garbage", std::string("\x01{[zz\x7f\"\\", 9)},
        {"invalid_utf8", std::string("A\xff"
                                     "B\xc3\xd8\xed\xa0\x80")},
        {"ten_mb", std::string(kTenMb)},
        {"float", 1.5f},
    };
    if (key.kind == Kind::Int) {
        out.push_back({"text_number", std::string("12")});
        for (const auto& [name, v] :
             {std::pair<const char*, int>{"int_min", INT_MIN}, {"int_max", INT_MAX}, {"minus_one", -1}})
            out.push_back({name, v});
    } else {
        out.push_back({"int", 7});
        out.push_back({"int_min", INT_MIN});
        out.push_back({"text_minus_one", std::string("-1")});
        out.push_back({"deep_json", Nested(100000)});
        out.push_back({"json_array", std::string("[1,2,3]")});
        out.push_back({"json_null", std::string("null")});
        out.push_back({"json_object", std::string(R"({"a":{"b":[]}})")});
    }
    if (key.kind == Kind::Moment) {
        out.push_back({"moment_far_future", std::string("9999-12-31T23:59:59")});
        out.push_back({"moment_far_past", std::string("0001-01-01T00:00:00")});
        out.push_back({"moment_bad_day", std::string("2027-02-30T25:61:61")});
    }
    for (size_t i = 0; i < key.shapes.size(); ++i)
        out.push_back({"shape" + std::to_string(i), key.shapes[i]});
    return out;
}

struct Case {
    std::string key;
    std::string label;
    Value value;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.key << " = " << c.label;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Key& key : Keys())
        for (auto& [label, value] : BadValues(key)) cases.push_back({key.name, label, value});
    return cases;
}

// What one launch left: the game as a script's dump sees it (plus the settings it does not
// show), the file after the guess, and the warnings logged on the way.
struct Outcome {
    nlohmann::json seen;
    Store stored;
    std::vector<std::string> warnings;
};

std::string Show(const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    const auto& s = std::get<std::string>(v);
    return "text '" + engine::Log::Escape(s, 60) + "' (" + std::to_string(s.size()) + " bytes)";
}

class StoredDataTable : public testing::GamePageScene, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {}

    // A player's store with every key at its good value, `key` replaced by `value` (or deleted),
    // then the game launched, a round started and one wrong guess played.
    Outcome Play(const std::string& key, const std::optional<Value>& value) {
        testing::TempDir runDir;
        const auto file = runDir.path / "prefs.db";
        Outcome out;
        {
            engine::Audio::ClearPlayedLog();
            prefs = std::make_unique<testing::PrefsFile>(file);
            for (const Key& k : Keys())
                if (k.good) Put(k.name, *k.good);
            (*prefs)->DeleteKey(key);
            if (value) Put(key, *value);
            (*prefs)->Save();
            prefs->Reopen();
            engine::Clock::Set(*engine::StoredMoment::FromText(kNow));
            engine::Random::InitState(1234);
            engine::Audio::Init(true);
            testing::LogCapture log;
            LaunchOnMainPage();
            if (!::testing::Test::HasFatalFailure()) {
                if (KeyNamed(key).daily) {
                    // Today done (or no round to play): the button shows the result instead.
                    Click(kDailyWord);
                    testing::Frames(kSlideFrames);
                } else {
                    Click(kStart);
                    testing::Frames(kSlideFrames);
                    if (round->CurrentAnswer().empty() && !game->IsGameOver()) round->StartNewRound();
                }
                const std::u16string word = round->CurrentAnswer() == u"لوبیا" ? u"کلوچه" : u"لوبیا";
                for (char16_t c : word) game->AddLetter(c);
                game->SubmitWord();
                testing::Frames(5);
                out.seen = app::GameState::Snapshot();
                out.seen.erase("sounds");
                int effects = 0;
                for (const auto& played : engine::Audio::PlayedLog())
                    effects += played.output == engine::AudioOutput::Effects;
                out.seen["effectsPlayed"] = effects;
                out.seen["highContrast"] = HighContrast::IsOn();
                if (DailyWordManager* daily = DailyWordManager::Instance.Get()) {
                    const auto session = daily->SessionOf(DailyWordManager::Today());
                    out.seen["dailySession"] = session ? session->ToJson() : nlohmann::json();
                }
                if (ConfigManager* config = ConfigManager::Instance.Get()) {
                    out.seen["configVersion"] = config->GetActiveConfig().version;
                    out.seen["chestPrice"] = config->GetActiveConfig().normalChestPrice;
                }
            }
            for (const auto& l : log.lines)
                if (l.level != engine::Log::Level::Info) out.warnings.push_back(l.text);
        }
        engine::World::Reset();
        engine::Audio::Shutdown();
        prefs.reset();
        engine::Preferences onDisk;
        EXPECT_TRUE(onDisk.Open(file));
        out.stored = onDisk.Snapshot();
        return out;
    }
    void Put(const std::string& key, const Value& v) {
        if (const int* i = std::get_if<int>(&v))
            (*prefs)->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&v))
            (*prefs)->SetFloat(key, *f);
        else
            (*prefs)->SetString(key, std::get<std::string>(v));
    }
    // The launch with `key` at its documented default, once per key.
    const Outcome& Default(const Key& key) {
        static std::map<std::string, Outcome> cache;
        // A process's first launch loads the assets and takes other frames (stored moments a
        // second apart): it only warms up.
        static const bool warm = (Play(key.name, key.fallback), true);
        (void)warm;
        auto it = cache.find(key.name);
        if (it == cache.end()) it = cache.emplace(key.name, Play(key.name, key.fallback)).first;
        return it->second;
    }
};

TEST_P(StoredDataTable, ReadsAsTheDefaultOrIsRepairedAndTouchesNothingElse) {
    const Case& c = GetParam();
    const Key& key = KeyNamed(c.key);
    const Outcome& def = Default(key);
    ASSERT_FALSE(HasFatalFailure());
    const Value value = Materialise(c.value);
    const Outcome bad = Play(c.key, value);
    ASSERT_FALSE(HasFatalFailure()) << "the scene did not start over " << Show(value);
    SCOPED_TRACE(c.key + " = " + Show(value));

    if (std::find(key.holds.begin(), key.holds.end(), c.label) != key.holds.end()) {
        // A value the key may hold: kept, and nothing else changed for it.
        auto kept = bad.stored.find(c.key);
        EXPECT_TRUE(kept != bad.stored.end() && kept->second == value) << c.key << " was not kept";
        for (const auto& [k, v] : def.stored)
            if (k != c.key && k != SessionSaveManager::SAVE_KEY &&
                (!bad.stored.count(k) || bad.stored.at(k) != v))
                ADD_FAILURE() << k << " changed";
        return;
    }

    // A warning the default's launch did not log is the game saying it repaired the value.
    std::vector<std::string> repairs;
    for (const auto& w : bad.warnings)
        if (std::find(def.warnings.begin(), def.warnings.end(), w) == def.warnings.end())
            repairs.push_back(w);
    if (repairs.empty()) {
        for (const auto& [field, v] : def.seen.items())
            if (!bad.seen.contains(field) || bad.seen[field] != v)
                ADD_FAILURE() << "the game acted on the bad value, and said nothing: " << field << " is "
                              << (bad.seen.contains(field) ? bad.seen[field].dump() : "missing") << ", "
                              << v.dump() << " by default";
    }

    // Every other key: as the default leaves it. A repair may also set right the keys of the same
    // feature (a spin cycle started again rewrites its count).
    const auto group = [](const std::string& k) { return k.substr(0, k.find('_')); };
    for (const auto& [k, v] : def.stored) {
        if (k == c.key || (!repairs.empty() && group(k) == group(c.key))) continue;
        auto it = bad.stored.find(k);
        if (it == bad.stored.end())
            ADD_FAILURE() << k << " was lost";
        else if (it->second != v)
            ADD_FAILURE() << k << " is " << Show(it->second) << ", the default leaves " << Show(v);
    }
    for (const auto& [k, v] : bad.stored)
        if (k != c.key && !def.stored.count(k) && (repairs.empty() || group(k) != group(c.key)))
            ADD_FAILURE() << k << " appeared as " << Show(v);

    // The key itself: kept as found (never lost) or written as the game's own value.
    auto kept = bad.stored.find(c.key);
    auto own = def.stored.find(c.key);
    const bool asFound = kept != bad.stored.end() && kept->second == value;
    const bool asDefault = (kept == bad.stored.end()) == (own == def.stored.end()) &&
                           (kept == bad.stored.end() || kept->second == own->second);
    if (!asFound && !asDefault && repairs.empty())
        ADD_FAILURE() << c.key << " was rewritten as "
                      << (kept == bad.stored.end() ? std::string("nothing") : Show(kept->second))
                      << " without a word";
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredDataTable, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.key + "_" + info.param.label;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace game
