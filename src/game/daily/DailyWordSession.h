// The word of the day's round as stored under "DAILY_WORD_SESSION" (compact JSON): its day, every
// guess made (the winning one too, for the result and the share), and whether it is over and won.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class DailyWordSession {
public:
    int day = 0;
    std::vector<std::u16string> guesses;
    bool finished = false;
    bool won = false;

    nlohmann::json ToJson() const;
    // False (and `out` left as it was) when `json` is not an object or has no day number of at
    // least 1; a guess that is not a string is skipped.
    static bool FromJson(const nlohmann::json& json, DailyWordSession& out);
    // Leaves only what a board can hold: guesses of a word's length, at most one per row (the
    // first ones, as the board shows them). True when it dropped any.
    bool DropNonGuesses();
};

}  // namespace game
