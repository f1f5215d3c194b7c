#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct ClockState {
    bool set = false;
    DateTime base;
    double baseGameTime = 0;
};
ClockState& C() {
    static ClockState c;
    return c;
}
DateTime FromUnix(int64_t seconds, int64_t subTicks) {
    static const DateTime epoch = *DateTime::FromParts(1970, 1, 1);
    return epoch + TimeSpan{seconds * TimeSpan::TicksPerSecond + subTicks};
}
TimeSpan SystemOffset() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}
}  // namespace

DateTime Clock::Now() {
    auto& c = C();
    if (c.set) return c.base + TimeSpan::FromSeconds(Time::UnscaledTime() - c.baseGameTime);
    return UtcNow() + SystemOffset();
}

DateTime Clock::UtcNow() {
    if (C().set) return Now() - SystemOffset();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return FromUnix(us / 1'000'000, (us % 1'000'000) * 10);
}

TimeSpan Clock::UtcOffset() { return SystemOffset(); }

void Clock::Set(DateTime localNow) {
    auto& c = C();
    c.set = true;
    c.base = localNow;
    c.baseGameTime = Time::UnscaledTime();
}

void Clock::Advance(TimeSpan by) { Set(Now() + by); }

void Clock::UseSystem() { C().set = false; }
bool Clock::IsSet() { return C().set; }

}  // namespace engine
