// The stored round in progress ("CurrentRoundSession", SessionData): a stored text that reads
// writes back and reads back the same; one that is refused leaves the record it was read into
// as it was; the hint columns agree with their letters once repaired.
#include "engine/core/Json.h"
#include "game/round/SessionData.h"
#include "support/FuzzCheck.h"

namespace {

bool Same(const game::SessionData& a, const game::SessionData& b) {
    return a.submittedWords == b.submittedWords && a.columnHasHint == b.columnHasHint &&
           a.columnHintLetter == b.columnHintLetter;
}

game::SessionData Sentinel() {
    game::SessionData s;
    s.submittedWords = {u"سلام!"};
    s.columnHasHint[2] = true;
    s.columnHintLetter[2] = u'ب';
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto parsed = engine::Json::Parse(fuzz::Text(data, size), false);
    game::SessionData record = Sentinel();
    const bool read = game::SessionData::FromJson(parsed.value, record);
    FUZZ_CHECK(read == parsed.value.is_object());
    if (!read) {
        FUZZ_CHECK(Same(record, Sentinel()));
        return 0;
    }
    for (const auto& w : record.submittedWords) FUZZ_CHECK(NoLoneSurrogate(w));

    // Written and read again: the same record, through the text the store keeps.
    const std::string written = record.ToJson().dump();
    const auto again = engine::Json::Parse(written);
    FUZZ_CHECK_SAYS(again.ok, written.substr(0, 200));
    game::SessionData back;
    FUZZ_CHECK(game::SessionData::FromJson(again.value, back));
    FUZZ_CHECK_SAYS(Same(back, record), written.substr(0, 200));

    const int dropped = record.DropHintsWithoutLetter();
    FUZZ_CHECK(dropped >= 0 && dropped <= static_cast<int>(game::kWordSize));
    for (size_t i = 0; i < game::kWordSize; ++i)
        FUZZ_CHECK(!record.columnHasHint[i] || record.columnHintLetter[i] != u'\0');
    FUZZ_CHECK(record.DropHintsWithoutLetter() == 0);
    return 0;
}
