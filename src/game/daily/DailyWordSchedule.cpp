/*
 * Maps local dates to day numbers and day numbers to answers by calculation alone, with no stored
 * state. Answer looks up the day in the order that Permutation rebuilds from the constant seed on
 * each call.
 */
#include "game/daily/DailyWordSchedule.h"

#include <numeric>

#include "game/round/SubtractiveRandom.h"

namespace game {

namespace {

engine::DateTime FirstDay() {
    // The dereference relies on the three constants forming a real date.
    return *engine::DateTime::FromParts(DailyWordSchedule::FirstYear, DailyWordSchedule::FirstMonth,
                                        DailyWordSchedule::FirstDayOfMonth);
}

constexpr int64_t kTicksPerDay = engine::TimeSpan::FromDays(1).ticks;

}  // namespace

int DailyWordSchedule::DayNumber(engine::DateTime local) {
    // Dropping the time first leaves whole days: 3 January 2027 at 23:00 is 2 days on, hence day
    // 3.
    const int64_t days = (local.Date() - FirstDay()).ticks / kTicksPerDay;
    if (days < 0) return 1;
    // A clock set centuries ahead still gives a number, not an overflow.
    return days >= INT32_MAX - 1 ? INT32_MAX - 1 : static_cast<int>(days) + 1;
}

engine::DateTime DailyWordSchedule::StartOfDay(int day) {
    return FirstDay() + engine::TimeSpan{static_cast<int64_t>(day > 1 ? day - 1 : 0) * kTicksPerDay};
}

std::vector<int> DailyWordSchedule::Permutation(size_t count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    SubtractiveRandom rng(Seed);
    rng.Shuffle(order);
    return order;
}

std::u16string DailyWordSchedule::Answer(int day, const std::vector<std::u16string>& fileOrder) {
    if (fileOrder.empty()) return {};
    const std::vector<int> order = Permutation(fileOrder.size());
    // The order wraps round: with 100 answers, day 101 takes entry 0 again, the word of day 1.
    const auto entry = static_cast<size_t>(day > 1 ? day - 1 : 0) % fileOrder.size();
    return fileOrder[static_cast<size_t>(order[entry])];
}

}  // namespace game
