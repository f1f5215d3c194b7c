#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
struct LogState {
    std::ofstream file;
    Log::Level consoleLevel = Log::Level::Info;
    Log::Sink sink;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Tag(Log::Level l) {
    switch (l) {
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view m) { Write(Level::Info, m); }
void Log::Warning(std::string_view m) { Write(Level::Warning, m); }
void Log::Error(std::string_view m) { Write(Level::Error, m); }

void Log::Write(Level level, std::string_view message) {
    auto& s = State();
    std::string line = std::string(Tag(level)) + ": " + std::string(message);
    if (level >= s.consoleLevel) std::cerr << line << '\n';
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    if (s.sink) s.sink(level, std::string(message));
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    if (s.file.is_open()) s.file.close();
    if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetConsoleLevel(Level level) { State().consoleLevel = level; }

Log::Sink Log::SetSink(Sink sink) {
    auto old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
