// The word-list loader (WordLoader::LoadWordsFromText): every word kept is five UTF-16 units,
// trimmed and lower-cased already, set and list agree, the list written one word a line reads
// back unchanged, and the packed lookup answers as the set does.
#include <unordered_set>
#include <vector>

#include "game/round/PackedWordSet.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::unordered_set<std::u16string> set;
    std::vector<std::u16string> list;
    game::WordLoader::LoadWordsFromText(text, &set, &list);

    std::string written;
    for (const auto& w : list) {
        FUZZ_CHECK(w.size() == game::kWordSize);
        FUZZ_CHECK(game::WordText::TrimUnicode(w) == w);
        FUZZ_CHECK(game::WordText::ToLowerInvariant(w) == w);
        FUZZ_CHECK(w.find_first_of(u"\r\n") == std::u16string::npos);
        FUZZ_CHECK(set.count(w) == 1);
        written += game::WordText::ToUtf8(w) + "\n";
    }
    FUZZ_CHECK(set.size() <= list.size());
    FUZZ_CHECK((set == std::unordered_set<std::u16string>(list.begin(), list.end())));

    std::vector<std::u16string> again;
    game::WordLoader::LoadWordsFromText(written, nullptr, &again);
    FUZZ_CHECK(again == list);
    // Either target alone is filled as when both are given.
    std::unordered_set<std::u16string> setAlone;
    game::WordLoader::LoadWordsFromText(text, &setAlone, nullptr);
    FUZZ_CHECK(setAlone == set);

    game::PackedWordSet packed;
    if (packed.Build(set)) {
        FUZZ_CHECK(packed.Size() == set.size());
        for (const auto& w : list) {
            FUZZ_CHECK(packed.Contains(w));
            // One unit changed: a word the set may or may not hold, and the packed set agrees.
            for (size_t i = 0; i < w.size(); ++i) {
                std::u16string other = w;
                other[i] = static_cast<char16_t>(other[i] + 1);
                FUZZ_CHECK(packed.Contains(other) == (set.count(other) == 1));
            }
        }
    }
    return 0;
}
