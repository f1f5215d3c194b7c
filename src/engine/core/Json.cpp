/*
 * Wraps the parser's outcome in a ParseResult whose `ok` is set only after the NUL check, the
 * parse and the optional object check have passed.
 */
#include "engine/core/Json.h"

#include <string>

namespace engine {

Json::ParseResult Json::Parse(std::string_view text, bool requireObject) {
    ParseResult r;
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        r.error = "malformed JSON: a NUL byte at offset " + std::to_string(nul);
        return r;
    }
    r.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (r.value.is_discarded()) {
        r.error = "malformed JSON";
        // Leaves an ordinary JSON null instead of the parser's discarded marker.
        r.value = nullptr;
        return r;
    }
    if (requireObject && !r.value.is_object()) {
        r.error = "JSON value is not an object";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace engine
