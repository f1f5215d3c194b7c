// Every way the configuration server can go wrong, one line each, against the real start-up
// fetch: start-up ends within 5.5 s of real time, the local record stays unless the server's is
// valid and newer, and the cache holds only a record that was applied. The faults are served by
// tests/support/config_server.py (one per test process, so ctest -j runs the waits side by side).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/Json.h"
#include "game/economy/EconomyFixture.h"

extern char** environ;

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

// Where the request goes: a path on the fault server, or an address with nothing behind it.
enum class Target { Path, Tls, ClosedPort, UnknownHost };

struct FetchFault {
    const char* name;
    Target target;
    const char* path;
    int appliedVersion;  // 0: the local record must stay
};

// The local record every case starts from: cached, and newer than the built-in asset.
constexpr const char* kCached = R"({"version":5,"defaultCoins":55,"retryPrice":65})";
constexpr int kCachedVersion = 5, kCachedCoins = 55;

const FetchFault kFaults[] = {
    // The good record, so that the table shows it can tell applied from kept.
    {"NewerRecord", Target::Path, "/fault/version_newer", 50},
    // Nobody there.
    {"Refused", Target::ClosedPort, "", 0},
    {"UnresolvableHost", Target::UnknownHost, "", 0},
    {"SelfSignedTls", Target::Tls, "/", 0},
    // Too slow.
    {"StallAfterAccept", Target::Path, "/fault/stall_after_accept", 0},
    {"StallAfterHeaders", Target::Path, "/fault/stall_after_headers", 0},
    {"OneByteASecond", Target::Path, "/fault/byte_a_second", 0},
    // Broken answers.
    {"CutOffBody", Target::Path, "/fault/cut_off_body", 0},
    {"BadStatusLine", Target::Path, "/fault/bad_status_line", 0},
    {"NotHttp", Target::Path, "/fault/not_http", 0},
    {"Status500", Target::Path, "/fault/status_500", 0},
    {"Status404", Target::Path, "/fault/status_404", 0},
    {"Status204", Target::Path, "/fault/status_204", 0},
    // Bodies that are no record.
    {"EmptyBody", Target::Path, "/fault/empty", 0},
    {"Html", Target::Path, "/fault/html", 0},
    {"InvalidUtf8", Target::Path, "/fault/invalid_utf8", 0},
    // Well-formed and newer, but nested far past any record of ours: the JSON reader refuses it
    // before anything could recurse that deep.
    {"DeepNesting", Target::Path, "/fault/deep_nesting", 0},
    {"DeepNestingUnclosed", Target::Path, "/fault/deep_nesting_open", 0},
    {"NulThenGarbage", Target::Path, "/fault/nul_then_garbage", 0},
    {"JsonArray", Target::Path, "/fault/json_array", 0},
    // Versions.
    {"VersionOlder", Target::Path, "/fault/version_older", 0},
    {"VersionEqual", Target::Path, "/fault/version_equal", 0},
    {"VersionAbsent", Target::Path, "/fault/version_absent", 0},
    {"VersionPastInt", Target::Path, "/fault/version_past_int", 0},
    {"VersionHugeFloat", Target::Path, "/fault/version_huge_float", 0},
    {"VersionIntMax", Target::Path, "/fault/version_int_max", 2147483647},
    // Types and prices.
    {"VersionAsText", Target::Path, "/fault/version_as_text", 0},
    {"PriceAsText", Target::Path, "/fault/price_as_text", 0},
    {"PriceFraction", Target::Path, "/fault/price_fraction", 0},
    {"PriceAsList", Target::Path, "/fault/price_as_list", 0},
    {"AppVersionAsNumber", Target::Path, "/fault/app_version_as_number", 0},
    {"PriceNegative", Target::Path, "/fault/price_negative", 0},
    {"CoinsNegative", Target::Path, "/fault/coins_negative", 0},
    {"PricePastInt", Target::Path, "/fault/price_past_int", 0},
    {"PricePastInt64", Target::Path, "/fault/price_past_int64", 0},
    // Redirects: followed up to three hops over http(s), wherever on the web they lead.
    {"RedirectOnce", Target::Path, "/fault/redirect_once", 50},
    {"RedirectThreeHops", Target::Path, "/fault/redirect_3", 50},
    {"RedirectFiveHops", Target::Path, "/fault/redirect_5", 0},
    {"RedirectLoop", Target::Path, "/fault/redirect_loop", 0},
    {"RedirectToFile", Target::Path, "/fault/redirect_to_file", 0},
    {"RedirectToAnotherPort", Target::Path, "/fault/redirect_other_port", 50},
    // Sizes.
    {"Sized100MB", Target::Path, "/fault/sized_100mb", 0},
    {"Chunked100MB", Target::Path, "/fault/chunked_100mb", 0},
    {"GzipBomb", Target::Path, "/fault/gzip_bomb", 0},
};

