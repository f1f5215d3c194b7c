// The statistics record (GameStats): whatever the stored text, the record read holds counts
// that agree (no more wins than rounds, a streak within the wins, a best score at least the
// current one), and it writes back as text that reads back to the very same record.
#include "game/economy/GameStats.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const game::GameStats s = game::GameStats::FromJson(fuzz::Text(data, size));
    const std::string written = s.ToJson();
    FUZZ_CHECK(s.currentStreak >= 0 && s.maxStreak >= s.currentStreak);
    FUZZ_CHECK(s.win >= s.maxStreak && s.played >= s.win);
    FUZZ_CHECK(s.currentScore >= 0 && s.highScore >= s.currentScore);
    for (const int32_t n : s.guessDistribution) FUZZ_CHECK_SAYS(n >= 0, written);
    const int percent = s.WinPercent();
    FUZZ_CHECK_SAYS(percent >= 0 && percent <= 100, written);

    const game::GameStats back = game::GameStats::FromJson(written);
    FUZZ_CHECK_SAYS(back == s, written + " read back as " + back.ToJson());
    FUZZ_CHECK(back.ToJson() == written);
    return 0;
}
