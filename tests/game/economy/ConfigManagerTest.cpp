// The economy configuration: which record wins at start-up, the one server fetch against a real
// loopback server (newer, equal, broken, failing, stalled), the cache, and the update check.
#include "game/economy/ConfigManager.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Assets.h"
#include "engine/net/LoopbackServer.h"
#include "game/economy/AppVersionNumber.h"
#include "game/economy/EconomyFixture.h"
#include "game/scenes/EconomyServicesBuilder.h"

namespace game {
namespace {

using engine::Log;
using test::LoopbackServer;

// Spacing and an unknown key on purpose: the cache must hold these bytes, not a re-encoding.
const std::string kNewerBody =
    "{ \"version\": 5,\n  \"defaultCoins\": 300, \"retryPrice\": 70,\"luckySpinPrice\":55,\n"
    "  \"winCoinEachStep\": 9, \"somethingElse\": [1, 2], \"latestAppVersion\": \"\" }";

// Chooses the answer by path alone. A nullopt leaves the request without an answer, which is how
// /stall holds the client until its time-out. The records of /same and /no-version carry one coin
// and build 9.0, so applying either by mistake would show in the coins or in a prompt.
std::optional<std::string> Route(const std::string& path) {
    if (path == "/newer") return LoopbackServer::Answer(200, kNewerBody);
    if (path == "/newer-optional-update")
        return LoopbackServer::Answer(200, R"({"version":6,"latestAppVersion":"1.9.6"})");
    if (path == "/newer-mandatory-update")
        return LoopbackServer::Answer(200, R"({"version":7,"latestAppVersion":"2.0"})");
    if (path == "/same")
        return LoopbackServer::Answer(200, R"({"version":1,"defaultCoins":1,"latestAppVersion":"9.0"})");
    if (path == "/no-version")
        return LoopbackServer::Answer(200, R"({"defaultCoins":1,"latestAppVersion":"9.0"})");
    // The body is a valid record of version 99, so a client that ignored the status would show it
    // in the active version.
    if (path == "/error") return LoopbackServer::Answer(500, R"({"version":99})");
    if (path == "/malformed") return LoopbackServer::Answer(200, R"({"version": 9, )");
    if (path == "/array") return LoopbackServer::Answer(200, "[9]");
    if (path == "/stall") return std::nullopt;
    // /negative/KEY: a newer record in which only KEY is below zero.
    if (path.rfind("/negative/", 0) == 0)
        return LoopbackServer::Answer(
            200, R"({"version":9,"defaultCoins":300,")" + path.substr(10) + R"(":-100})");
    if (path == "/slow") {
        // Well inside the time-out on the real clock, far outside it in stepped game time.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return LoopbackServer::Answer(200, kNewerBody);
    }
    return LoopbackServer::Answer(404, "no route");
}

// The win-streak values 8, 9, 2.5 and 12 differ from the type's own defaults 3, 5, 1 and 24, so a
// test can tell this asset from a record that was built afresh.
GameEconomyConfigSO BuiltIn(int version = 1) {
    GameEconomyConfigSO c;
    c.version = version;
    c.defaultCoins = 100;
    c.defaultHintWord = 2;
    c.defaultHintKeyboard = 2;
    c.defaultSkip = 1;
    c.normalChestPrice = 150;
    c.epicChestPrice = 400;
    c.freeItemCoins = 25;
    c.luckySpinPrice = 50;
    c.retryPrice = 60;
    c.winCoinEachStep = 5;
    c.winStreakUnlockLevel = 8;
    c.winStreakTargetWins = 9;
    c.winStreakCooldownHours = 2.5f;
    c.winStreakChallengeHours = 12.f;
    return c;
}

// Each test gets a new fixture, and with it a new server, but a test that launches several times
// keeps the same counters. Such tests must clear logs, prompts and fetchEvents themselves between
// launches, or an earlier launch would satisfy a later expectation.
class ConfigManagerTest : public economy_test::EconomyFixture {
protected:
    // Starts InitializeAsync and runs short frames until it completes; returns the frames used.
    int InitAndWait(ConfigManager* c, int maxFrames = 5000) {
        // Replaces the task of an earlier launch. Start-up begins before the next line subscribes,
        // so an event raised inside this very call would not be counted.
        task.emplace(c->InitializeAsync());
        c->OnConfigFetchedFromServer.Add([this] { ++fetchEvents; });
        // Returns 0 when the task was finished before the first frame. Each frame also waits a
        // millisecond of real time, which gives a request over the loopback the chance to
        // complete.
        return RunUntil([this] { return task->IsDone(); }, maxFrames, 0.001f, 1);
    }
    // An empty path means no address at all, so only the cache and the built-in asset compete. The
    // result must be true whatever the fetch did, because a failed fetch still leaves a usable
    // record.
    ConfigManager* Launch(const std::string& path, int builtInVersion = 1) {
        auto* c = MakeConfig(BuiltIn(builtInVersion), path.empty() ? "" : server.Url(path));
        InitAndWait(c);
        EXPECT_TRUE(task->IsDone()) << path;
        if (task->IsDone()) {
            EXPECT_TRUE(task->Result());
        }
        return c;
    }
    // Opens the preferences file a second time instead of asking Prefs(), so it sees what was
    // really saved and not a value that is set only in memory. A missing key gives nullopt, which
    // differs from an empty text.
    std::optional<std::string> CacheOnDisk() {
        engine::Preferences fresh;
        EXPECT_TRUE(fresh.Open(dir / "prefs.db"));
        if (!fresh.HasKey(ConfigManager::CACHED_CONFIG_KEY)) return std::nullopt;
        return fresh.GetString(ConfigManager::CACHED_CONFIG_KEY);
    }
    void Cache(const std::string& text) {
        Prefs().SetString(ConfigManager::CACHED_CONFIG_KEY, text);
        Prefs().Save();
    }
    // Each request is recorded as its mandatory flag, so {true} means exactly one mandatory prompt
    // and {false} exactly one optional prompt.
    void RecordPrompts() {
        promptHook = ConfigManager::ShowUpdatePopup.Bind([this](bool mandatory) {
            prompts.push_back(mandatory);
            return true;
        });
    }

