// Reads and writes the word of the day's two records in the preferences store. Reading is
// tolerant: a record that is not one, a member of the wrong kind, or a day absurdly far ahead of
// today is logged (the stored text escaped and cut short) and repaired in the store, so bad data
// never crashes the game and never locks the daily word out.
#pragma once
#include <optional>

#include "game/daily/DailyWordSession.h"
#include "game/daily/DailyWordStats.h"

namespace game {

class DailyWordStore {
public:
    static constexpr const char* SESSION_KEY = "DAILY_WORD_SESSION";
    static constexpr const char* STATS_KEY = "DAILY_WORD_STATS";
    // A stored day further than this past today cannot be a day played: it reads as unreadable.
    static constexpr int FarAheadDays = 1450;

    static DailyWordStats LoadStats(int today);
    static std::optional<DailyWordSession> LoadSession(int today);
    // Written to the store and saved (inside a batch, with the batch).
    static void SaveStats(const DailyWordStats& stats);
    static void SaveSession(const DailyWordSession& session);

    static bool IsFarAhead(int day, int today) { return day > today + FarAheadDays; }
};

}  // namespace game
