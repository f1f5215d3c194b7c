#include "engine/text/Unicode.h"

#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {
namespace {
struct LowerRun {
    char32_t first;
    char32_t last;
    int32_t delta;
    uint32_t stride;
};

constexpr LowerRun kLowerRuns[] = {
#include "engine/text/LowerCaseTable.inc"
};

// White_Space in PropList.txt; the list has not changed since Unicode 6.
constexpr char32_t kWhiteSpace[] = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};
static_assert(std::size(kWhiteSpace) == 25);
}  // namespace

bool Unicode::IsWhiteSpace(char32_t cp) {
    // Letters, ASCII marks and Persian text never need the search.
    if (cp > 0x3000 || (cp > 0x20 && cp < 0x85) || (cp > 0xA0 && cp < 0x1680)) return false;
    return std::binary_search(std::begin(kWhiteSpace), std::end(kWhiteSpace), cp);
}

bool Unicode::IsLetter(char32_t cp) {
    static hb_unicode_funcs_t* const funcs = hb_unicode_funcs_get_default();
    switch (hb_unicode_general_category(funcs, cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
            return true;
        default:
            return false;
    }
}

char32_t Unicode::ToLower(char32_t cp) {
    // Nothing from the Arabic blocks on (U+0600, where every Persian letter lives) up to the
    // Georgian capitals has case; skip the search for the letters the game types most.
    if (cp < 0x41 || (cp >= 0x0600 && cp < 0x10A0)) return cp;
    const LowerRun* end = std::end(kLowerRuns);
    const LowerRun* run = std::upper_bound(std::begin(kLowerRuns), end, cp,
                                           [](char32_t c, const LowerRun& r) { return c < r.first; });
    if (run == std::begin(kLowerRuns)) return cp;
    --run;
    if (cp > run->last || (cp - run->first) % run->stride != 0) return cp;
    return static_cast<char32_t>(static_cast<int32_t>(cp) + run->delta);
}

}  // namespace engine