    // Belongs to one test, so Paths() lists the requests of that test only.
    LoopbackServer server{Route};
    std::optional<engine::Task<bool>> task;
    int fetchEvents = 0;
    std::vector<bool> prompts;
};

TEST_F(ConfigManagerTest, WithoutCacheOrAddressTheBuiltInAssetIsInForceAndStartUpCompletesAtOnce) {
    auto* c = MakeConfig(BuiltIn(), "");
    // With nothing to fetch, the task must be complete when InitializeAsync returns, without a
    // single frame.
    EXPECT_EQ(InitAndWait(c), 0);
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Result());
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Default Config. Version: 1")) << AllLogs();
    EXPECT_EQ(c->GetActiveConfig().retryPrice, 60);
    EXPECT_EQ(c->ActiveRemoteConfig()->latestAppVersion, "");
    // Falling back on the asset must not write it to the cache. A stored copy would compete with
    // the asset of a later build.
    EXPECT_FALSE(Prefs().HasKey(ConfigManager::CACHED_CONFIG_KEY));
}

TEST_F(ConfigManagerTest, AnUnreachableServerIsAWarningAndStartUpGoesOn) {
    // Normally nothing listens on port 1 of the loopback address, so the connection fails quickly
    // and the time-out is not needed.
    const std::string closed = "http://127.0.0.1:1/game/config.json";
    auto* c = MakeConfig(BuiltIn(), closed);
    InitAndWait(c);
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Result());
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Default Config. Version: 1"));
    EXPECT_TRUE(
        LoggedPrefix(Log::Level::Warning, "Failed to fetch config from server. Using local/cached. Error: "))
        << AllLogs();
    // The event marks the end of the fetch, not its success, so a failed fetch raises it too.
    EXPECT_EQ(fetchEvents, 1);
    EXPECT_EQ(c->GetActiveConfig().defaultCoins, 100);
}

// The cached coins are 7 and the asset's are 100, so activeCoins names the winner even where both
// versions are equal. The level and the line must match one log entry.
struct CacheCase {
    const char* name;
    std::string cached;
    int builtInVersion;
    int activeVersion;
    int activeCoins;
    Log::Level level;
    std::string line;
};

