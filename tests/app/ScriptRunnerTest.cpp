#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace {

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
    nlohmann::json GameState() override { return {{"scene", "none"}}; }
    long frames = 0;
    std::vector<std::string> shots;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    CountingHost host;
    app::ScriptRunner runner{host};
};

TEST_F(ScriptRunnerTest, OutOfRangeNumbersAreRefusedBeforeAnyFrame) {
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
    };
    const engine::DateTime before = engine::Clock::Now();
    for (const auto& line : refused) {
        EXPECT_NE(runner.Execute(line), "") << line;
        EXPECT_EQ(host.frames, 0) << line;
        EXPECT_FALSE(runner.QuitRequested()) << line;
    }
    EXPECT_LT((engine::Clock::Now() - before).ticks, engine::TimeSpan::FromSeconds(60).ticks);
}

TEST_F(ScriptRunnerTest, EveryCommandRunsThroughTheTable) {
    struct Case {
        std::string line;
        long frames;  // frames the line steps
    };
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
    EXPECT_NE(runner.Execute("expect game scene Main"), "");
    EXPECT_EQ(runner.Execute("click Nowhere"), "no object at Nowhere");

    std::vector<std::string> names;
    for (const auto& c : app::ScriptRunner::Commands()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"wait", "frames", "click", "type", "key", "clock",
                                               "screenshot", "dump", "prefs", "expect", "quit"}));
}

TEST_F(ScriptRunnerTest, ClockMovesByTheDurationGiven) {
    ASSERT_EQ(runner.Execute("clock set 2026-03-01T09:00:00"), "");
    const engine::DateTime start = engine::Clock::Now();
    ASSERT_EQ(runner.Execute("clock +25h"), "");
    EXPECT_EQ((engine::Clock::Now() - start).ticks, engine::TimeSpan::FromHours(25).ticks);
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunWithStatusZero) {
    std::istringstream in("frames 2\nquit\nframes 100\n");
    EXPECT_EQ(runner.Run(in, "test"), 0);
    EXPECT_EQ(host.frames, 2);
    std::istringstream bad("frames 2\nwait nan\nframes 100\n");
    app::ScriptRunner second(host);
    EXPECT_EQ(second.Run(bad, "test"), 1);
    EXPECT_EQ(host.frames, 4);
}

}  // namespace
