// Which word of the day a local calendar day has: day 1 is 2027-01-01, and day N's answer is
// entry (N - 1) mod count of one fixed shuffle of the answer list in its file order (the game's
// own generator, a constant seed), so every player, native or in the browser, gets the same word
// and no word comes back before all the others have had their day.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace game {

class DailyWordSchedule {
public:
    static constexpr int FirstYear = 2027;
    static constexpr int FirstMonth = 1;
    static constexpr int FirstDayOfMonth = 1;
    static constexpr int32_t Seed = 1403;

    // The day number of the local date of `local`: 1 on the first day, counted in calendar days
    // (no time zone involved). A date before the first day is day 1 as well: it plays day 1's word.
    static int DayNumber(engine::DateTime local);
    // The local midnight that starts day `day` (day 1 and below: the first day).
    static engine::DateTime StartOfDay(int day);
    // Entry i: the file-order index of the answer on day i + 1.
    static std::vector<int> Permutation(size_t count);
    // Day `day`'s answer from the list in file order; empty for an empty list.
    static std::u16string Answer(int day, const std::vector<std::u16string>& fileOrder);
};

}  // namespace game