TEST_F(ConfigManagerTest, TheCachedRecordWinsWhenItIsNotOlderThanTheBuiltInAsset) {
    // Version 3 in the cache against 3 in the asset keeps the cache, while 2 against 3 does not. A
    // missing version or one given as text loses to version 1 without an error; only text that is
    // no JSON object is logged as one.
    const CacheCase cases[] = {
        {"same version", R"({"version":3,"defaultCoins":7})", 3, 3, 7, Log::Level::Info,
         "Loaded Config from Cache. Version: 3"},
        {"newer", R"({"version":4,"defaultCoins":7})", 3, 4, 7, Log::Level::Info,
         "Loaded Config from Cache. Version: 4"},
        {"older", R"({"version":2,"defaultCoins":7})", 3, 3, 100, Log::Level::Info,
         "Loaded Default Config. Version: 3"},
        {"no version key", R"({"defaultCoins":7})", 1, 1, 100, Log::Level::Info,
         "Loaded Default Config. Version: 1"},
        {"version of the wrong type", R"({"version":"9","defaultCoins":7})", 1, 1, 100, Log::Level::Info,
         "Loaded Default Config. Version: 1"},
        {"malformed", R"({"version":9,)", 1, 1, 100, Log::Level::Error,
         "Failed to parse cached config JSON: malformed JSON"},
        {"not an object", "null", 1, 1, 100, Log::Level::Error,
         "Failed to parse cached config JSON: JSON value is not an object"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The manager of the previous case has to be gone before the next is made, since a second
        // manager destroys itself while the first is alive.
        Relaunch();
        // Logged looks through all the lines collected so far, so a line left from the case before
        // could pass for this one.
        logs.clear();
        Cache(k.cached);
        auto* c = Launch("", k.builtInVersion);
        EXPECT_TRUE(Logged(k.level, k.line)) << AllLogs();
        EXPECT_EQ(c->GetActiveConfig().version, k.activeVersion);
        EXPECT_EQ(c->GetActiveConfig().defaultCoins, k.activeCoins);
        // Whatever was chosen, the cache is left as it was.
        EXPECT_EQ(CacheOnDisk(), k.cached);
    }
}

TEST_F(ConfigManagerTest, AnOutdatedCacheCanStillAskForAnUpdateOneFrameLater) {
    RecordPrompts();
    Cache(R"({"version":1,"latestAppVersion":"2.0"})");
    // The asset's version 3 beats the cached version 1, yet the latestAppVersion of the beaten
    // record is still checked.
    auto* c = MakeConfig(BuiltIn(3), "");
    c->Initialize(nullptr);
    EXPECT_EQ(c->GetActiveConfig().version, 3);
    // Initialize only schedules the check; the prompt must not appear within the call itself.
    EXPECT_TRUE(prompts.empty());
    engine::World::Step(1.f / 60);
    EXPECT_EQ(prompts, std::vector<bool>{true});
}

// Start-up checks the version before the main scene builds the prompt: the request waits for the
// prompt to take it, and is not pushed into a hook set later.
TEST_F(ConfigManagerTest, APromptWithNobodyToShowItWaitsToBeTaken) {
    Cache(R"({"version":1,"latestAppVersion":"2.0"})");
    auto* c = MakeConfig(BuiltIn(), "");
    c->Initialize(nullptr);
    // The request does not exist until the check has run in the next frame.
    EXPECT_FALSE(c->HasPendingUpdateRequest());
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(c->HasPendingUpdateRequest());
    RecordPrompts();  // the prompt appears too late
    engine::World::Step(1.f / 60);
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(c->TakePendingUpdateRequest(), std::optional<bool>(true));
    // Taking the request also clears it, so the same prompt cannot be shown twice.
    EXPECT_EQ(c->TakePendingUpdateRequest(), std::nullopt);
}

// Two checks in one start-up (the cache's, then the server's): the later request is kept, as a
// second Show on a live prompt would leave it.
TEST_F(ConfigManagerTest, TheLaterOfTwoWaitingRequestsIsKept) {
    // The cached record asks for an optional update (false) and the server's for a mandatory one
    // (true), so the value taken below tells which request was kept.
    Cache(R"({"version":1,"latestAppVersion":"1.9.6"})");
    auto* c = Launch("/newer-mandatory-update");
    // The check for the server's record gets its own frame after the record was applied.
    engine::World::Step(1.f / 60);
    EXPECT_EQ(c->GetActiveConfig().version, 7);
    EXPECT_EQ(c->TakePendingUpdateRequest(), std::optional<bool>(true));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ConfigManagerTest, UnparsableVersionTextsAreLoggedAndShowNothing) {
    RecordPrompts();
    Cache(R"({"version":1,"latestAppVersion":"two point oh"})");
    auto* c = MakeConfig(BuiltIn(), "");
    c->Initialize(nullptr);
    engine::World::Step(1.f / 60);
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(LoggedPrefix(Log::Level::Error, "Exception in CheckAppVersion")) << AllLogs();
    // The version text is not part of what makes a record valid: the record stays in force and
    // only the update check fails.
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Config from Cache. Version: 1"));
}

TEST_F(ConfigManagerTest, ANewerServerRecordIsAppliedCachedAsReceivedAndUsedOnTheNextLaunch) {
    auto* c = Launch("/newer");
    EXPECT_TRUE(Logged(Log::Level::Info, "New Config Downloaded and Applied! Version updated to: 5"))
        << AllLogs();
    EXPECT_EQ(fetchEvents, 1);
    const auto& active = c->GetActiveConfig();
    EXPECT_EQ(active.version, 5);
    EXPECT_EQ(active.defaultCoins, 300);
    EXPECT_EQ(active.retryPrice, 70);
    EXPECT_EQ(active.luckySpinPrice, 55);
    EXPECT_EQ(active.winCoinEachStep, 9);
    EXPECT_EQ(active.normalChestPrice, 0);  // absent from the record
    // Compares the stored text byte for byte, so a cache written from the parsed fields would fail
    // here on the spacing and on the unknown key.
    EXPECT_EQ(CacheOnDisk(), kNewerBody);
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/newer"});

    Relaunch();
    logs.clear();
    // This launch has no address, so the 300 coins can only come from the cache written by the
    // first one.
    auto* next = Launch("");
    EXPECT_TRUE(Logged(Log::Level::Info, "Loaded Config from Cache. Version: 5")) << AllLogs();
    EXPECT_EQ(next->GetActiveConfig().defaultCoins, 300);
}

TEST_F(ConfigManagerTest, AFetchedRecordThatIsNotNewerIsIgnoredWithoutAVersionCheck) {
    for (const char* path : {"/same", "/no-version"}) {
        SCOPED_TRACE(path);
        Relaunch();
        logs.clear();
        prompts.clear();
        fetchEvents = 0;
        RecordPrompts();
        auto* c = Launch(path);
        // The condition is never true, so exactly three frames run, enough for a version check
        // that should not have been scheduled to show itself.
        RunUntil([] { return false; }, 3);
        EXPECT_TRUE(prompts.empty());
        EXPECT_FALSE(LoggedPrefix(Log::Level::Info, "New Config")) << AllLogs();
        EXPECT_EQ(fetchEvents, 1);
        EXPECT_EQ(c->GetActiveConfig().defaultCoins, 100);
        // A record that is not applied must not reach the cache either, even though it was
        // received intact.
        EXPECT_EQ(CacheOnDisk(), std::nullopt);
    }
}

TEST_F(ConfigManagerTest, ANewerRecordNamingANewerBuildAsksForAnOptionalUpdate) {
    RecordPrompts();
    Launch("/newer-optional-update");
    // Stops at the first prompt, or after three frames if none comes. An optional prompt for 1.9.6
    // requires the running build to share the major and minor number 1.9.
    RunUntil([this] { return !prompts.empty(); }, 3);
    EXPECT_EQ(prompts, std::vector<bool>{false});
}

struct FailCase {
    const char* path;
    Log::Level level;
    std::string line;
};

TEST_F(ConfigManagerTest, AFailedOrBrokenAnswerLeavesTheLocalRecordAndTheCacheAlone) {
    // Version 2 beats the asset's version 1, so 11 coins below mean that the cached record
    // survived the failed fetch, not that the asset took over.
    const std::string cached = R"({"version":2,"defaultCoins":11})";
    const FailCase cases[] = {
        {"/error", Log::Level::Warning,
         "Failed to fetch config from server. Using local/cached. Error: HTTP 500"},
        {"/malformed", Log::Level::Error, "Failed to parse remote config JSON: malformed JSON"},
        {"/array", Log::Level::Error, "Failed to parse remote config JSON: JSON value is not an object"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        Relaunch();
        logs.clear();
        fetchEvents = 0;
        Cache(cached);
        auto* c = Launch(k.path);
        EXPECT_TRUE(Logged(k.level, k.line)) << AllLogs();
        EXPECT_EQ(fetchEvents, 1);
        EXPECT_EQ(c->GetActiveConfig().version, 2);
        EXPECT_EQ(c->GetActiveConfig().defaultCoins, 11);
        EXPECT_EQ(CacheOnDisk(), cached);
    }
}

// A negative price would pay the player and a negative reward take from them: such a record is
// refused whole, from the server and from the cache alike.
TEST_F(ConfigManagerTest, ARecordWithANegativeAmountOrPriceIsRefusedAndTheLocalOneStays) {
    const std::string cached = R"({"version":2,"defaultCoins":11,"retryPrice":60})";
    const char* keys[] = {"defaultCoins",     "defaultHintWord", "defaultHintKeyboard", "defaultSkip",
                          "normalChestPrice", "epicChestPrice",  "freeItemCoins",       "luckySpinPrice",
                          "retryPrice",       "winCoinEachStep"};
    // Each key is tried alone, so one that the check left out would fail under its own trace.
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Relaunch();
        logs.clear();
        Cache(cached);
        // For defaultCoins the body holds the key twice, first 300 and then -100. The expected
        // message requires the later value to count.
        auto* c = Launch(std::string("/negative/") + key);
        EXPECT_TRUE(Logged(Log::Level::Error, std::string("Failed to parse remote config JSON: invalid "
                                                          "record: negative '") +
                                                  key + "' (-100)"))
            << AllLogs();
        EXPECT_EQ(c->GetActiveConfig().version, 2);
        EXPECT_EQ(c->GetActiveConfig().defaultCoins, 11);
        EXPECT_EQ(c->GetActiveConfig().retryPrice, 60);
        EXPECT_EQ(CacheOnDisk(), cached);

        // A cached record from before this check is refused too: the built-in asset is used.
        Relaunch();
        logs.clear();
        // Version 4 would win against the asset's version 1, so only a refusal can bring back
        // version 1 with its 100 coins. The value -1 tests the limit right below zero, which is
        // allowed.
        Cache(std::string(R"({"version":4,")") + key + R"(":-1})");
        c = Launch("");
        EXPECT_TRUE(LoggedPrefix(Log::Level::Error, "Failed to parse cached config JSON: invalid record"))
            << AllLogs();
        EXPECT_EQ(c->GetActiveConfig().version, 1);
        EXPECT_EQ(c->GetActiveConfig().defaultCoins, 100);
        EXPECT_EQ(c->GetActiveConfig().retryPrice, 60);
    }
    // Zero is a price and a reward like any other: a free retry, a round that pays nothing.
    Relaunch();
    Cache(R"({"version":4,"retryPrice":0,"winCoinEachStep":0})");
    auto* c = Launch("");
    // Version 4 in force proves that the record with zeros was accepted. The retry price is then 0
    // and not the asset's 60.
    EXPECT_EQ(c->GetActiveConfig().version, 4);
    EXPECT_EQ(c->GetActiveConfig().retryPrice, 0);
}

TEST_F(ConfigManagerTest, AStalledServerIsGivenUpAfterFiveSecondsOfRealTime) {
    auto* c = MakeConfig(BuiltIn(), server.Url("/stall"));
    const auto start = std::chrono::steady_clock::now();
    task.emplace(c->InitializeAsync());
    // Quarter-second frames with no real waiting: ten seconds of game time end nothing.
    const int framesWithoutWaiting = RunUntil([this] { return task->IsDone(); }, 40, 0.25f);
    // All 40 frames were used: 40 times 0.25 s is ten seconds of game time, twice the time-out,
    // and the fetch still waits.
    EXPECT_EQ(framesWithoutWaiting, 40);
    EXPECT_FALSE(task->IsDone());
    // Now each frame waits 5 ms of real time, so 3000 frames allow about 15 seconds, well past the
    // five-second limit.
    RunUntil([this] { return task->IsDone(); }, 3000, 0.25f, 5);
    ASSERT_TRUE(task->IsDone());
    // Proves that the fetch was not given up early. The start was taken before InitializeAsync, so
    // the whole wait is measured.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(task->Result());
    EXPECT_TRUE(Logged(Log::Level::Warning,
                       "Failed to fetch config from server. Using local/cached. Error: Timed out after 5 s"))
        << AllLogs();
    EXPECT_EQ(c->GetActiveConfig().version, 1);
}

TEST_F(ConfigManagerTest, ASlowAnswerArrivesHoweverFastTheFramesRun) {
    auto* c = MakeConfig(BuiltIn(), server.Url("/slow"));
    task.emplace(c->InitializeAsync());
    // A millisecond of real time per quarter-second frame: minutes of game time go by.
    const int frames = RunUntil([this] { return task->IsDone(); }, 4000, 0.25f, 1);
    ASSERT_TRUE(task->IsDone());
    // Guards the test itself. At 0.25 s a frame, more than 20 frames must pass to exceed the five
    // seconds; with fewer, a time-out wrongly counted in game time would go unnoticed.
    EXPECT_GT(frames * 0.25f, ConfigManager::kFetchTimeoutSeconds) << "game time must outrun the time-out";
    EXPECT_FALSE(LoggedPrefix(Log::Level::Warning, "Failed to fetch config")) << AllLogs();
    EXPECT_EQ(c->GetActiveConfig().version, 5);
    EXPECT_EQ(c->GetActiveConfig().defaultCoins, 300);
}

TEST_F(ConfigManagerTest, TheTaskCanBeAwaitedFromARoutineAndASecondCallJoinsTheFirst) {
    // Waits for the configuration the way a loading routine does, through co_await. The steps show
    // on which side of the wait it stands, and their count ends the loop below.
    class Loader : public engine::Behaviour {
    public:
        std::vector<std::string> steps;
        engine::Routine Run() {
            steps.push_back("wait");
            const bool ok = co_await ConfigManager::Instance->InitializeAsync();
            steps.push_back(ok ? "config ready" : "config failed");
        }
    };
    auto* c = MakeConfig(BuiltIn(), server.Url("/newer"));
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<Loader>();
    // Started first, so the routine's call begins the fetch and the Initialize call below finds it
    // already running.
    loader->StartCoroutine(loader->Run());
    int joined = 0;
    c->Initialize([&] { ++joined; });
    RunUntil([&] { return loader->steps.size() == 2; }, 5000, 0.001f, 1);
    EXPECT_EQ(loader->steps, (std::vector<std::string>{"wait", "config ready"}));
    EXPECT_EQ(joined, 1);
    // Two callers and a single request: the second call shared the fetch that was under way.
    EXPECT_EQ(server.Paths().size(), 1u);
    c->Initialize([&] { ++joined; });  // already done: reported at once
    EXPECT_EQ(joined, 2);
}

TEST_F(ConfigManagerTest, SwitchingTheManagerOffMidFetchStillEndsStartUp) {
    auto* c = MakeConfig(BuiltIn(), server.Url("/stall"));
    task.emplace(c->InitializeAsync());
    // Gives the fetch a frame to get under way before its manager is switched off.
    engine::World::Step(1.f / 60);
    c->GetGameObject()->SetActive(false);
    // The server never answers, and three frames without waiting are far too short for the
    // time-out, so only the switching off can end the task here.
    RunUntil([this] { return task->IsDone(); }, 3);
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(c->IsInitialized());
    EXPECT_EQ(c->GetActiveConfig().version, 1);
}

TEST_F(ConfigManagerTest, ReadersGetTheAssetBeforeInitialisationAndARuntimeCopyAfter) {
    auto* c = MakeConfig(BuiltIn(), "");
    const GameEconomyConfigSO& before = c->GetActiveConfig();
    // Compares addresses: before initialisation readers get the asset object itself, so a value
    // changed in defaultConfig is visible at once.
    EXPECT_EQ(&before, &c->defaultConfig);
    EXPECT_EQ(before.winStreakTargetWins, 9);

    // Stored after the manager was made but before Initialize, which works because the cache is
    // read during initialisation and not on creation.
    Cache(R"({"version":2,"retryPrice":33})");
    c->Initialize(nullptr);
    const GameEconomyConfigSO& after = c->GetActiveConfig();
    EXPECT_NE(&after, &c->defaultConfig);
    EXPECT_EQ(after.version, 2);
    EXPECT_EQ(after.retryPrice, 33);
    // The record carries no win-streak values, so the runtime copy keeps its own defaults.
    EXPECT_EQ(after.winStreakUnlockLevel, 3);
    EXPECT_EQ(after.winStreakTargetWins, 5);
    EXPECT_FLOAT_EQ(after.winStreakCooldownHours, 1.f);
    EXPECT_FLOAT_EQ(after.winStreakChallengeHours, 24.f);
    // A reader may call this often or keep the reference while the version stands, so a second
    // call must return the same object and not build another.
    EXPECT_EQ(&c->GetActiveConfig(), &after);  // built once per version
}

TEST_F(ConfigManagerTest, ASecondManagerDestroysItself) {
    auto* first = MakeConfig(BuiltIn());
    engine::Ref<ConfigManager> second;
    // The second manager is made inside a frame, and the check within the callback shows that it
    // is gone before that frame ends.
    DuringNextFrame([&] {
        second = MakeConfig(BuiltIn());
        EXPECT_TRUE(second.Get() == nullptr);  // gone at once
    });
    EXPECT_EQ(ConfigManager::Instance.Get(), first);
    // The Ref was set from the new manager and reads as null once that is destroyed, while
    // Instance still names the first.
    EXPECT_FALSE(second);
}

// --- versions

struct VersionCase {
    // The version of the installed build; latest is the one a record announces.
    const char* running;
    const char* latest;
    UpdateNeed need;
};

TEST(AppVersionNumberTest, ANewerMajorOrMinorIsMandatoryAndANewerBuildOptional) {
    // Parts compare as numbers from left to right: 1.10 is newer than 1.9.5 because 10 is above 9,
    // and 1.99 is older than 2.0 because the major number decides first. A missing part ranks
    // below a zero, so 1.9.0 is an optional update for 1.9.
    const VersionCase cases[] = {
        {"1.9.5", "2.0", UpdateNeed::Mandatory},      {"1.9.5", "1.10", UpdateNeed::Mandatory},
        {"1.9.5", "1.9.6", UpdateNeed::Optional},     {"1.9", "1.9", UpdateNeed::None},
        {"1.9", "1.9.0", UpdateNeed::Optional},       {"1.9", "1.8", UpdateNeed::None},
        {"1.9.5.1", "1.9.5.2", UpdateNeed::Optional}, {"2.0", "1.99", UpdateNeed::None},
        {"1.9.5", "1.9.5.0", UpdateNeed::Optional},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.latest) + " against " + k.running);
        auto running = AppVersionNumber::Parse(k.running);
        auto latest = AppVersionNumber::Parse(k.latest);
        // Parse returns an empty optional for a bad text, so this must stop the test before the
        // two are dereferenced.
        ASSERT_TRUE(running && latest);
        EXPECT_EQ(AppVersionNumber::Classify(*running, *latest), k.need);
    }
}

