// The local wall clock the game reads for dates. Either the system's, or set to a moment
// from which it runs on with unscaled game time (tests and scripts move it at will).
#pragma once
#include <optional>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    static DateTime UtcNow();
    // Local time minus UTC: the system's unless set.
    static TimeSpan UtcOffset();
    // Fixes the time zone (tests, scripts); nullopt goes back to the system's. UTC stays where it
    // is and the local time moves, as on a device that changes zone.
    static void SetUtcOffset(std::optional<TimeSpan> offset);

    static void Set(DateTime localNow);
    static void Advance(TimeSpan by);
    static void UseSystem();
    static bool IsSet();
};

}  // namespace engine
