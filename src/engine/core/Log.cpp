/*
 * Turns each message into a tagged line for standard error and an optional file, and hands the
 * message to an optional sink, all three settings living in one shared state. Only the console is
 * filtered by level. Write does not call Escape, so outside text has to be escaped before it is
 * logged.
 */
#include "engine/core/Log.h"

#include <cstdint>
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
// Built on first use, so logging also works while other files' static objects are being
// constructed.
LogState& State() {
    static LogState s;
    return s;
}
const char* Tag(Log::Level l) {
    switch (l) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}
// Length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when malformed.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range, narrower after some leads
    // 0xC0 and 0xC1 are left out because they could only start overlong forms; 0x80 to 0xBF are
    // continuation bytes and cannot lead.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Must precede the loop, which reads n bytes without another bounds check.
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char c = byte(i + k);
        if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
        cp = (cp << 6) | (c & 0x3F);
    }
    return n;
}
// C1 controls, line and paragraph separators, and the bidirectional embeddings, overrides and
// isolates, which would break the line or reorder what a reader of the log sees.
bool Unsafe(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}
}  // namespace

std::string Log::Escape(std::string_view text, size_t maxBytes) {
    std::string out;
    char buf[16];
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        std::string_view piece;
        size_t used = 1;
        if (b >= 0x80) {
            uint32_t cp = 0;
            used = DecodeUtf8(text, i, cp);
            if (used == 0) {
                // Only the bad byte is escaped and decoding resumes at the next one, so E2 41
                // becomes \xE2 followed by A.
                used = 1;
                std::snprintf(buf, sizeof buf, "\\x%02X", b);
                piece = buf;
            } else if (Unsafe(cp)) {
                std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
                piece = buf;
            } else {
                piece = text.substr(i, used);
            }
        } else if (b == '\n') {
            piece = "\\n";
        } else if (b == '\r') {
            piece = "\\r";
        } else if (b == '\t') {
            piece = "\\t";
        } else if (b == '\\') {
            piece = "\\\\";
        } else if (b == '"') {
            piece = "\\\"";
        } else if (b < 0x20 || b == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            piece = buf;
        } else {
            piece = text.substr(i, 1);
        }
        // The whole piece is measured before it is added, so it is never split. The marker comes
        // on top of `maxBytes` and counts input bytes: "abcdefgh" with a limit of 5 gives
        // abcde...[+3 bytes].
        if (out.size() + piece.size() > maxBytes) {
            out += "...[+" + std::to_string(text.size() - i) + " bytes]";
            break;
        }
        out += piece;
        i += used;
    }
    return out;
}

void Log::Info(std::string_view m) {
    Write(Level::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(Level::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(Level::Error, m);
}

void Log::Write(Level level, std::string_view message) {
    auto& s = State();
    std::string line = std::string(Tag(level)) + ": " + std::string(message);
    if (level >= s.consoleLevel) std::cerr << line << '\n';
    // Flushed line by line, so that earlier lines are already handed over if the program then
    // crashes.
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    // The sink gets the message without its tag, as the level is passed separately.
    if (s.sink) s.sink(level, std::string(message));
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    // Opening a stream that is already open fails, so the old file is closed first. If the new one
    // cannot be opened, Write skips the file.
    if (s.file.is_open()) s.file.close();
    if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetConsoleLevel(Level level) {
    State().consoleLevel = level;
}

// Returning the old sink lets a caller put it back afterwards.
Log::Sink Log::SetSink(Sink sink) {
    auto old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
