/*
 * Runs HttpRequest against a server on the loopback address, where Route turns each path into a
 * fixed answer, a redirect, broken bytes or silence. A request is started with Get and then driven
 * by repeated Poll calls, which PollUntilDone spaces like game frames while it times them. The
 * fixture owns the server and collects logged warnings, and its Fetch joins Get and the polling
 * for tests that only care about the result. The tests then compare the request's outcome with
 * what the server recorded, which also shows when nothing should have been sent at all.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/net/LoopbackServer.h"

using engine::HttpRequest;
using test::LoopbackServer;
using Clock = std::chrono::steady_clock;

namespace {

// Taken from the class itself, so the answers at the limit and one byte above it stay on the
// boundary if the limit changes.
constexpr std::size_t kCap = HttpRequest::kMaxBodyBytes;

// Returns the raw bytes to send. An empty optional leaves the client without an answer, which the
// time-out, abort and in-flight tests rely on.
std::optional<std::string> Route(const std::string& path) {
    if (path == "/ok") return LoopbackServer::Answer(200, "hello from loopback");
    if (path == "/created") return LoopbackServer::Answer(201, "made");
    if (path == "/error") return LoopbackServer::Answer(500, "boom");
    if (path == "/missing") return LoopbackServer::Answer(404, "nothing here");
    if (path == "/stall") return std::nullopt;
    if (path == "/to-ok") return LoopbackServer::Redirect("/ok");
    // Aims at a file that exists on Linux and has a recognisable "root:" entry, so a redirect that
    // was followed would show in the body.
    if (path == "/to-file") return LoopbackServer::Redirect("file:///etc/passwd");
    if (path == "/to-ftp") return LoopbackServer::Redirect("ftp://127.0.0.1/ok");
    // Answers whose status line is not HTTP at all or cannot be read.
    if (path == "/garbage") return std::string("garbage that is no status line\r\n\r\nbody");
    // Everything but the version is well formed, so only the status line can be the cause of the
    // failure.
    if (path == "/bad-version") return std::string("HTTP/7.5 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    if (path == "/no-code") return std::string("HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nhi");
    // A readable answer followed by an unreadable one: the status of the redirect must not be left
    // standing as the result.
    if (path == "/to-garbage") return LoopbackServer::Redirect("/garbage");
    if (path == "/binary") return std::string("\x01\x02\xff\xfe\r\n\r\n", 8);
    if (path.rfind("/chain/", 0) == 0) {
        // Skips the 7 characters of "/chain/" and reads the number of redirects still to come.
        // "/chain/2" leads to "/chain/1" and then "/chain/0", which answers 200: two redirects,
        // three requests.
        int left = std::atoi(path.c_str() + 7);
        if (left == 0) return LoopbackServer::Answer(200, "end of chain");
        return LoopbackServer::Redirect("/chain/" + std::to_string(left - 1));
    }
    if (path == "/exact") return LoopbackServer::Answer(200, std::string(kCap, 'y'));
    if (path == "/exact-undeclared") return LoopbackServer::Undeclared(std::string(kCap, 'y'));
    if (path == "/big") return LoopbackServer::Answer(200, std::string(kCap + 1, 'x'));
    if (path == "/big-undeclared") return LoopbackServer::Undeclared(std::string(kCap + 1, 'x'));
    return LoopbackServer::Answer(404, "no route");
}

struct PollRun {
    double seconds = 0;
    // The slowest single Poll in seconds. The total time cannot show whether one call blocked the
    // frame, this can.
    double longestPoll = 0;
};

// Polls like the game does, one call per 16 ms frame, until done or the limit passes.
PollRun PollUntilDone(HttpRequest& request, double limitSeconds = 5.0) {
    // A request that is already done skips the loop and is never polled. When the limit passes,
    // the function returns with the request unfinished, so callers must check IsDone themselves.
    PollRun run;
    const auto start = Clock::now();
    while (!request.IsDone()) {
        const auto before = Clock::now();
        request.Poll();
        // Only the Poll call lies between the two clock readings; the sleep between frames is not
        // counted.
        run.longestPoll =
            std::max(run.longestPoll, std::chrono::duration<double>(Clock::now() - before).count());
        // Leaves before the sleep, so that run.seconds does not include an idle frame after the
        // end.
        if (request.IsDone()) break;
        if (std::chrono::duration<double>(Clock::now() - start).count() > limitSeconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not catch loopback traffic.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        // The sink holds a pointer to this fixture, so it must be taken out again before the
        // fixture is destroyed. SetSink hands back the sink it replaces, which TearDown
        // reinstalls.
        previousSink = engine::Log::SetSink([this](engine::Log::Level level, const std::string& message) {
            if (level == engine::Log::Level::Warning) warnings.push_back(message);
        });
    }
    void TearDown() override { engine::Log::SetSink(std::move(previousSink)); }

    // The timeout goes to the request only; polling still stops after PollUntilDone's default of 5
    // s. A request that is not done by then is reported as a failure but returned all the same,
    // since ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<HttpRequest> Fetch(const std::string& path, double timeout = 5.0) {
        auto request = HttpRequest::Get(server.Url(path), timeout);
        PollUntilDone(*request);
        EXPECT_TRUE(request->IsDone()) << path;
        return request;
    }

    LoopbackServer server{Route};
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

TEST_F(HttpRequestTest, ResolvesNamesOffTheMainThread) {
    // Without an asynchronous resolver libcurl looks names up inside the call that drives the
    // transfer, and a slow lookup would then freeze a frame.
    EXPECT_TRUE(HttpRequest::HasAsyncResolver());
}

TEST_F(HttpRequestTest, SucceedsWithBody) {
    auto request = Fetch("/ok");
    EXPECT_TRUE(request->Success()) << request->Error();
    EXPECT_EQ(request->Body(), "hello from loopback");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/ok"});
}

TEST_F(HttpRequestTest, SendsTheUserAgentOfTheSettings) {
    // The settings are shared by the whole program, so a copy is kept to restore them.
    const engine::EngineSettings before = engine::EngineSettings::Get();
    for (const std::string agent : {"somegame/1.2", ""}) {
        engine::EngineSettings s = before;
        s.userAgent = agent;
        engine::EngineSettings::Set(s);
        EXPECT_TRUE(Fetch("/ok")->Success());
    }
    // Restored before the ASSERT below, which may leave the test early and would otherwise pass
    // the changed agent on to later tests.
    engine::EngineSettings::Set(before);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The leading line break ties the match to the start of a header line.
    EXPECT_NE(requests[0].find("\r\nUser-Agent: somegame/1.2"), std::string::npos) << requests[0];
    EXPECT_EQ(requests[1].find("User-Agent"), std::string::npos) << "an empty name sends no header";
}

TEST_F(HttpRequestTest, SchemeIsCaseInsensitive) {
    // Put together by hand to get the scheme in capitals.
    auto request = HttpRequest::Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/ok", 5.0);
    PollUntilDone(*request);
    EXPECT_TRUE(request->Success()) << request->Error();
}

TEST_F(HttpRequestTest, OnlyTwoHundredsSucceed) {
    struct Case {
        std::string path;
        bool success;
        long status;
        std::string error;
        std::string body;
    };
    // A failing status still keeps its body, so a caller can read what the server said about the
    // error.
    const Case cases[] = {
        {"/created", true, 201, "", "made"},
        {"/error", false, 500, "HTTP 500", "boom"},
        {"/missing", false, 404, "HTTP 404", "nothing here"},
    };
    for (const Case& c : cases) {
        auto request = Fetch(c.path);
        EXPECT_EQ(request->Success(), c.success) << c.path;
        EXPECT_EQ(request->StatusCode(), c.status) << c.path;
        EXPECT_EQ(request->Error(), c.error) << c.path;
        EXPECT_EQ(request->Body(), c.body) << c.path;
    }
}

TEST_F(HttpRequestTest, FollowsRedirectsWithinLimit) {
    struct Case {
        std::string path;
        bool success;
        std::string body;
        std::string errorPart;
    };
    // Three redirects are allowed. "/chain/4" gets answers from 4, 3, 2 and 1, and the redirect in
    // the last of these would be the fourth, so it fails and "/chain/0" is not requested for it.
    const Case cases[] = {
        {"/to-ok", true, "hello from loopback", ""},
        {"/chain/3", true, "end of chain", ""},
        {"/chain/4", false, "", "Too many redirects"},
    };
    for (const Case& c : cases) {
        auto request = Fetch(c.path);
        EXPECT_EQ(request->Success(), c.success) << c.path << ": " << request->Error();
        if (c.success) {
            EXPECT_EQ(request->Body(), c.body) << c.path;
        }
        // An empty errorPart is found in any string, so for the successful cases this check passes
        // by itself.
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos)
            << c.path << ": " << request->Error();
    }
    // The server's list runs on across the cases, so it proves both the order of the hops and that
    // no request followed the refused one.
    EXPECT_EQ(server.Paths(),
              (std::vector<std::string>{"/to-ok", "/ok", "/chain/3", "/chain/2", "/chain/1", "/chain/0",
                                        "/chain/4", "/chain/3", "/chain/2", "/chain/1"}));
}

TEST_F(HttpRequestTest, RefusesRedirectToOtherSchemes) {
    for (const std::string path : {"/to-file", "/to-ftp"}) {
        auto request = Fetch(path);
        EXPECT_FALSE(request->Success()) << path;
        EXPECT_NE(request->Error().find("Refused redirect"), std::string::npos) << request->Error();
        EXPECT_EQ(request->Body().find("root:"), std::string::npos) << "read a local file through a redirect";
    }
}

TEST_F(HttpRequestTest, GarbledStatusLineIsAProtocolError) {
    for (const std::string path : {"/garbage", "/bad-version", "/no-code", "/binary", "/to-garbage"}) {
        auto request = Fetch(path);
        EXPECT_FALSE(request->Success()) << path;
        EXPECT_EQ(request->StatusCode(), 0) << path;
        // Matters for "/to-garbage": the redirect itself was fine, and the error must name the
        // answer that broke.
        EXPECT_EQ(request->Error().find("redirect"), std::string::npos) << path << ": " << request->Error();
        // rfind with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(request->Error().rfind("Bad HTTP answer", 0), 0u) << path << ": " << request->Error();
    }
}

TEST_F(HttpRequestTest, CapsBodyAtOneMebibyte) {
    struct Case {
        std::string path;
        bool success;
    };
    const Case cases[] = {
        {"/exact", true},
        {"/exact-undeclared", true},
        {"/big", false},
        {"/big-undeclared", false},
    };
    for (const Case& c : cases) {
        auto request = Fetch(c.path);
        EXPECT_EQ(request->Success(), c.success) << c.path << ": " << request->Error();
        if (c.success) {
            // Exactly at the limit still succeeds, with no byte lost.
            EXPECT_EQ(request->Body().size(), kCap) << c.path;
        } else {
            EXPECT_NE(request->Error().find("too large"), std::string::npos) << request->Error();
            // A body over the limit is dropped whole; a caller never gets a truncated one.
            EXPECT_TRUE(request->Body().empty()) << c.path;
        }
    }
}

TEST_F(HttpRequestTest, StalledServerTimesOutWithinAFrame) {
    const double timeout = 0.3;
    auto request = HttpRequest::Get(server.Url("/stall"), timeout);
    // The server stays silent, so only the request's own time-out can end this, well before the 5
    // s polling limit.
    PollRun run = PollUntilDone(*request);
    std::printf("stall: done after %.3f s (time-out %.1f s), longest Poll %.2f ms\n", run.seconds, timeout,
                run.longestPoll * 1000);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Success());
    EXPECT_NE(request->Error().find("Timed out"), std::string::npos) << request->Error();
    // Allows 50 ms of slack below the time-out and half a second above it for frame spacing and a
    // busy machine: with 0.3 s, anything from 0.25 up to 0.8 passes.
    EXPECT_GE(run.seconds, timeout - 0.05) << "gave up before the time-out";
    EXPECT_LT(run.seconds, timeout + 0.5);
    // Each Poll has to return at once even though nothing arrives; 50 ms is about three frames.
    EXPECT_LT(run.longestPoll, 0.05) << "Poll waited on the network";
}

TEST_F(HttpRequestTest, RefusesOtherSchemesAtOnce) {
    // The address without a scheme belongs here because libcurl would guess http for it, and the
    // empty string because it has no scheme either.
    const std::string cases[] = {
        "ftp://127.0.0.1/ok",  "file:///etc/passwd", "FILE:///etc/passwd",
        "gopher://127.0.0.1/", "127.0.0.1/ok",       "",
    };
    for (const std::string& url : cases) {
        warnings.clear();
        auto request = HttpRequest::Get(url, 5.0);
        // Checked before any Poll: the refusal happens inside Get.
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_FALSE(request->Success()) << url;
        EXPECT_NE(request->Error().find("only http and https"), std::string::npos)
            << url << ": " << request->Error();
        EXPECT_TRUE(request->Body().empty());
        EXPECT_EQ(warnings.size(), 1u) << url;
        // Polling a finished request must be harmless, since a caller may do it once more before
        // looking at IsDone.
        request->Poll();
        EXPECT_TRUE(request->IsDone());
    }
    // Several of these addresses point at loopback, yet none may have led to a request.
    EXPECT_TRUE(server.Paths().empty());
}

TEST_F(HttpRequestTest, MalformedUrlFailsAtOnce) {
    // Passes the scheme check but names no host, so a different check has to stop it.
    auto request = HttpRequest::Get("http://", 5.0);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Success());
    EXPECT_NE(request->Error().find("Malformed URL"), std::string::npos) << request->Error();
}

// A refused address reaches the log on one line and cut short, whichever check refuses it: a
// newline in it must not write a line of its own.
TEST_F(HttpRequestTest, RefusedUrlsAreLoggedEscaped) {
    // Starts with a line break and text shaped like a log entry. The 600 extra characters push the
    // address past the 500 allowed below, so a message that quoted it in full would fail.
    const std::string forged = "\n2026-03-01 09:00:00 [info] FORGED" + std::string(600, 'x');
    const std::string cases[] = {
        "http://127.0.0.1/ok" + forged,      // libcurl's own parser refuses the control characters
        "http://127.0.0.1:99999/" + forged,  // the same, for the port
        "ftp://127.0.0.1/" + forged,         // the scheme check
        "http://" + forged,                  // the host check
        "fi\nle://" + forged,                // a scheme with a newline of its own
    };
    for (const std::string& url : cases) {
        warnings.clear();
        auto request = HttpRequest::Get(url, 5.0);
        // The cases are refused by different checks, so the request is polled in case one fails
        // only after Get has returned.
        PollUntilDone(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Success()) << url;
        // Without a warning the loop below would run zero times and the case would pass unchecked.
        ASSERT_FALSE(warnings.empty()) << url;
        for (const std::string& w : warnings) {
            EXPECT_EQ(w.find('\n'), std::string::npos) << w;
            // Looks for a backslash followed by the letter n: the line break must be shown in
            // escaped form, not silently removed.
            EXPECT_NE(w.find("\\n"), std::string::npos) << w;
            EXPECT_LT(w.size(), 500u) << w;
        }
    }
    EXPECT_TRUE(server.Paths().empty());
}

TEST_F(HttpRequestTest, InFlightCountsLiveRequestsNotYetDone) {
    // The count is shared by all requests, so it must be back at zero before this test adds its
    // own.
    EXPECT_EQ(HttpRequest::InFlight(), 0);
    auto refused = HttpRequest::Get("ftp://127.0.0.1/", 5.0);
    EXPECT_EQ(HttpRequest::InFlight(), 0) << "a refused request is done at once";
    auto stalled = HttpRequest::Get(server.Url("/stall"), 5.0);
    auto quick = HttpRequest::Get(server.Url("/ok"), 5.0);
    auto brief = HttpRequest::Get(server.Url("/stall"), 0.2);
    // The stalled, the quick and the brief one; the refused request still exists but does not
    // count.
    EXPECT_EQ(HttpRequest::InFlight(), 3);
    PollUntilDone(*quick);
    // Only quick was polled and is done. On loopback that takes far less than the 0.2 s of brief,
    // which therefore still counts next to stalled.
    EXPECT_EQ(HttpRequest::InFlight(), 2);
    // Past its time-out a request no longer holds anyone back, polled or not.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // 300 ms exceed the 0.2 s of brief, which drops out although nobody polled it; stalled has 5 s
    // and remains.
    EXPECT_EQ(HttpRequest::InFlight(), 1);
    stalled->Abort();
    EXPECT_EQ(HttpRequest::InFlight(), 0);
    auto again = HttpRequest::Get(server.Url("/stall"), 5.0);
    EXPECT_EQ(HttpRequest::InFlight(), 1);
    again.reset();
    EXPECT_EQ(HttpRequest::InFlight(), 0) << "a destroyed request is gone from the count";
}

TEST_F(HttpRequestTest, UnknownHostFails) {
    // The top-level name "invalid" is reserved and never resolves, so the test does not depend on
    // a real host being absent.
    auto request = HttpRequest::Get("http://nonexistent.invalid/", 5.0);
    // The limit is twice the request's own 5 s, so a slow resolver ends in the request's error and
    // not in an unfinished request.
    PollRun run = PollUntilDone(*request, 10.0);
    std::printf("unknown host: done after %.3f s, longest Poll %.2f ms\n", run.seconds,
                run.longestPoll * 1000);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Success());
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_NE(request->Error().find("resolve"), std::string::npos) << request->Error();
}

TEST_F(HttpRequestTest, ClosedPortFails) {
    int port;
    {
        // Borrow a free port and close it again so nothing listens there.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so the port stays 0, which asks the system to pick a free one at bind;
        // getsockname then tells which it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The port is stored in network byte order and has to be converted before it goes into the
        // URL as text.
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 5.0);
    PollUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Success());
    // Only asks for some message, as the wording is libcurl's or the system's.
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpRequestTest, SeveralRequestsRunSideBySide) {
    auto stalled = HttpRequest::Get(server.Url("/stall"), 5.0);
    auto quick = HttpRequest::Get(server.Url("/ok"), 5.0);
    auto created = HttpRequest::Get(server.Url("/created"), 5.0);
    const auto start = Clock::now();
    // All three are polled in turn in each frame, so a stalled transfer that blocked or shared its
    // state would hold up the other two. The time check keeps the loop from running forever if one
    // of them never finishes.
    while ((!quick->IsDone() || !created->IsDone()) && Clock::now() - start < std::chrono::seconds(5)) {
        stalled->Poll();
        quick->Poll();
        created->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_TRUE(quick->Success()) << quick->Error();
    EXPECT_EQ(quick->Body(), "hello from loopback");
    EXPECT_TRUE(created->Success()) << created->Error();
    EXPECT_EQ(created->Body(), "made");
    EXPECT_FALSE(stalled->IsDone());

    stalled->Abort();
    EXPECT_TRUE(stalled->IsDone());
    EXPECT_FALSE(stalled->Success());
    EXPECT_EQ(stalled->Error(), "Aborted");
    // Another Poll after Abort must neither revive the request nor replace its error.
    stalled->Poll();
    EXPECT_EQ(stalled->Error(), "Aborted");
}

TEST_F(HttpRequestTest, AbortAfterDoneKeepsResult) {
    auto request = Fetch("/ok");
    // Abort only ends a request that is still running; on a finished one it must not overwrite the
    // success or clear the body.
    request->Abort();
    EXPECT_TRUE(request->Success());
    EXPECT_EQ(request->Body(), "hello from loopback");
}

TEST_F(HttpRequestTest, DestroyedMidTransfer) {
    // One request is destroyed while it waits for an answer, the other while a large body may
    // still be arriving.
    for (const std::string path : {"/stall", "/big-undeclared"}) {
        auto request = HttpRequest::Get(server.Url(path), 5.0);
        // A few polls first, so that the transfer has really begun when the request goes away.
        for (int i = 0; i < 3; ++i) {
            request->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        request.reset();
    }
    // The server still serves after clients vanished on it.
    EXPECT_TRUE(Fetch("/ok")->Success());
}

TEST_F(HttpRequestTest, BadTimeoutFallsBackToDefault) {
    // NaN needs a case of its own: every ordered comparison with it is false, so a test such as
    // "timeout <= 0" would let it through.
    for (double timeout : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        warnings.clear();
        auto request = HttpRequest::Get(server.Url("/ok"), timeout);
        // Counted before the first Poll, so the bad value must be reported by Get, and only once.
        EXPECT_EQ(warnings.size(), 1u) << timeout;
        PollUntilDone(*request);
        EXPECT_TRUE(request->Success()) << timeout << ": " << request->Error();
    }
}

}  // namespace
