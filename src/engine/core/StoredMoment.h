// Moments kept in the preferences store, and the countdowns drawn from them. Two stored forms:
// local date-time text in one fixed form at seconds precision (the same on every device, so a
// change of language never makes a stored moment unreadable), and the packed 64-bit value in
// decimal text, which holds the moment in UTC and so moves with a change of time zone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

class StoredMoment {
public:
    // "2027-01-03T14:05:09"; anything below a second is dropped.
    static std::string ToText(DateTime local);
    // Reads the fixed form above and nothing near it (no zone, no fraction, no spaces around),
    // plus the older month-first culture form "1/3/2027 2:05:09 PM" or "01/03/2027 14:05:09";
    // anything else gives nullopt, for the caller to log.
    static std::optional<DateTime> FromText(std::string_view text);

    // The packed value of a local moment: bit 63 marks a local time, the low 62 bits hold the
    // moment in UTC as 100 ns ticks since 0001-01-01 (a moment just before that wraps, as the
    // format's writers do). `utcOffset` is local minus UTC.
    static int64_t ToBinary(DateTime local, TimeSpan utcOffset);
    static int64_t ToBinary(DateTime local);  // in the clock's time zone
    // Back to local time in the zone given (or the clock's). Values marked UTC or with no mark
    // are read too; a value whose moment lies outside 0001..9999 gives nullopt.
    static std::optional<DateTime> FromBinary(int64_t packed, TimeSpan utcOffset);
    static std::optional<DateTime> FromBinary(int64_t packed);
    // The decimal text of the packed value, with its minus sign, and its strict reading: an
    // optional minus, digits only, within 64 bits.
    static std::string ToBinaryText(DateTime local);
    static std::optional<DateTime> FromBinaryText(std::string_view text);
    static std::optional<DateTime> FromBinaryText(std::string_view text, TimeSpan utcOffset);

    // Time left until the local midnight that ends the day of `now`: in (0, 24 h].
    static TimeSpan UntilNextMidnight(DateTime now);
    // Until the midnight that ends the calendar day of `moment`; more than a day when the clock
    // was moved back past it, zero or less once that midnight has passed.
    static TimeSpan UntilMidnightAfter(DateTime moment, DateTime now);
    // Until `moment` + 24 h, with the same reading when the clock was moved back.
    static TimeSpan UntilDayAfter(DateTime moment, DateTime now);
    // "07:05:09": the span's hours (0..23; whole days are not shown), minutes and seconds
    // components, two digits each; a span of zero or less gives "00:00:00".
    static std::string FormatCountdown(TimeSpan left);
};

}  // namespace engine
