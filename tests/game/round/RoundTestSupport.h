// Shared pieces of the round's tests: a fresh world, a real preferences file in a temporary
// folder, word-list fixtures on the asset path and captured log lines.
#pragma once
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace game::testing {

// A folder for one test, deleted with its content at the end. The process id separates test
// programs running at once, and the counter separates folders within one process.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("wg_round_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are used again over time, so a folder left by a run that was cut short is
        // removed first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode writes the bytes as given, with no translation of line ends.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path path;
};

// Collects log lines in place of the current sink and puts that sink back when destroyed. Nested
// captures must therefore end in reverse order, as local variables do.
class LogCapture {
public:
    LogCapture() {
        previous = engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { engine::Log::SetSink(previous); }
    // The installed sink holds this object's address, so a copy could not take its place.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    int Count(engine::Log::Level level) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }
    struct Line {
        engine::Log::Level level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    engine::Log::Sink previous;
};

// A store backed by a real SQLite file; Reopen() reads back only what was saved.
class PrefsFile {
public:
    explicit PrefsFile(const std::filesystem::path& file) : file(file) {
        // The former global store is kept here and handed back by the destructor.
        previous = engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
        engine::Preferences::Global().Open(file);
    }
    ~PrefsFile() {
        // Closed before the swap, while Global() still is this store.
        engine::Preferences::Global().Close();
        engine::Preferences::SetGlobal(std::move(previous));
    }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;
    // Drops unsaved values, as a crash or a relaunch would.
    void Reopen() {
        engine::Preferences::Global().Close();
        engine::Preferences::Global().Open(file);
    }
    engine::Preferences& operator*() const { return engine::Preferences::Global(); }
    engine::Preferences* operator->() const { return &engine::Preferences::Global(); }

private:
    std::filesystem::path file;
    std::unique_ptr<engine::Preferences> previous;
};

// Resets the state that tests share in one process. Call it before building objects: the world is
// emptied first, and the tween manager and event system are installed last, once the old state is
// gone.
inline void FreshWorld() {
    engine::World::Reset();
    engine::Input::Clear();
    engine::TweenManager::Clear();
    engine::Time::Reset();
    engine::TweenManager::Install();
    engine::EventSystem::Install();
}

// Runs n frames of a fixed length, so the steps do not depend on the machine's speed: three
// default frames are 0.05 seconds.
inline void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) engine::World::Step(dt);
}

}  // namespace game::testing
