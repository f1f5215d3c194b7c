/*
 * Turns argv into an Options value, or into an error message and no value. Parse walks the
 * arguments once, left to right; two lambdas inside it fetch an option's value and report a
 * failure, and the number helpers accept only text that is a number from end to end. Checks that
 * involve the finished set of options run after the loop, so the order on the command line does
 * not matter to them. An option given twice keeps its last value, except --pref, which collects
 * them.
 */
#include "app/Options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/DateTime.h"

namespace app {
namespace {

// Digits only, all of them: strtoull alone would take "-1" (wrapped), " 7", "" and "7junk".
std::optional<unsigned long long> Unsigned(std::string_view text) {
    // 2^64-1 has 20 digits, so longer text is refused even when the extra digits are leading
    // zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const std::string s(text);
    // strtoull sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would refuse a good number. Twenty nines pass the length test and are caught here.
    errno = 0;
    const unsigned long long n = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return n;
}

// Takes off one leading minus and leaves the rest to Unsigned, so "-", "+5" and "--5" are refused.
// The result is narrowed to int, so low and high must themselves lie within int.
std::optional<int> IntIn(std::string_view text, long long low, long long high) {
    bool negative = !text.empty() && text[0] == '-';
    auto n = Unsigned(negative ? text.substr(1) : text);
    // Above LLONG_MAX the casts below would no longer keep the value; up to it, negating is free
    // of overflow too.
    if (!n || *n > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    const long long v = negative ? -static_cast<long long>(*n) : static_cast<long long>(*n);
    if (v < low || v > high) return std::nullopt;
    return static_cast<int>(v);
}

// "AxB" with the separator given, each part an int in [low, high].
bool Pair(std::string_view text, char separator, long long low, long long high, int& a, int& b) {
    // Splits at the first separator: "450x800x2" leaves "800x2" as the second part, which IntIn
    // refuses.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    auto first = IntIn(text.substr(0, at), low, high), second = IntIn(text.substr(at + 1), low, high);
    // Both parts are checked before either is stored, so a failure leaves a and b as they were.
    if (!first || !second) return false;
    a = *first;
    b = *second;
    return true;
}

// A script must be something that can be read line by line: a folder opens as a stream that
// yields nothing, which would run no command and pass.
std::string ScriptProblem(const std::string& path) {
    if (path == "-") return {};
    std::error_code ec;
    // With an error code the test does not throw: a path that does not exist gives false and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) return "--script " + path + " is a folder, not a script";
    std::ifstream in(path);
    if (!in) return "--script " + path + " cannot be read";
    return {};
}

}  // namespace

// The command list at the end repeats the table in ScriptRunner::Commands() by hand, so a command
// added there needs adding here.
const char* Options::Usage() {
    return "usage: wordgame [options]\n"
           "  --headless              no window; drive the game with --script\n"
           "  --script FILE|-         run a script (one command a line; '-' reads standard input)\n"
           "  --data-dir DIR          where the preferences and the log live (default: XDG data folder)\n"
           "  --size WxH              window or screenshot size in pixels, 64 to 8192 (default 450x800)\n"
           "  --seed N                seed the random generator (0 to 2^64-1)\n"
           "  --clock ISO-8601        start the local clock at this moment (it runs on with game time)\n"
           "  --config-url URL        where the economy configuration is fetched from\n"
           "  --ads fill|nofill|error|slow   behaviour of the simulated rewarded-video network\n"
           "  --pref KEY=INT          store an int preference before the game starts (may repeat)\n"
           "  --notch TOP,BOTTOM      simulate a phone's notch and home bar (pixels)\n"
           "  --scene test            the engine's test scene instead of the game\n"
           "  --help, --version\n"
           "script commands: wait SECONDS | frames N | click PATH | type TEXT | key enter|backspace|back |\n"
           "  clock +90m|+25h|-1d|set ISO | screenshot FILE.png | dump [FILE] | prefs [FILE] |\n"
           "  expect PATH FIELD VALUE | quit\n";
}

std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    // Every value is checked here, before the program touches the store, the log or the screen.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like, and moves i past it so the loop does not
        // read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Returns nullopt so that "return fail(...)" sets the error and leaves Parse in one
        // statement.
        auto fail = [&](std::string message) {
            error = std::move(message);
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // The loop goes on after --help and --version, so a bad option further along is still
            // an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
            if (o.script.empty()) return fail("--script needs a file, or '-' for standard input");
        } else if (a == "--clock") {
            if (!value(o.clock)) return std::nullopt;
            // Parsed only as a check; the text itself is what Options keeps.
            if (!engine::DateTime::ParseIso(o.clock))
                return fail("--clock needs an ISO-8601 date-time such as 2026-03-01T09:30:00");
        } else if (a == "--config-url") {
            if (!value(o.configUrl)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene != "test") return fail("--scene must be test (the game is the default)");
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "error" && o.ads != "slow")
                return fail("--ads must be fill, nofill, error or slow");
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!Pair(v, 'x', 64, 8192, o.width, o.height))
                return fail("--size must be WxH, each 64 to 8192, e.g. 1080x1920");
        } else if (a == "--pref") {
            if (!value(v)) return std::nullopt;
            // The first '=' ends the key: "A=-5" stores -5 under A, while "A=B=3" is refused
            // because "B=3" is no integer.
            const size_t eq = v.find('=');
            std::optional<int> n;
            if (eq != std::string::npos) n = IntIn(std::string_view(v).substr(eq + 1), INT_MIN, INT_MAX);
            if (eq == std::string::npos || eq == 0 || !n)
                return fail("--pref must be KEY=INTEGER, the integer within 32 bits");
            o.prefs.emplace_back(v.substr(0, eq), *n);
        } else if (a == "--notch") {
            if (!value(v)) return std::nullopt;
            if (!Pair(v, ',', 0, 8192, o.notchTop, o.notchBottom))
                return fail("--notch must be TOP,BOTTOM in pixels, e.g. 80,40");
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Not IntIn, because a seed may use all 64 bits.
            o.seed = Unsigned(v);
            if (!o.seed) return fail("--seed must be a whole number from 0 to 18446744073709551615");
        } else {
            return fail("unknown option " + std::string(a));
        }
    }
    // Asking for help or the version must work without a script, so the checks below are skipped.
    if (o.help || o.version) return o;
    // Each part is at most 8192, so the sum cannot overflow. With the default height of 800,
    // 400,400 is refused and 400,399 leaves one row.
    if (o.notchTop + o.notchBottom >= o.height) {
        error = "--notch leaves no room: TOP + BOTTOM must be less than the height";
        return std::nullopt;
    }
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE (or '-' for standard input)";
        return std::nullopt;
    }
    if (!o.script.empty()) {
        // An empty text means no problem. The script is checked with or without --headless.
        error = ScriptProblem(o.script);
        if (!error.empty()) return std::nullopt;
    }
    return o;
}

}  // namespace app
