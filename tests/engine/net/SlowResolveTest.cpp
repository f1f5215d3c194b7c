// A name lookup that hangs must not hang the frame: this program replaces getaddrinfo (libcurl's resolver
// thread picks ours up before the C library's) so one made-up host takes far longer than the time-out.
#include <dlfcn.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/net/HttpRequest.h"

namespace {
// The .test ending is reserved for testing, so the name cannot belong to a real public host.
constexpr const char* kSlowHost = "slow-lookup.test";
// Longer than the 0.3 s time-out plus its 0.5 s margin, so waiting for the lookup shows up as a
// failure, and well under the 5 s that TearDown allows for it to end.
constexpr auto kLookupTime = std::chrono::milliseconds(1500);
// Raised and lowered on the resolver thread and read on the test's thread, hence atomic.
std::atomic<int> slowLookupsRunning{0};
}  // namespace

// C linkage and the library's exact signature let this definition take the place of the usual one.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    if (node && std::strcmp(node, kSlowHost) == 0) {
        ++slowLookupsRunning;
        std::this_thread::sleep_for(kLookupTime);
        --slowLookupsRunning;
        return EAI_NONAME;
    }
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT looks past this program's own definition; calling getaddrinfo by name here would
    // recurse without end.
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, result);
}

namespace {

using engine::HttpRequest;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SlowResolveTest : public ::testing::Test {
protected:
    // Lets the abandoned lookup threads finish so they do not outlive the test that started them.
    void TearDown() override {
        const auto start = Clock::now();
        // The 5 s bound keeps a stuck counter from hanging the whole run.
        while (slowLookupsRunning > 0 && Since(start) < 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};

TEST_F(SlowResolveTest, TimesOutWhileLookupHangs) {
    const double timeout = 0.3;
    auto request = HttpRequest::Get(std::string("http://") + kSlowHost + "/", timeout);
    const auto start = Clock::now();
    double longestPoll = 0;
    // Polls about once per 16 ms, like a game frame, and gives up after 5 s if the request never
    // ends.
    while (!request->IsDone() && Since(start) < 5) {
        const auto before = Clock::now();
        request->Poll();
        longestPoll = std::max(longestPoll, Since(before));
        if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const double took = Since(start);
    std::printf("hung lookup: done after %.3f s (time-out %.1f s), longest Poll %.2f ms\n", took, timeout,
                longestPoll * 1000);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Success());
    EXPECT_NE(request->Error().find("Timed out"), std::string::npos) << request->Error();
    // The limit is 0.8 s, while a request that waited for the lookup would need at least 1.5 s.
    EXPECT_LT(took, timeout + 0.5);
    EXPECT_LT(longestPoll, 0.05) << "Poll waited on the lookup";
    // The lookup must still be asleep here, since it lasts longer than the request did.
    EXPECT_EQ(slowLookupsRunning, 1) << "the fake lookup was not used, so this test proves nothing";
}

TEST_F(SlowResolveTest, DestroyDoesNotWaitForLookup) {
    auto request = HttpRequest::Get(std::string("http://") + kSlowHost + "/", 5.0);
    // The loop below never polls again, so the lookup has to get going from what was done up to
    // here.
    request->Poll();
    const auto start = Clock::now();
    while (slowLookupsRunning == 0 && Since(start) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(slowLookupsRunning, 1);

    const auto before = Clock::now();
    request.reset();
    const double took = Since(before);
    std::printf("destroyed mid-lookup in %.2f ms\n", took * 1000);
    // Joining the resolver thread would take most of the 1.5 s sleep, far above this limit.
    EXPECT_LT(took, 0.5) << "the destructor joined the resolver thread";
}

TEST_F(SlowResolveTest, AbortDoesNotWaitForLookup) {
    auto request = HttpRequest::Get(std::string("http://") + kSlowHost + "/", 5.0);
    request->Poll();
    const auto start = Clock::now();
    while (slowLookupsRunning == 0 && Since(start) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto before = Clock::now();
    request->Abort();
    EXPECT_LT(Since(before), 0.5) << "Abort joined the resolver thread";
    // The error is read straight after Abort, with no Poll in between.
    EXPECT_EQ(request->Error(), "Aborted");
}

}  // namespace
