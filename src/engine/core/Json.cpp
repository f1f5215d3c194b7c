/*
 * Turns text into a JSON value and reports failure in the result instead of throwing. Scans for
 * NUL bytes and nesting depth reject text before the library parses it.
 */
#include "engine/core/Json.h"

#include <string>

namespace engine {

namespace {

// True when arrays and objects nest deeper than `limit` anywhere in the text (strings skipped).
bool NestsDeeperThan(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string, so brackets after it
            // stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 257th bracket open at once ends the scan.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above depth 0, as a stray closer would wrap the unsigned count.
            --depth;
        }
    }
    return false;
}

}  // namespace

Json::ParseResult Json::Parse(std::string_view text, bool requireObject) {
    ParseResult r;
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        r.error = "malformed JSON: a NUL byte at offset " + std::to_string(nul);
        return r;
    }
    if (NestsDeeperThan(text, kMaxDepth)) {
        r.error = "malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return r;
    }
    r.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (r.value.is_discarded()) {
        r.error = "malformed JSON";
        r.value = nullptr;
        return r;
    }
    // On this failure the parsed value stays in the result although ok is false.
    if (requireObject && !r.value.is_object()) {
        r.error = "JSON value is not an object";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace engine
