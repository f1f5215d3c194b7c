/*
 * Runs the platform layer against real processes, environment variables and SDL, and checks which
 * links may be opened, how they reach the opener program, and what the identity, screen sleep and
 * safe area calls report. The opener tests share a fixture that places a fake program on PATH and
 * reads back what it was given, waiting for child processes before looking at results. The
 * platform layer keeps its settings for the whole process, so several tests put the id, notch or
 * insets back when they finish. Expected warnings are counted through a log capture that is
 * created just before the calls under test.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PixelRect;
using engine::Platform;

namespace {

// Puts a fake xdg-open first on PATH that writes its argument count and then each argument on its
// own line, so a test sees exactly how the link arrived.
class OpenerTest : public ::testing::Test {
protected:
    // The process id and test name keep the folders of test programs running side by side apart.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wg_opener_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        const fs::path script = dir / "bin" / "xdg-open";
        // The script fills a temporary file and then renames it, so the output file appears only
        // once it is complete. The stream is a temporary that closes at the end of this statement,
        // before anything tries to run the script.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$WG_FAKE_OPEN_OUT\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv call below may invalidate the pointer that getenv
        // returned.
        oldPath = path ? path : "";
        // The old PATH stays behind the fake folder because the script itself needs to find mv.
        setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
        setenv("WG_FAKE_OPEN_OUT", Output().c_str(), 1);
    }
    void TearDown() override {
        // Openers still running would write into the folder that is about to be removed.
        WaitForOpeners();
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("WG_FAKE_OPEN_OUT");
        fs::remove_all(dir);
    }
    std::string Output() const { return (dir / "argv.txt").string(); }
    // A bounded wait so a broken opener fails the test instead of hanging it.
    void WaitForOpeners() {
        // At most 1000 rounds of 10 ms, about 10 s. Each call also collects the children that have
        // ended, so the loop stops when none remain.
        for (int i = 0; i < 1000 && Platform::ReapChildren() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string ReadOutput() {
        // The output is complete only after the opener has exited. If it wrote nothing, the result
        // is an empty string.
        WaitForOpeners();
        std::ifstream in(Output());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path dir;
    std::string oldPath;
};

TEST_F(OpenerTest, HostileLinkArrivesAsOneArgumentAndRunsNothing) {
    // A marker file: it can only appear if a shell ran a piece of the link as a command.
    const std::string pwned = (dir / "pwned").string();
    const std::string cases[] = {
        "https://example.com/a b c?q=\"quoted\"&r='single'",
        "https://example.com/$(touch " + pwned + ")",
        "http://example.com/`touch " + pwned + "`;touch " + pwned + " | touch " + pwned + " && x",
        "market://details?id=ir.some.app&referrer=a%20b $HOME *",
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        // Without this, the output of the previous case could be taken for this one's.
        fs::remove(Output());
        ASSERT_TRUE(Platform::OpenUrl(url));
        // The first line is the argument count. Splitting the first link at its spaces would give
        // 3 instead of 1.
        EXPECT_EQ(ReadOutput(), "1\n" + url + "\n");
        EXPECT_FALSE(fs::exists(pwned));
    }
}

TEST_F(OpenerTest, RefusedLinksStartNoOpener) {
    testsupport::LogCapture catcher;
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)"}) {
        EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    }
    // One warning for each refused link.
    EXPECT_EQ(catcher.warnings.size(), 2u);
    // No child to wait for, so the missing output file below cannot just be an opener that is
    // still busy.
    EXPECT_EQ(Platform::ReapChildren(), 0);
    EXPECT_FALSE(fs::exists(Output()));
}

// A store's own scheme passes once the game names it; a scheme with odd characters is refused
// and leaves the list as it was.
TEST(PlatformLinks, AnAddedSchemeIsAllowedAndABadOneIsIgnored) {
    // Checked before the scheme is added, since the list outlives the call and this test does not
    // take the scheme out again.
    EXPECT_FALSE(Platform::IsAllowedUrl("wgstore://details?id=a.b"));
    // Added in mixed case, yet both the lower-case and upper-case links below must match.
    Platform::AllowUrlScheme("WGStore");
    EXPECT_TRUE(Platform::IsAllowedUrl("wgstore://details?id=a.b"));
    EXPECT_TRUE(Platform::IsAllowedUrl("WGSTORE://details?id=a.b"));
    testsupport::LogCapture catcher;
    Platform::AllowUrlScheme("java script");
    Platform::AllowUrlScheme("");
    EXPECT_EQ(catcher.warnings.size(), 2u);
    EXPECT_FALSE(Platform::IsAllowedUrl("java script://x"));
    // Even an allowed scheme needs the two slashes after the colon.
    EXPECT_FALSE(Platform::IsAllowedUrl("wgstore:details"));
}

TEST_F(OpenerTest, MissingOpenerFailsWithWarning) {
    // This folder is never created, so neither the fake opener nor a real one can be found.
    // TearDown restores PATH.
    setenv("PATH", (dir / "empty").string().c_str(), 1);
    testsupport::LogCapture catcher;
    // The failure to start must be known by the time OpenUrl returns, not discovered later in the
    // child.
    EXPECT_FALSE(Platform::OpenUrl("https://example.com"));
    EXPECT_EQ(catcher.warnings.size(), 1u);
    EXPECT_EQ(Platform::ReapChildren(), 0);
}

TEST_F(OpenerTest, FinishedOpenersLeaveNoZombies) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Platform::OpenUrl("https://example.com/" + std::to_string(i)));
    WaitForOpeners();
    EXPECT_EQ(Platform::ReapChildren(), 0);
    // Every child of this process has been collected.
    int status = 0;
    // With WNOHANG, a running child would give 0 and an uncollected one its process id. Only when
    // no child is left does the call give -1 with ECHILD.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(PlatformUrl, OnlyWebAndStoreSchemesAreAllowed) {
    // Besides the scheme, the refused cases cover a missing "//", nothing after it, a leading
    // space, and control characters such as a newline or 0x7f anywhere in the link.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?x=1", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=ir.app", true},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"intent://scan/#Intent;end", false},
        {"https:example.com", false},
        {"https://", false},
        {"", false},
        {"example.com", false},
        {" https://example.com", false},
        {"https://example.com/\nfile:///etc/passwd", false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(Platform::IsAllowedUrl(url), allowed) << url;
}

TEST(PlatformStore, StoreIntentIsAndroidOnly) {
    EXPECT_FALSE(Platform::TryOpenStoreIntent("market://details?id=ir.app", "com.farsitel.bazaar"));
}

TEST(PlatformIdentity, VersionAndApplicationId) {
    EXPECT_EQ(Platform::AppVersion(), WG_APP_VERSION);
    EXPECT_EQ(Platform::ApplicationId(), WG_APP_ID);
    // Replaces the id for the whole process, which is why the last line of the test sets the first
    // one again.
    Platform::SetApplicationId("ir.test.other");
    EXPECT_EQ(Platform::ApplicationId(), "ir.test.other");
    {
        testsupport::LogCapture catcher;
        // An empty id is refused with one warning, and the id set before it stays.
        Platform::SetApplicationId("");
        EXPECT_EQ(catcher.warnings.size(), 1u);
    }
    EXPECT_EQ(Platform::ApplicationId(), "ir.test.other");
    Platform::SetApplicationId(WG_APP_ID);
}

TEST(PlatformScreenSleep, RememberedBeforeVideoAndAppliedWhenItStarts) {
    // The first half needs video to be off, otherwise the choice would be applied at once instead
    // of being remembered.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    Platform::SetScreenSleep(false);
    EXPECT_FALSE(Platform::ScreenSleepAllowed());
    Platform::SetScreenSleep(true);
    EXPECT_TRUE(Platform::ScreenSleepAllowed());

    // The dummy driver needs no display. SDL reads the variable when video starts, so it has to be
    // set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
    // SDL keeps the screen awake by default; the earlier choice must survive video starting.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // The two settings run the same way: forbidding sleep turns SDL's screen saver off.
    Platform::SetScreenSleep(false);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(Platform::ScreenSleepAllowed());
    Platform::SetScreenSleep(true);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(PlatformSafeArea, NotchAndHomeBarShrinkTheSafeArea) {
    struct Case {
        float width, height, top, bottom;
        PixelRect expected;
    };
    // The usable height is the screen height less both bars, for example 2340 - 80 - 40 = 2220. A
    // top bar of 150 on a screen 100 high is cut to 100, which leaves a height of 0.
    const Case cases[] = {
        {1280, 720, 0, 0, {0, 0, 1280, 720}},
        {1080, 2340, 80, 40, {0, 80, 1080, 2220}},
        {1080, 2340, 0, 34, {0, 0, 1080, 2306}},
        {400, 100, 80, 40, {0, 80, 400, 0}},  // bars bigger than the screen: nothing negative
        {400, 100, 150, 10, {0, 100, 400, 0}},
    };
    for (const auto& c : cases) {
        Platform::SetScreenSize(c.width, c.height);
        Platform::SimulateNotch(c.top, c.bottom);
        const PixelRect r = Platform::SafeArea();
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << " notch " << c.top << "/" << c.bottom
                                 << " got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // The full screen area must not shrink with the notch.
        EXPECT_EQ(Platform::ScreenArea(), (PixelRect{0, 0, c.width, c.height}));
    }
    Platform::SimulateNotch(0, 0);
}

TEST(PlatformSafeArea, SystemInsetsAndTheNotchTakeTheLargerOnEachSide) {
    struct Case {
        float notchTop, notchBottom, top, right, bottom, left;
        PixelRect expected;
    };
    // A 1080x2340 portrait phone; a landscape notch shows up on the left or right.
    const Case cases[] = {
        {0, 0, 132, 0, 102, 0, {0, 132, 1080, 2106}},
        {80, 40, 132, 0, 20, 0, {0, 132, 1080, 2168}},  // the simulated home bar is the larger one
        {0, 0, 0, 90, 63, 90, {90, 0, 900, 2277}},
        {0, 0, 0, 700, 0, 700, {700, 0, 0, 2340}},  // sides wider than the screen: nothing negative
    };
    for (const auto& c : cases) {
        Platform::SetScreenSize(1080, 2340);
        Platform::SimulateNotch(c.notchTop, c.notchBottom);
        Platform::SetSystemInsets(c.top, c.right, c.bottom, c.left);
        const PixelRect r = Platform::SafeArea();
        EXPECT_EQ(r, c.expected) << "insets " << c.top << "/" << c.right << "/" << c.bottom << "/" << c.left
                                 << " got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    testsupport::LogCapture catcher;
    // Each value is judged by itself: NaN and -4 count as 0 with a warning each, while the bottom
    // inset of 10 still applies, giving 2330. The right side must not keep the 700 of the last
    // case either, or the width would not be 1080.
    Platform::SetSystemInsets(std::nanf(""), -4, 10, 0);
    EXPECT_EQ(catcher.warnings.size(), 2u);
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 0, 1080, 2330}));
    // Insets and notch are shared by the whole process, so later tests need them back at zero.
    Platform::SetSystemInsets(0, 0, 0, 0);
    Platform::SimulateNotch(0, 0);
}

TEST(PlatformSafeArea, BadNotchValuesAreIgnored) {
    testsupport::LogCapture catcher;
    Platform::SetScreenSize(1080, 1920);
    Platform::SimulateNotch(-50, std::nanf(""));
    EXPECT_EQ(Platform::SafeArea(), (PixelRect{0, 0, 1080, 1920}));
    // Both the negative and the NaN bar are reported, and neither moves the area.
    EXPECT_EQ(catcher.warnings.size(), 2u);
}

}  // namespace
