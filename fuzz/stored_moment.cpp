// Stored moments (engine::StoredMoment): the date-time text and the packed value in decimal text.
// What reads is a real date in 0001..9999, writes back in the fixed form and reads back the same;
// the packed form round-trips in any zone.
#include <string>

#include "engine/core/StoredMoment.h"
#include "support/FuzzCheck.h"

namespace {

// Zones the game meets: UTC, Tehran, and the far ends of the offsets in use.
const engine::TimeSpan kOffsets[] = {engine::TimeSpan{0}, engine::TimeSpan::FromMinutes(210),
                                     engine::TimeSpan::FromHours(14), engine::TimeSpan::FromHours(-12)};

constexpr int64_t kLastTick = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

void CheckMoment(engine::DateTime t, const std::string& from) {
    FUZZ_CHECK_SAYS(t.Ticks() >= 0 && t.Ticks() <= kLastTick, from);
    for (const engine::TimeSpan offset : kOffsets) {
        const auto back = engine::StoredMoment::FromBinary(engine::StoredMoment::ToBinary(t, offset), offset);
        FUZZ_CHECK_SAYS(back && *back == t, from);
        const std::string text = std::to_string(engine::StoredMoment::ToBinary(t, offset));
        const auto fromText = engine::StoredMoment::FromBinaryText(text, offset);
        FUZZ_CHECK_SAYS(fromText && *fromText == t, from + " -> " + text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string input(fuzz::Text(data, size));

    if (const auto t = engine::StoredMoment::FromText(input)) {
        CheckMoment(*t, input);
        // Seconds precision: the fixed form written reads back to the very moment.
        const std::string written = engine::StoredMoment::ToText(*t);
        FUZZ_CHECK_SAYS(written.size() == 19, written);
        const auto back = engine::StoredMoment::FromText(written);
        FUZZ_CHECK_SAYS(back && *back == *t, input + " -> " + written);
        FUZZ_CHECK(t->Ticks() % engine::TimeSpan::TicksPerSecond == 0);
    }

    for (const engine::TimeSpan offset : kOffsets) {
        const auto t = engine::StoredMoment::FromBinaryText(input, offset);
        if (!t) continue;
        CheckMoment(*t, input);
        // Strict digits: what reads is an optional minus and at most 19 digits, nothing else.
        const bool negative = input[0] == '-';
        FUZZ_CHECK(input.size() - negative >= 1 && input.size() - negative <= 19);
        FUZZ_CHECK(input.find_first_not_of("0123456789", negative ? 1 : 0) == std::string::npos);
    }
    return 0;
}
