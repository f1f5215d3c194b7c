// Information, warning and error lines, in English, to standard error and a log file.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Also append every line to this file (the data folder's log); empty path stops it.
    static void SetFile(const std::filesystem::path& file);
    // Lines below this level are not printed to standard error (they still reach the file and the sink).
    static void SetConsoleLevel(Level level);
    // Tests capture lines through a sink; returns the previous one.
    using Sink = std::function<void(Level, const std::string&)>;
    static Sink SetSink(Sink sink);
};

}  // namespace engine
