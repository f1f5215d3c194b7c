/*
 * Builds command lines, runs them through the options parser and checks what comes back. Each test
 * calls one helper that puts a program name in front, as main receives it, and returns the parsed
 * options together with the error text. A refusal shows as empty options plus an error naming the
 * culprit; the accepted values are read back one by one, several of them at the very edge of their
 * type.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    std::optional<app::Options> options;
    std::string error;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "wordgame");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change or grow after this
    // loop. No null pointer closes argv, so the count passed along is the parser's one sign of the
    // end.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.options = app::Options::Parse(static_cast<int>(argv.size()), argv.data(), p.error);
    return p;
}

// A command line without the program name, and a piece of text its error must contain.
struct Refused {
    std::vector<std::string> args;
    std::string errorHolds;
};

TEST(Options, EveryBadValueIsRefusedWithItsOptionNamed) {
    const std::string folder = ::testing::TempDir();
    // Several numbers sit just past a limit or would pass if they wrapped: 18446744073709551616 is
    // 2 to the 64th, 4294967396 is 2 to the 32nd plus 100 and would become a valid width of 100,
    // and 2147483648 is one more than an int holds. The notch 400,400 adds up to the whole height
    // of 800.
    std::vector<Refused> cases = {
        {{"--scene", "nosuch"}, "--scene"},
        {{"--scene", ""}, "--scene"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", " 7"}, "--seed"},
        {{"--seed", "7junk"}, "--seed"},
        {{"--size", "100x100junk"}, "--size"},
        {{"--size", "100x"}, "--size"},
        {{"--size", "x100"}, "--size"},
        {{"--size", "63x100"}, "--size"},
        {{"--size", "100x8193"}, "--size"},
        {{"--size", "-100x100"}, "--size"},
        {{"--size", "4294967396x100"}, "--size"},
        {{"--notch", "1,2junk"}, "--notch"},
        {{"--notch", "-1,2"}, "--notch"},
        {{"--notch", "1"}, "--notch"},
        {{"--notch", "400,400", "--size", "450x800"}, "--notch"},
        {{"--pref", "KEY=4294967296"}, "--pref"},
        {{"--pref", "KEY=2147483648"}, "--pref"},
        {{"--pref", "KEY=-2147483649"}, "--pref"},
        {{"--pref", "KEY="}, "--pref"},
        {{"--pref", "=5"}, "--pref"},
        {{"--pref", "KEY"}, "--pref"},
        {{"--pref", "KEY=1.5"}, "--pref"},
        {{"--clock", "yesterday"}, "--clock"},
        {{"--clock", "2026-13-01T09:00:00"}, "--clock"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--script", folder}, "folder"},
        {{"--script", folder + "/no-such-script"}, "cannot be read"},
        {{"--script", ""}, "--script"},
        {{"--headless"}, "--headless needs --script"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--size"}, "--size needs a value"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--size", "0x0"}, "--size"},
        {{"--size", "1080X1920"}, "--size"},
        {{"--size", " 1080x1920"}, "--size"},
        {{"--size", "1080x1920x3"}, "--size"},
        {{"--size", "\u06f1\u06f0\u06f8\u06f0x1920"}, "--size"},  // Persian digits
        {{"--seed", "+5"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--notch", "8192,8192", "--size", "8192x8192"}, "--notch"},
        {{"--notch", "1,,2"}, "--notch"},
        {{"--pref", "KEY=--5"}, "--pref"},
        {{"--pref", "KEY=+5"}, "--pref"},
        {{"--pref", "KEY=5 "}, "--pref"},
        {{"--pref", "KEY=nan"}, "--pref"},
        {{"--clock", "2026-02-30T09:00:00"}, "--clock"},
        {{"--clock", ""}, "--clock"},
        {{"--clock", "2026-03-01T09:00:00junk"}, "--clock"},
        {{"--ads", ""}, "--ads"},
        {{"--ads", "FILL"}, "--ads"},
        {{"--scene", "TEST"}, "--scene"},
        {{"--headless=1"}, "unknown option --headless=1"},
        {{"-x"}, "unknown option -x"},
        {{"play"}, "unknown option play"},
        {{"--help", "extra"}, "unknown option extra"},
        {{"--script", folder + "/no such \u0648 'quoted' \"script\""}, "cannot be read"},
    };
    // Each option that takes a value, given none.
    for (const char* option : {"--data-dir", "--script", "--size", "--seed", "--clock", "--config-url",
                               "--ads", "--pref", "--notch", "--scene"})
        cases.push_back({{option}, std::string(option) + " needs a value"});
    for (const auto& c : cases) {
        Parsed p = Parse(c.args);
        std::string line;
        // Quotes make an empty argument or a stray space visible in the failure message.
        for (auto& a : c.args) line += "'" + a + "' ";
        EXPECT_FALSE(p.options) << line;
        EXPECT_NE(p.error.find(c.errorHolds), std::string::npos) << line << "gave: " << p.error;
    }
}

TEST(Options, GoodValuesAreTakenWhole) {
    const std::string script = ::testing::TempDir() + "/options_test.script";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // parser, which refuses an unreadable one, looks for it.
    std::ofstream(script) << "quit\n";
    Parsed p = Parse({"--headless", "--script", script, "--size", "1080x1920", "--seed",
                      "18446744073709551615", "--notch", "80,40", "--pref", "A=-2147483648", "--pref",
                      "B=2147483647", "--scene", "test", "--clock", "2026-03-01T09:00:00", "--ads", "slow"});
    ASSERT_TRUE(p.options) << p.error;
    const app::Options& o = *p.options;
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.notchTop, 80);
    EXPECT_EQ(o.notchBottom, 40);
    ASSERT_EQ(o.prefs.size(), 2u);
    // Written as a subtraction because 2147483648 does not fit an int: its negation would have a
    // wider type, and make_pair would then build a different pair type.
    EXPECT_EQ(o.prefs[0], std::make_pair(std::string("A"), -2147483647 - 1));
    EXPECT_EQ(o.prefs[1], std::make_pair(std::string("B"), 2147483647));
    EXPECT_EQ(o.scene, "test");

    // A lone dash meets the need of --headless for a script although no such file is written here,
    // and seed 0 counts as a value given.
    EXPECT_TRUE(Parse({"--headless", "--script", "-"}).options);
    EXPECT_TRUE(Parse({"--seed", "0"}).options);
    // --help and --version answer whatever else is missing.
    EXPECT_TRUE(Parse({"--headless", "--help"}).options);
}

}  // namespace
