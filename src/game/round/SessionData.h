// The stored form of a round in progress: its valid guesses and the column hints revealed so
// far. It holds no answer: it belongs to whatever answer is current.
#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "game/round/WordRules.h"

namespace game {

class SessionData {
public:
    std::vector<std::u16string> submittedWords;
    std::array<bool, kWordSize> columnHasHint{};
    std::array<char16_t, kWordSize> columnHintLetter{};  // code 0: no letter

    // {"submittedWords": [...], "columnHasHint": [5 bools], "columnHintLetter": [5 UTF-16 codes]}
    // Members in field order (ordered_json keeps it; the default json sorts keys).
    nlohmann::ordered_json ToJson() const;
    // Absent or ill-typed members keep their defaults; a word that is not a string is skipped,
    // a letter is a UTF-16 code or a one-letter string, anything else reads as 0. False only
    // when `json` is not an object.
    static bool FromJson(const nlohmann::json& json, SessionData& out);
    // A column flagged as hinted without a letter would show an empty hint: it counts as not
    // hinted. Returns the columns dropped.
    int DropHintsWithoutLetter();
};

}  // namespace game