TEST(AppVersionNumberTest, OnlyTwoToFourDecimalPartsParse) {
    // Besides wrong counts of parts, the list has empty parts, a prefix, a sign, a trailing space,
    // and a part of 99999999999, which does not fit a 32-bit int and must be refused, not wrapped.
    for (const char* bad :
         {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "v1.2", "1.-2", "1.2 ", "1.99999999999"})
        EXPECT_FALSE(AppVersionNumber::Parse(bad)) << '"' << bad << '"';
    // The list keeps just the parts that were written and is not padded to four.
    EXPECT_EQ(AppVersionNumber::Parse("0.1.0")->parts, (std::vector<int>{0, 1, 0}));
}

// --- the built-in asset and the services for the loading scene

TEST_F(ConfigManagerTest, TheShippedAssetLoads) {
    const auto asset = GameEconomyConfigSO::LoadAsset();
    EXPECT_FALSE(LoggedPrefix(Log::Level::Warning, "Economy config asset")) << AllLogs();
    // Only lower bounds are checked, so the shipped amounts can be retuned without touching this
    // test.
    EXPECT_GE(asset.version, 1);
    EXPECT_GT(asset.defaultCoins, 0);
    EXPECT_GT(asset.retryPrice, 0);
    EXPECT_GT(asset.winCoinEachStep, 0);
}

