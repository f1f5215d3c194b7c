// The word of the day's own statistics, stored as compact JSON under "DAILY_WORD_STATS": days
// played and won, the streak of consecutive days won (current and best), the last day played
// (the highest: never lowered, so a clock set back leaves that day played) and won, and how many
// days were won in 1 to 6 guesses.
#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class DailyWordStats {
public:
    int played = 0;
    int won = 0;
    int currentStreak = 0;
    int bestStreak = 0;
    int lastPlayed = 0;  // day number; 0: none
    int lastWon = 0;
    std::array<int, 6> distribution{};  // entry k - 1: days won in k guesses

    // Day `day` ended: won in `guesses` (1..6) or lost. A day at or below the last one played
    // counts nothing (it was recorded already). Counts stop at the top of their range.
    void Record(int day, bool wonDay, int guesses);
    // Counts that cannot go together (more wins than days played, fewer wins than the
    // distribution holds, a best streak below the current one, a win after the last day played)
    // raised to agree, never lowered, except a streak longer than the wins. True when it changed any.
    bool MakeConsistent();
    // The streak as the player sees it on day `today`: broken once a day has passed since the
    // last win without one (a lost day resets it when recorded).
    int CurrentStreakOn(int today) const;
    int WinPercent() const;

    nlohmann::json ToJson() const;
    std::string ToText() const { return ToJson().dump(); }
    // False (and `out` left as it was) when `json` is not an object; a member absent, of the
    // wrong type or negative keeps its default and sets `repaired`.
    static bool FromJson(const nlohmann::json& json, DailyWordStats& out, bool& repaired);
};

}  // namespace game
