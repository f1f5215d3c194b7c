// The word of the day's statistics ("DAILY_WORD_STATS", DailyWordStats): a text that reads holds
// counts that are not negative; made to agree, they agree (at most as many wins as days played, a
// chart within the wins, streaks within the wins, the best at least the current, the last day
// played at least the last won) and agreeing again changes nothing; the record writes back as
// text that reads back the same, with nothing to repair; a refused text leaves the record as it
// was; and a day recorded on top never lowers a count nor breaks their agreement.
#include "engine/core/Json.h"
#include "game/daily/DailyWordStats.h"
#include "support/FuzzCheck.h"

#include <cstdint>

namespace {

game::DailyWordStats Sentinel() {
    game::DailyWordStats s;
    s.played = 5;
    s.won = 3;
    s.lastPlayed = 12;
    s.distribution = {1, 0, 2, 0, 0, 0};
    return s;
}

void Agrees(const game::DailyWordStats& s, const std::string& text) {
    int64_t inChart = 0;
    for (const int n : s.distribution) {
        FUZZ_CHECK_SAYS(n >= 0, text);
        inChart += n;
    }
    FUZZ_CHECK_SAYS(s.played >= s.won && s.won >= 0, text);
    FUZZ_CHECK_SAYS(inChart <= s.won || s.won == INT32_MAX, text);
    FUZZ_CHECK_SAYS(s.currentStreak >= 0 && s.bestStreak >= s.currentStreak && s.won >= s.bestStreak, text);
    FUZZ_CHECK_SAYS(s.lastWon >= 0 && s.lastPlayed >= s.lastWon, text);
    const int percent = s.WinPercent();
    FUZZ_CHECK_SAYS(percent >= 0 && percent <= 100, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto parsed = engine::Json::Parse(fuzz::Text(data, size), false);
    game::DailyWordStats s = Sentinel();
    bool repaired = false;
    if (!game::DailyWordStats::FromJson(parsed.value, s, repaired)) {
        FUZZ_CHECK(s.ToText() == Sentinel().ToText());
        return 0;
    }
    FUZZ_CHECK(parsed.value.is_object());
    const int counts[] = {s.played, s.won, s.currentStreak, s.bestStreak, s.lastPlayed, s.lastWon};
    for (const int n : counts) FUZZ_CHECK(n >= 0);

    s.MakeConsistent();
    const std::string written = s.ToText();
    Agrees(s, written);
    FUZZ_CHECK_SAYS(!s.MakeConsistent(), written);

    const auto again = engine::Json::Parse(written);
    FUZZ_CHECK_SAYS(again.ok, written);
    game::DailyWordStats back;
    bool repairedBack = true;
    FUZZ_CHECK_SAYS(game::DailyWordStats::FromJson(again.value, back, repairedBack), written);
    FUZZ_CHECK_SAYS(!repairedBack && back.ToText() == written, written + " read back as " + back.ToText());

    // The next day, won or lost in the guesses the input's length picks.
    if (s.lastPlayed < INT32_MAX) {
        const bool wonDay = size % 2 == 0;
        const int guesses = static_cast<int>(size % 8);
        game::DailyWordStats next = s;
        next.Record(s.lastPlayed + 1, wonDay, guesses);
        const std::string after = next.ToText();
        FUZZ_CHECK_SAYS(next.played >= s.played && next.won >= s.won && next.bestStreak >= s.bestStreak,
                        after);
        FUZZ_CHECK_SAYS(next.lastPlayed == s.lastPlayed + 1, after);
        for (size_t k = 0; k < s.distribution.size(); ++k)
            FUZZ_CHECK_SAYS(next.distribution[k] >= s.distribution[k], after);
        Agrees(next, written + " then " + after);
    }
    return 0;
}