TEST_F(ConfigManagerTest, AMissingOrMalformedAssetGivesTheDefaultsWithAWarning) {
    const GameEconomyConfigSO defaults;
    auto missing = GameEconomyConfigSO::LoadAsset("data/no-such-economy.json");
    EXPECT_TRUE(
        LoggedPrefix(Log::Level::Warning, "Economy config asset data/no-such-economy.json is missing"));
    EXPECT_EQ(missing.version, defaults.version);
    EXPECT_EQ(missing.winStreakTargetWins, 5);

    std::filesystem::create_directories(dir / "assets/data");
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before LoadAsset reads it.
    std::ofstream(dir / "assets/data/broken-economy.json") << "{\"version\": 4, \"defaultCoins\": ";
    std::ofstream(dir / "assets/data/typed-economy.json") << R"({"version": 4, "defaultCoins": "lots"})";
    engine::Assets::AddSearchRoot(dir / "assets");
    auto broken = GameEconomyConfigSO::LoadAsset("data/broken-economy.json");
    auto typed = GameEconomyConfigSO::LoadAsset("data/typed-economy.json");
    // The search roots belong to the whole process, so the extra one is removed before it can
    // affect another test.
    engine::Assets::ClearExtraRoots();
    EXPECT_TRUE(
        LoggedPrefix(Log::Level::Warning, "Economy config asset data/broken-economy.json is unreadable"));
    EXPECT_EQ(broken.version, 1);
    EXPECT_EQ(broken.defaultCoins, 0);
    // A single value of the wrong type falls back alone: the version 4 beside it is still used,
    // whereas the cut-off file above loses everything and gives version 1.
    EXPECT_EQ(typed.version, 4);
    EXPECT_EQ(typed.defaultCoins, 0);
}

