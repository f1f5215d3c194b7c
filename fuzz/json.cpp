// The JSON reader every stored and served record goes through (engine::Json): Parse never
// throws, says why it refused, gives back exactly the document it was given, and the typed
// readers hand out only values of their type and range.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Json.h"
#include "support/FuzzCheck.h"

namespace {

void CheckReaders(const nlohmann::json& v, int depth) {
    int i = 0;
    if (engine::Json::Read(v, i)) {
        FUZZ_CHECK(v.is_number_integer());
        FUZZ_CHECK(v.is_number_unsigned() ? v.get<uint64_t>() == static_cast<uint64_t>(i)
                                          : v.get<int64_t>() == i);
    }
    int64_t wide = 0;
    const bool integer = v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX);
    FUZZ_CHECK(engine::Json::Read(v, wide) == integer);
    double d = 0;
    if (engine::Json::Read(v, d)) FUZZ_CHECK(v.is_number() && std::isfinite(d));
    float f = 0;
    if (engine::Json::Read(v, f)) FUZZ_CHECK(v.is_number() && std::isfinite(f));
    bool b = false;
    FUZZ_CHECK(engine::Json::Read(v, b) == v.is_boolean());
    std::string s;
    FUZZ_CHECK(engine::Json::Read(v, s) == v.is_string());
    std::vector<int> list{7};
    if (engine::Json::Read(v, list))
        FUZZ_CHECK(v.is_array() && list.size() == v.size());
    else
        FUZZ_CHECK(list == std::vector<int>{7});  // a refused read leaves the target alone
    std::array<int, 5> five{1, 2, 3, 4, 5};
    if (!engine::Json::Read(v, five)) FUZZ_CHECK((five == std::array<int, 5>{1, 2, 3, 4, 5}));

    if (depth > 64) return;  // the readers above are not recursive; deep values add nothing
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            int got = 0;
            FUZZ_CHECK(engine::Json::Get(v, it.key(), got) == engine::Json::Read(it.value(), got));
            CheckReaders(it.value(), depth + 1);
        }
    } else if (v.is_array()) {
        for (const auto& e : v) CheckReaders(e, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto any = engine::Json::Parse(text, false);
    const auto object = engine::Json::Parse(text, true);
    for (const auto* r : {&any, &object}) FUZZ_CHECK(r->ok == r->error.empty());
    if (text.find('\0') != std::string_view::npos) FUZZ_CHECK(!any.ok);
    if (object.ok) FUZZ_CHECK(any.ok && object.value.is_object() && object.value == any.value);
    if (any.ok && any.value.is_object()) FUZZ_CHECK(object.ok);
    if (!any.ok) {
        FUZZ_CHECK(!object.ok);
        return 0;
    }
    // What was read writes back as text that reads as the same document.
    const std::string written = any.value.dump();
    const auto again = engine::Json::Parse(written, false);
    FUZZ_CHECK_SAYS(again.ok && again.value == any.value, written.substr(0, 200));
    CheckReaders(any.value, 0);
    return 0;
}
