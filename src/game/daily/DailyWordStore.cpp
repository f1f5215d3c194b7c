/*
 * Loads and saves two JSON records in the preferences, checking each against today's day number as
 * it is read. A missing key gives the empty result without a warning, text that does not parse is
 * logged and discarded, and a record that parses has its days and contents checked. Bad stats fall
 * back to a usable record, while a bad session comes back as none. Repairs made while loading are
 * only set in the preferences; the two save methods also call Save.
 */
#include "game/daily/DailyWordStore.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

namespace {

std::string Stored(const char* key) {
    return engine::Preferences::Global().GetString(key, "");
}

void Warn(const char* key, const std::string& text, const std::string& what) {
    engine::Log::Warning(std::string("DailyWordStore: stored ") + key + " " + what + " (\"" +
                         engine::Log::Escape(text, 120) + "\"); repaired");
}

}  // namespace

DailyWordStats DailyWordStore::LoadStats(int today) {
    auto& prefs = engine::Preferences::Global();
    DailyWordStats stats;
    if (!prefs.HasKey(STATS_KEY)) return stats;
    const std::string text = Stored(STATS_KEY);
    const auto parsed = engine::Json::Parse(text);
    bool repaired = false;
    if (!parsed.ok || !DailyWordStats::FromJson(parsed.value, stats, repaired)) {
        Warn(STATS_KEY, text, "is not a record");
        // FromJson may have filled some members before it failed, so the record starts again from
        // its defaults.
        stats = DailyWordStats{};
        repaired = true;
    } else if (repaired) {
        Warn(STATS_KEY, text, "has members that are not counts");
    }
    // The win day is checked first because the played day falls back to it below. With today at
    // 1000, day 2450 still passes, while 2451 is cleared together with the streak that hangs on
    // it.
    if (IsFarAhead(stats.lastWon, today)) {
        Warn(STATS_KEY, text, "names a day won far ahead of today");
        stats.lastWon = 0;
        stats.currentStreak = 0;
        repaired = true;
    }
    if (IsFarAhead(stats.lastPlayed, today)) {
        Warn(STATS_KEY, text, "names a day played far ahead of today");
        stats.lastPlayed = stats.lastWon;
        repaired = true;
    }
    // Runs last so that it also sees the days and the streak reset above.
    if (stats.MakeConsistent()) {
        Warn(STATS_KEY, text, "has counts that disagree");
        repaired = true;
    }
    // Written back now; it reaches the file with the store's next save.
    if (repaired) prefs.SetString(STATS_KEY, stats.ToText());
    return stats;
}

std::optional<DailyWordSession> DailyWordStore::LoadSession(int today) {
    auto& prefs = engine::Preferences::Global();
    if (!prefs.HasKey(SESSION_KEY)) return std::nullopt;
    const std::string text = Stored(SESSION_KEY);
    const auto parsed = engine::Json::Parse(text);
    DailyWordSession session;
    const char* fault = nullptr;
    if (!parsed.ok || !DailyWordSession::FromJson(parsed.value, session))
        fault = "is not a record with a day";
    else if (IsFarAhead(session.day, today))
        fault = "names a day far ahead of today";
    if (!fault) {
        // A session with a plausible day survives bad guesses: what is left of it is written back
        // and returned.
        if (session.DropNonGuesses()) {
            Warn(SESSION_KEY, text, "holds guesses that are not a board's");
            prefs.SetString(SESSION_KEY, session.ToJson().dump());
        }
        return session;
    }
    Warn(SESSION_KEY, text, fault);
    // With the key gone, the next load finds no session and does not log the same text again.
    prefs.DeleteKey(SESSION_KEY);
    return std::nullopt;
}

void DailyWordStore::SaveStats(const DailyWordStats& stats) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetString(STATS_KEY, stats.ToText());
    prefs.Save();
}

void DailyWordStore::SaveSession(const DailyWordSession& session) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetString(SESSION_KEY, session.ToJson().dump());
    prefs.Save();
}

}  // namespace game
