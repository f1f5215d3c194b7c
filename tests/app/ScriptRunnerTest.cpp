/*
 * Runs script lines through the runner against a fake host and checks the error text, the frames
 * stepped and the files written. A line goes in through Execute, which answers with an empty
 * string on success, or a whole script through Run, which gives a status of 0 or 1. The host
 * counts frames over its whole life, so tests that run several cases compare the count before and
 * after. World and clock are shared by the whole process, which is why the fixture resets the
 * world around each test.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace {

// Stands in for the application: it steps the world for real, by the runner's own frame length,
// but merely notes screenshot paths. Its empty answer to a screenshot means success, as with
// Execute.
class CountingHost : public app::ScriptHost {
public:
    void StepFrame() override {
        ++frames;
        engine::World::Step(app::ScriptRunner::FrameSeconds);
    }
    std::string Screenshot(const std::string& path) override {
        shots.push_back(path);
        return "";
    }
    // The doubled braces make a JSON object with one key, scene, which the lines starting with
    // "expect game scene" read.
    nlohmann::json GameState() override { return {{"scene", "none"}}; }
    long frames = 0;
    std::vector<std::string> shots;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    // The host must be declared before the runner, which is built from it: members are created in
    // this order and destroyed in reverse.
    CountingHost host;
    app::ScriptRunner runner{host};
};

TEST_F(ScriptRunnerTest, OutOfRangeNumbersAreRefusedBeforeAnyFrame) {
    // The limits are probed one step outside: 86401 seconds is a day and one second, and 5184001
    // frames is one more than a day at 60 frames a second. Others read well at first and then go
    // wrong, such as 1.5s or 0x10, so a number must be taken whole or not at all.
    const std::vector<std::string> refused = {
        "wait nan",
        "wait inf",
        "wait 1e300",
        "wait -1",
        "wait 86401",
        "wait 0x10",
        "wait 1.5s",
        "wait",
        "frames 4294967296",
        "frames -1",
        "frames 1.5",
        "frames 1e3",
        "frames 5184001",
        "frames nan",
        "frames",
        "clock +1e400d",
        "clock +nand",
        "clock +infd",
        "clock +36501d",
        "clock +0x10m",
        "clock 5m",
        "clock +5y",
        "clock set tomorrow",
        "quit now",
        "key escape",
        "click",
        "screenshot",
        "expect Path",
        "jump 3",
        // Numbers in other spellings.
        "wait NaN",
        "wait INF",
        "wait Infinity",
        "wait +1",
        "wait 1,5",
        "wait \u06f5",  // a Persian digit
        "wait 99999999999999999999999",
        "wait 1e999999999",
        "frames 99999999999999999999",
        "frames +5",
        "frames 0x10",
        "frames 5184000.0",
        "frames \u06f5",
        "clock +1e308s",
        "clock -1e308d",
        "clock +-5m",
        "clock +.m",
        "clock +m",
        "clock -infh",
        "clock +5 m",
        "clock set 2026-02-30T09:00:00",
        "clock set",
    };
    const engine::DateTime before = engine::Clock::Now();
    for (const auto& line : refused) {
        EXPECT_NE(runner.Execute(line), "") << line;
        EXPECT_EQ(host.frames, 0) << line;
        EXPECT_FALSE(runner.QuitRequested()) << line;
    }
    // Leaves room for time passing while the lines run. A line such as "clock 5m", wrongly obeyed,
    // would move the clock 300 seconds and break the limit.
    EXPECT_LT((engine::Clock::Now() - before).ticks, engine::TimeSpan::FromSeconds(60).ticks);
}

TEST_F(ScriptRunnerTest, EveryCommandRunsThroughTheTable) {
    struct Case {
        std::string line;
        long frames;  // frames the line steps
    };
    // Waits turn into frames at 60 a second: 0.5 gives 30 and .25 gives 15. Typing and keys take
    // one frame each, even with nothing to type, while clock, screenshot and expect take none. A
    // comment or an empty line succeeds and does nothing.
    const std::vector<Case> cases = {
        {"wait 0.5", 30},
        {"wait 0", 0},
        {"wait .25", 15},
        {"frames 7", 7},
        {"frames 0", 0},
        {"type  ab", 1},
        {"type", 1},
        {"key enter", 1},
        {"key backspace", 1},
        {"key back", 1},
        {"clock +90m", 0},
        {"clock -1d", 0},
        {"clock set 2026-03-01T09:00:00", 0},
        {"screenshot a.png", 0},
        {"  # a comment", 0},
        {"", 0},
        {"expect game scene none", 0},
    };
    for (const auto& c : cases) {
        const long before = host.frames;
        EXPECT_EQ(runner.Execute(c.line), "") << c.line;
        EXPECT_EQ(host.frames - before, c.frames) << c.line;
    }
    EXPECT_EQ(host.shots, std::vector<std::string>{"a.png"});
    // An expectation that does not hold is reported like any other failed line, through the
    // returned text.
    EXPECT_NE(runner.Execute("expect game scene Main"), "");
    EXPECT_EQ(runner.Execute("click Nowhere"), "no object at Nowhere");

    std::vector<std::string> names;
    for (const auto& c : app::ScriptRunner::Commands()) names.push_back(c.name);
    // Pins the names and their order, so a command added to the table has to be added here too.
    EXPECT_EQ(names, (std::vector<std::string>{"wait", "frames", "click", "type", "key", "clock",
                                               "screenshot", "dump", "prefs", "expect", "quit"}));
}

TEST_F(ScriptRunnerTest, ALineNoCommandTakesIsRefusedAndRunsNothing) {
    // The name must match whole and in its exact case. The string with a null inside is given its
    // length, since a plain literal would end at "wa"; the 8 counts the closing null too. The
    // bytes d9 88 stand in a literal of their own because the a of "ait" would otherwise be read
    // as another hex digit of the escape.
    const std::vector<std::string> refused = {
        "jump",
        "WAIT 1",
        "wait1",
        "Quit",
        "quit now",
        "quit\t#",
        "dumps",
        "\xff\xfe wait 1",
        std::string("wa\0it 1", 8),
        "\xd9\x88"
        "ait 1",
        "\u200fwait 1",  // a right-to-left mark before the name
        "key Enter",
        "key enter now",
        "expect onlypath",
        "click   ",
    };
    for (const auto& line : refused) EXPECT_NE(runner.Execute(line), "") << line;
    EXPECT_EQ(host.frames, 0);
    EXPECT_FALSE(runner.QuitRequested());
    // Reading a line runs nothing, even one that would.
    app::ScriptRunner::Line parsed;
    // The tab in front and the spaces on both sides of the argument are trimmed, so the argument
    // is exactly "9".
    ASSERT_EQ(app::ScriptRunner::Parse("\t frames 9  ", parsed), "");
    ASSERT_NE(parsed.command, nullptr);
    EXPECT_STREQ(parsed.command->name, "frames");
    EXPECT_EQ(parsed.argument, "9");
    EXPECT_EQ(host.frames, 0);
}

TEST_F(ScriptRunnerTest, HugeScriptsRunToTheirEnd) {
    struct Case {
        const char* name;
        std::string script;
        int status;
        long frames;
    };
    std::string manyLines, manyThenBad, longComment = "# " + std::string(1 << 20, 'x') + "\n";
    for (int i = 0; i < 100000; ++i) manyLines += "frames 0\n";
    // The frames 5 after the bad line must not run, so this script ends with status 1 and no frame
    // stepped.
    manyThenBad = manyLines + "wait nan\nframes 5\n";
    const std::vector<Case> cases = {
        {"100k lines", manyLines + "frames 3\n", 0, 3},
        {"a bad line after 100k good ones stops the run", manyThenBad, 1, 0},
        {"a 1 MB comment", longComment + "frames 2\n", 0, 2},
        {"1 MB typed on one line", "type " + std::string(1 << 20, 'a') + "\n", 0, 1},
        {"1 MB of one unknown word", std::string(1 << 20, 'z') + "\n", 1, 0},
        {"no line end at the end", "frames 1\nframes 1", 0, 2},
        {"CR LF line ends", "frames 1\r\nframes 1\r\n", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long before = host.frames;
        std::istringstream in(c.script);
        // Each case gets a new runner, so no state of an earlier run carries over, while the host
        // and its count are shared.
        app::ScriptRunner fresh(host);
        testing::internal::CaptureStderr();
        EXPECT_EQ(fresh.Run(in, "huge"), c.status);
        const std::string said = testing::internal::GetCapturedStderr();
        // A failed line is quoted in full on purpose, but its report stays one failure.
        if (c.status != 0) {
            // Searching backwards from position 0 is a test for the beginning: the report opens
            // with the name given to Run. The message is cut to 200 characters because the quoted
            // line can be a megabyte long.
            EXPECT_EQ(said.rfind("huge:", 0), 0u) << said.substr(0, 200);
        }
        EXPECT_EQ(host.frames - before, c.frames);
    }
}

// File arguments are taken as written (after trimming): spaces, Persian, quotes and `..` name the
// file they spell; a folder or a missing folder is a failed line.
TEST_F(ScriptRunnerTest, FilePathsWithOddCharactersNameTheFileTheySpell) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "script paths";
    // Clears what an earlier run left. The folder sub then serves twice: as a step in a path with
    // .. and as a target that cannot be written because it is a folder.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sub");
    const std::string r = root.string();
    struct Case {
        std::string argument;
        std::string file;  // where it lands; empty: the line fails
    };
    const std::vector<Case> cases = {
        {r + "/with spaces.json", r + "/with spaces.json"},
        {r + "/\u0648\u0636\u0639\u06cc\u062a.json", r + "/\u0648\u0636\u0639\u06cc\u062a.json"},
        {r + "/\"quoted\".json", r + "/\"quoted\".json"},
        {r + "/it's.json", r + "/it's.json"},
        {r + "/sub/../up.json", r + "/up.json"},
        {r + "/trailing.json   ", r + "/trailing.json"},
        {r + "/sub", ""},
        {r + "/no such folder/x.json", ""},
    };
    for (const char* command : {"dump", "prefs"}) {
        for (const auto& c : cases) {
            const std::string line = std::string(command) + " " + c.argument;
            SCOPED_TRACE(line);
            // Both commands write to the same paths, so the file of the previous one is removed
            // first; otherwise it could pass for the new one. In the failing cases the path
            // removed does not exist, which does no harm.
            std::filesystem::remove(c.file.empty() ? root / "none" : std::filesystem::path(c.file));
            const std::string error = runner.Execute(line);
            if (c.file.empty()) {
                EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
                continue;
            }
            EXPECT_EQ(error, "");
            std::ifstream in(c.file);
            std::string first;
            // Enough to tell that JSON was written: the first line must start with an opening
            // brace.
            EXPECT_TRUE(std::getline(in, first) && first.rfind('{', 0) == 0) << c.file;
        }
    }
    ASSERT_EQ(runner.Execute("screenshot " + r + "/a \"b\" \u0648.png  "), "");
    EXPECT_EQ(host.shots.back(), r + "/a \"b\" \u0648.png");
    EXPECT_EQ(host.frames, 0);
}

TEST_F(ScriptRunnerTest, ClockMovesByTheDurationGiven) {
    ASSERT_EQ(runner.Execute("clock set 2026-03-01T09:00:00"), "");
    const engine::DateTime start = engine::Clock::Now();
    // 25 hours goes past a full day, so a duration that wrapped at 24 would show up as one hour.
    ASSERT_EQ(runner.Execute("clock +25h"), "");
    EXPECT_EQ((engine::Clock::Now() - start).ticks, engine::TimeSpan::FromHours(25).ticks);
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunWithStatusZero) {
    // Only the 2 frames before quit are stepped. The second script stops at its bad line after 2
    // more, which makes 4, and needs its own runner since the first has already quit.
    std::istringstream in("frames 2\nquit\nframes 100\n");
    EXPECT_EQ(runner.Run(in, "test"), 0);
    EXPECT_EQ(host.frames, 2);
    std::istringstream bad("frames 2\nwait nan\nframes 100\n");
    app::ScriptRunner second(host);
    EXPECT_EQ(second.Run(bad, "test"), 1);
    EXPECT_EQ(host.frames, 4);
}

}  // namespace
