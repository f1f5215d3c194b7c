// Finds asset files: generated ones (rasterised art, sounds) in the build's asset folder,
// sources in the project's assets/ folder, or, installed, PREFIX/share/wordgame beside PREFIX/bin.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    // Full path of an asset such as "words/valid.txt"; nullopt (and a warning) when missing.
    static std::optional<std::filesystem::path> Find(const std::string& relative);
    // Whole text of an asset, inflated when the file is gzip data; nullopt (and a warning) when
    // missing, unreadable or damaged.
    static std::optional<std::string> ReadText(const std::string& relative);
    // Folders searched first, before the built-in ones (tests point this at fixtures).
    static void AddSearchRoot(const std::filesystem::path& root);
    static void ClearExtraRoots();
    // Every folder searched, first to last.
    static std::vector<std::filesystem::path> SearchRoots();
    // The first folder that holds the game's data: what an install runs from (logged at start).
    static std::optional<std::filesystem::path> MainRoot();
};

}  // namespace engine
