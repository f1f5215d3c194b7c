// Finds asset files: generated ones (rasterised art, sounds) in the build's asset folder,
// sources in the project's assets/ folder, or a folder beside the program for installs.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Assets {
public:
    // Full path of an asset such as "words/valid.txt"; nullopt (and a warning) when missing.
    static std::optional<std::filesystem::path> Find(const std::string& relative);
    // Whole text of an asset; nullopt (and a warning) when missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& relative);
    // Folders searched first, before the built-in ones (tests point this at fixtures).
    static void AddSearchRoot(const std::filesystem::path& root);
    static void ClearExtraRoots();
};

}  // namespace engine
