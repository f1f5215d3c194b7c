// The local wall clock the game reads for dates. Either the system's, or set to a moment
// from which it runs on with unscaled game time (tests and scripts move it at will).
#pragma once
#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    static DateTime UtcNow();
    // Local time minus UTC.
    static TimeSpan UtcOffset();

    static void Set(DateTime localNow);
    static void Advance(TimeSpan by);
    static void UseSystem();
    static bool IsSet();
};

}  // namespace engine