// The fault server of this process: started by the first case, ended with the process.
struct FaultServer {
    pid_t pid = 0;
    int port = 0;
    int tlsPort = 0;
    std::string error;

    FaultServer() {
        const auto script = std::filesystem::path(__FILE__).parent_path() / "../../support/config_server.py";
        int out[2];
        if (::pipe(out) != 0) {
            error = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = script.lexically_normal().string();
        const char* argv[] = {"python3", path.c_str(), "--tls", nullptr};
        if (posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            error = "python3 could not be started";
            pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string line;
        char c;
        while (pid && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        if (pid && std::sscanf(line.c_str(), "%d %d", &port, &tlsPort) < 1)
            error = "the server did not start";
    }
    ~FaultServer() {
        if (!pid) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    static FaultServer& Get() {
        static FaultServer server;
        return server;
    }
};

int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class ConfigFetchFaultTable : public economy_test::EconomyFixture,
                              public ::testing::WithParamInterface<FetchFault> {};

// The line ctest shows for a case: its name, not its bytes.
void PrintTo(const FetchFault& fault, std::ostream* os) {
    *os << fault.name;
}

// Start-up ends in time, and the local record stays unless the server's is valid and newer.
TEST_P(ConfigFetchFaultTable, StartUp) {
    const FetchFault& fault = GetParam();
    FaultServer& server = FaultServer::Get();
    if (!server.error.empty()) GTEST_SKIP() << "no fault server: " << server.error;
    std::string url;
    switch (fault.target) {
        case Target::Path:
            url = "http://127.0.0.1:" + std::to_string(server.port) + fault.path;
            break;
        case Target::Tls:
            if (server.tlsPort == 0) GTEST_SKIP() << "no TLS server (openssl is missing)";
            url = "https://127.0.0.1:" + std::to_string(server.tlsPort) + fault.path;
            break;
        case Target::ClosedPort:
            url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/game/config.json";
            break;
        case Target::UnknownHost:
            url = "http://config.invalid/game/config.json";
            break;
    }
    Prefs().SetString(ConfigManager::CACHED_CONFIG_KEY, kCached);
    ASSERT_TRUE(Prefs().Save());
    GameEconomyConfigSO builtIn;
    builtIn.version = 1;
    builtIn.defaultCoins = 100;
    auto* c = MakeConfig(builtIn, url);
    int fetches = 0;
    auto counted = c->OnConfigFetchedFromServer.Subscribe([&] { ++fetches; });

    const auto start = Clock::now();
    c->Initialize(nullptr);
    // Frames as the loading scene runs them, until start-up ends or well past its limit.
    while (!c->IsInitialized() && Clock::now() - start < std::chrono::seconds(12)) {
        engine::World::Step(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(c->IsInitialized()) << "start-up still waits after " << seconds << " s";
    EXPECT_LT(seconds, 5.5) << "start-up took too long";
    EXPECT_EQ(fetches, 1);

    const GameEconomyConfigSO& active = c->GetActiveConfig();
    const std::string cached = Prefs().GetString(ConfigManager::CACHED_CONFIG_KEY);
    if (fault.appliedVersion) {
        EXPECT_EQ(active.version, fault.appliedVersion) << AllLogs();
        EXPECT_EQ(active.defaultCoins, 777);
        std::string error;
        auto record = RemoteEconomyConfig::Parse(cached, error);
        ASSERT_TRUE(record) << "the cache holds what was not applied: " << error;
        EXPECT_EQ(record->version, fault.appliedVersion);
    } else {
        EXPECT_EQ(active.version, kCachedVersion) << AllLogs();
        EXPECT_EQ(active.defaultCoins, kCachedCoins);
        EXPECT_EQ(active.retryPrice, 65);
        EXPECT_TRUE(cached == kCached)
            << "the cache changed without a record applied (" << cached.size() << " bytes)";
    }
    // The next launch starts from what this one left.
    Relaunch();
    auto* next = MakeConfig(builtIn, "");
    next->Initialize(nullptr);
    RunUntil([&] { return next->IsInitialized(); }, 10);
    EXPECT_EQ(next->GetActiveConfig().version, fault.appliedVersion ? fault.appliedVersion : kCachedVersion);
}

INSTANTIATE_TEST_SUITE_P(Faults, ConfigFetchFaultTable, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
