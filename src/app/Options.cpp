/*
 * Turns the command line into an Options value and holds the help text. Parse goes through the
 * arguments from left to right, and options that take a value consume the argument after them. The
 * first bad argument ends the parse with a message and no Options, so a caller never sees a
 * half-filled one. Checks on form and range are made here, except that the text of --clock is left
 * for App::SetUp to parse.
 */
#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

const char* Options::Usage() {
    return "usage: wordgame [options]\n"
           "  --headless              no window; drive the game with --script\n"
           "  --script FILE|-         run a script (one command a line; '-' reads standard input)\n"
           "  --data-dir DIR          where the preferences and the log live (default: XDG data folder)\n"
           "  --size WxH              window or screenshot size in pixels (default 450x800)\n"
           "  --seed N                seed the random generator\n"
           "  --clock ISO-8601        start the local clock at this moment (it runs on with game time)\n"
           "  --config-url URL        where the economy configuration is fetched from\n"
           "  --ads fill|nofill|error|slow   behaviour of the simulated rewarded-video network\n"
           "  --pref KEY=INT          store an int preference before the game starts (may repeat)\n"
           "  --notch TOP,BOTTOM      simulate a phone's notch and home bar (pixels)\n"
           "  --help, --version\n"
           "script commands: wait SECONDS | frames N | click PATH | type TEXT | key enter|backspace |\n"
           "  clock +90m|+25h|-1d|set ISO | screenshot FILE.png | dump [FILE] | prefs [FILE] |\n"
           "  expect PATH FIELD VALUE | quit\n";
}

// Starts at 1 because argv[0] is the program's name. A repeated option overwrites the earlier
// value, while each --pref adds a pair. Help and version only set flags, so a bad argument after
// them still fails the parse.
std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as it stands, even if it begins with a dash, which is what lets
        // `--script -` through. Moving i keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--clock") {
            if (!value(o.clock)) return std::nullopt;
        } else if (a == "--config-url") {
            if (!value(o.configUrl)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            // Refused here because SetUp silently ignores a mode it cannot parse.
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "error" && o.ads != "slow") {
                error = "--ads must be fill, nofill, error or slow";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // sscanf returns how many numbers it read, so "1080" alone gives 1 and fails. Both
            // sides may be 64 to 8192 inclusive.
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size must be WxH, e.g. 1080x1920";
                return std::nullopt;
            }
        } else if (a == "--pref") {
            if (!value(v)) return std::nullopt;
            const size_t eq = v.find('=');
            char* end = nullptr;
            // Without an '=' nothing is parsed and end stays null, which the test below relies on.
            const long n = eq == std::string::npos ? 0 : std::strtol(v.c_str() + eq + 1, &end, 10);
            // "A=1" passes with end on the terminator. "=1" has no key, "A=" leaves end where the
            // number should start, and "A=1x" leaves it on the x.
            if (eq == std::string::npos || eq == 0 || !end || *end || end == v.c_str() + eq + 1) {
                error = "--pref must be KEY=INTEGER";
                return std::nullopt;
            }
            o.prefs.emplace_back(v.substr(0, eq), static_cast<int>(n));
        } else if (a == "--notch") {
            if (!value(v)) return std::nullopt;
            // "40,20" sets both insets. Zero is allowed and is also the default for each.
            if (std::sscanf(v.c_str(), "%d,%d", &o.notchTop, &o.notchBottom) != 2 || o.notchTop < 0 ||
                o.notchBottom < 0) {
                error = "--notch must be TOP,BOTTOM in pixels";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // The number must reach the end of the text: "12x" stops at the x and is refused.
            if (!end || *end) {
                error = "--seed must be a number";
                return std::nullopt;
            }
            o.seed = s;
        } else {
            // Plain words land here too, as the program takes no positional arguments.
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
