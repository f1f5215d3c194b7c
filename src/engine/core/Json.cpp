#include "engine/core/Json.h"

namespace engine {

Json::ParseResult Json::Parse(std::string_view text, bool requireObject) {
    ParseResult r;
    r.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (r.value.is_discarded()) {
        r.error = "malformed JSON";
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
