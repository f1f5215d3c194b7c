// The player's statistics record: rounds played and won, streaks, which guess won each round
// and the running score. Stored as compact JSON with its fields in declaration order.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class GameStats {
public:
    static constexpr int kGuessSlots = 6;

    int32_t played = 0;
    int32_t win = 0;  // also the player's level
    int32_t currentScore = 0;
    int32_t highScore = 0;
    int32_t currentStreak = 0;
    int32_t maxStreak = 0;
    std::array<int32_t, kGuessSlots> guessDistribution{};  // [i]: rounds won with guess i + 1
    int32_t lastPlayedDay = 0;                             // kept with the record; nothing sets it

    bool operator==(const GameStats& other) const = default;

    // One compact object, keys in field order, e.g. {"played":1,"win":1,...,"lastPlayedDay":0}.
    std::string ToJson() const;
    // Reads stored text. A field that is missing keeps its initial value; one that is damaged
    // (wrong type, negative count, short distribution, an integer past 2^63) is logged and only
    // that field falls back. Text that is not JSON gives up only what cannot be picked out of it.
    // Then fields that disagree are raised to what the others prove (wins to the guess counts
    // and the best streak, rounds played to the wins, ...), with a warning.
    static GameStats FromJson(std::string_view text);

    // The rounded win percentage the statistics popup shows (0 with no rounds played).
    int WinPercent() const { return WinPercent(win, played); }
    // win / played and the product with 100 in 32-bit float, then halves go to the even integer.
    static int WinPercent(int32_t win, int32_t played);
};

}  // namespace game
