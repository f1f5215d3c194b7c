// The program's command line.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;  // empty: the player's XDG data folder
    int width = 450, height = 800;
    std::optional<unsigned long long> seed;
    std::string clock;  // ISO-8601 local start moment
    std::string configUrl;
    std::string ads = "fill";
    std::string script;  // file, or "-" for standard input
    std::string scene;   // "test": the engine's small test scene instead of the game
    int notchTop = 0, notchBottom = 0;
    // --pref KEY=INT, in order: ints stored before the game starts (tests skip first-run screens).
    std::vector<std::pair<std::string, int>> prefs;

    // Parses argv; on failure returns nullopt and sets `error`.
    static std::optional<Options> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace app