// No --config-url: the address the build was given, so a release fetches without one.
TEST_F(ConfigManagerTest, WithoutAnAddressTheBuildsDefaultIsUsedAndAGivenOneWins) {
    // The address is static and outlives the test, so it is cleared here at the start and again at
    // the end. An empty address means the build's own one, not that fetching is off.
    ConfigManager::SetServerUrl("");
    EXPECT_EQ(ConfigManager::ServerUrl(), ConfigManager::BuildDefaultUrl());
    ConfigManager::SetServerUrl(server.Url("/newer"));
    EXPECT_EQ(ConfigManager::ServerUrl(), server.Url("/newer"));
    ConfigManager::SetServerUrl("");
    EXPECT_EQ(ConfigManager::ServerUrl(), ConfigManager::BuildDefaultUrl());
}

TEST_F(ConfigManagerTest, EconomyServicesMakesBothServicesThatOutliveTheLoadingScene) {
    // Registering only stores the function; the services are made when LoadScene runs it.
    engine::World::RegisterScene(
        0, "Loading", [] { EconomyServicesBuilder::Build(engine::GameObject::Create("Loading")); });
    engine::World::RegisterScene(1, "Main", [] {});
    // Must come before the scene is loaded, because the new manager takes its address while the
    // services are built.
    ConfigManager::SetServerUrl("");
    engine::World::LoadScene(0);
    ASSERT_TRUE(ConfigManager::Instance);
    ASSERT_TRUE(CurrencyManager::Instance);
    EXPECT_EQ(ConfigManager::Instance->configUrl, ConfigManager::BuildDefaultUrl());
    EXPECT_EQ(ConfigManager::Instance->defaultConfig.defaultCoins,
              GameEconomyConfigSO::LoadAsset().defaultCoins);
    ConfigManager::SetServerUrl(server.Url("/newer"));
    // A changed address also reaches the manager that already exists, not just one made later.
    EXPECT_EQ(ConfigManager::Instance->configUrl, server.Url("/newer"));
    ConfigManager::SetServerUrl("");

    // Loading the second scene removes the Loading object, so the services are still there
    // afterwards only if they do not depend on it.
    engine::World::LoadScene(1);
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(ConfigManager::Instance);
    EXPECT_TRUE(CurrencyManager::Instance);
    EXPECT_EQ(engine::World::FindByPath("Loading"), nullptr);
}

}  // namespace
}  // namespace game
