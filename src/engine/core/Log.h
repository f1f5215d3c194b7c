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

    // Outside text (a server's answer, a stored value) made fit for one log line: control
    // characters, invalid UTF-8 and characters that reorder or break lines become \n, \r, \t,
    // \xNN or \u{NNNN} escapes, a backslash or quote gets one, and the escaped text is cut to
    // `maxBytes` (never inside an escape or a character) with a marker of how much was left out.
    static std::string Escape(std::string_view text, size_t maxBytes = 200);

    // Also append every line to this file (the data folder's log); empty path stops it.
    static void SetFile(const std::filesystem::path& file);
    // Lines below this level are not printed to standard error (they still reach the file and the sink).
    static void SetConsoleLevel(Level level);
    // Tests capture lines through a sink; returns the previous one.
    using Sink = std::function<void(Level, const std::string&)>;
    static Sink SetSink(Sink sink);
};

}  // namespace engine
