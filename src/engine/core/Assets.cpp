/*
 * Turns relative asset names into files by trying a list of root folders in order. The list is
 * built afresh on each lookup from the added roots, the environment, the executable's place and
 * two build-time paths, so a change to the added roots shows at the next call. ReadText goes
 * through Find and inflates gzip data on the way out.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Gzip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& ExtraRoots() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
std::vector<std::filesystem::path> Roots() {
    // Order is priority, since Find takes the first match: added roots hide the environment's
    // folder, which hides the installed and build folders.
    std::vector<std::filesystem::path> r = ExtraRoots();
    if (const char* env = std::getenv("WORDGAME_ASSETS")) r.emplace_back(env);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where /proc can't be read, the two folders relative to the executable are left out and the
    // rest still serve.
    if (!ec) {
        r.push_back(exe.parent_path() / "assets");
        // Installed as a Linux game: PREFIX/bin/wordgame beside PREFIX/share/wordgame.
        r.push_back(exe.parent_path().parent_path() / "share" / "wordgame");
    }
    r.emplace_back(WG_BUILD_ASSETS);
    r.emplace_back(WG_SOURCE_ASSETS);
    return r;
}
}  // namespace

std::vector<std::filesystem::path> Assets::SearchRoots() {
    return Roots();
}

std::optional<std::filesystem::path> Assets::MainRoot() {
    for (const auto& root : Roots()) {
        std::error_code ec;
        // A root counts here by its data folder alone. Find tests each file by itself, so an asset
        // may still come from another root.
        if (std::filesystem::is_directory(root / "data", ec)) return root;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Assets::Find(const std::string& relative) {
    for (const auto& root : Roots()) {
        std::error_code ec;
        auto p = root / relative;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    Log::Warning("Asset not found: " + relative);
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    auto p = Find(relative);
    if (!p) return std::nullopt;
    // Binary mode keeps the bytes as stored, which the gzip check and Inflate depend on.
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        Log::Warning("Asset unreadable: " + p->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    if (!Gzip::Is(bytes)) return bytes;
    // The build ships long lists compressed under their plain names.
    std::string error;
    auto text = Gzip::Inflate(bytes, &error);
    if (!text) Log::Warning("Asset unreadable: " + p->string() + ": " + error);
    return text;
}

void Assets::AddSearchRoot(const std::filesystem::path& root) {
    // Inserting at the front means the root added last is searched first.
    ExtraRoots().insert(ExtraRoots().begin(), root);
}
void Assets::ClearExtraRoots() {
    ExtraRoots().clear();
}

}  // namespace engine
