#include "support/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace fuzz {

void Fail(const char* condition, const char* file, int line, const std::string& detail) {
    std::fprintf(stderr, "fuzz: invariant broken at %s:%d: %s\n", file, line, condition);
    if (!detail.empty()) std::fprintf(stderr, "fuzz:   %s\n", detail.c_str());
    std::abort();
}

bool IsValidUtf8(std::string_view s) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto cont = [&](size_t k) { return k < s.size() && (at(k) & 0xC0) == 0x80; };
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = at(i);
        size_t n = 0;
        if (c < 0x80) {
            n = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = cont(i + 1) ? 2 : 0;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (cont(i + 1) && cont(i + 2) && !(c == 0xE0 && at(i + 1) < 0xA0) &&
                !(c == 0xED && at(i + 1) > 0x9F))
                n = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (cont(i + 1) && cont(i + 2) && cont(i + 3) && !(c == 0xF0 && at(i + 1) < 0x90) &&
                !(c == 0xF4 && at(i + 1) > 0x8F))
                n = 4;
        }
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {

// Outside text reaches the log escaped and cut short: one line, valid UTF-8, of a sane length.
constexpr size_t kMaxLogLine = 4096;

void CheckLogLine(engine::Log::Level, const std::string& line) {
    FUZZ_CHECK_SAYS(line.size() <= kMaxLogLine, line.substr(0, 200));
    FUZZ_CHECK_SAYS(IsValidUtf8(line), engine::Log::Escape(line));
    for (const char c : line)
        FUZZ_CHECK_SAYS(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, engine::Log::Escape(line));
}

}  // namespace

}  // namespace fuzz

// Before the first input: the lines go to the check, not to the console (a run writes millions).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Log::SetSink(&fuzz::CheckLogLine);
    return 0;
}
