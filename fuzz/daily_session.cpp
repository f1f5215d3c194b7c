// The word of the day's stored round ("DAILY_WORD_SESSION", DailyWordSession): a text that reads
// has a day of at least 1, writes back and reads back the same; one that is refused leaves the
// record it was read into as it was; once the guesses no board holds are dropped, what is left is
// at most a board of whole words, and dropping again drops nothing.
#include "engine/core/Json.h"
#include "game/daily/DailyWordSession.h"
#include "game/round/WordRules.h"
#include "support/FuzzCheck.h"

namespace {

bool Same(const game::DailyWordSession& a, const game::DailyWordSession& b) {
    return a.day == b.day && a.guesses == b.guesses && a.finished == b.finished && a.won == b.won;
}

game::DailyWordSession Sentinel() {
    game::DailyWordSession s;
    s.day = 77;
    s.guesses = {u"سلام!", u"ب"};
    s.finished = true;
    return s;
}

bool NoLoneSurrogate(const std::u16string& w) {
    for (size_t i = 0; i < w.size(); ++i) {
        const char16_t c = w[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= w.size() || w[i + 1] < 0xDC00 || w[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// Written as the store keeps it and read again: the very same record.
void RoundTrips(const game::DailyWordSession& record) {
    const std::string written = record.ToJson().dump();
    const auto again = engine::Json::Parse(written);
    FUZZ_CHECK_SAYS(again.ok, written.substr(0, 200));
    game::DailyWordSession back;
    FUZZ_CHECK_SAYS(game::DailyWordSession::FromJson(again.value, back), written.substr(0, 200));
    FUZZ_CHECK_SAYS(Same(back, record), written.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto parsed = engine::Json::Parse(fuzz::Text(data, size), false);
    game::DailyWordSession record = Sentinel();
    if (!game::DailyWordSession::FromJson(parsed.value, record)) {
        FUZZ_CHECK(Same(record, Sentinel()));
        return 0;
    }
    FUZZ_CHECK(parsed.value.is_object());
    FUZZ_CHECK(record.day >= 1);
    for (const auto& w : record.guesses) FUZZ_CHECK(NoLoneSurrogate(w));
    RoundTrips(record);

    const size_t before = record.guesses.size();
    const bool dropped = record.DropNonGuesses();
    FUZZ_CHECK(dropped == (record.guesses.size() != before));
    FUZZ_CHECK(record.guesses.size() <= static_cast<size_t>(game::kMaxGuesses));
    for (const auto& w : record.guesses) FUZZ_CHECK(w.size() == game::kWordSize);
    FUZZ_CHECK(!record.DropNonGuesses());
    RoundTrips(record);
    return 0;
}
