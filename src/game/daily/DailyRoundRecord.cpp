/*
 * Keeps one day's round in the daily store and turns its ending into one entry in the statistics.
 * Each save loads the whole session, changes it and stores it again, so the object itself holds no
 * guesses. Wins and losses save the session and then go through End, as does RecordEndedBoard for
 * a board that ended uncounted.
 */
#include "game/daily/DailyRoundRecord.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/daily/DailyWordStore.h"
#include "game/round/WordRules.h"

namespace game {

DailyWordSession DailyRoundRecord::Stored() const {
    // A session of another day counts as none, so a new day starts from an empty list instead of
    // adding to old guesses.
    if (auto session = DailyWordStore::LoadSession(day); session && session->day == day) return *session;
    DailyWordSession fresh;
    fresh.day = day;
    return fresh;
}

std::optional<SessionData> DailyRoundRecord::LoadSession() {
    const auto session = DailyWordStore::LoadSession(day);
    if (!session || session->day != day) return std::nullopt;
    SessionData data;
    data.submittedWords = session->guesses;
    return data;
}

void DailyRoundRecord::SaveGuess(const std::u16string& word) {
    DailyWordSession session = Stored();
    session.guesses.push_back(word);
    DailyWordStore::SaveSession(session);
}

void DailyRoundRecord::RecordWin(const std::u16string& winningGuess) {
    DailyWordSession session = Stored();
    // Added before the size is taken: three stored guesses and this one are recorded as a win in
    // 4.
    session.guesses.push_back(winningGuess);
    session.finished = true;
    session.won = true;
    DailyWordStore::SaveSession(session);
    End(true, static_cast<int>(session.guesses.size()));
}

void DailyRoundRecord::RecordLoss() {
    DailyWordSession session = Stored();
    session.finished = true;
    session.won = false;
    DailyWordStore::SaveSession(session);
    End(false, static_cast<int>(session.guesses.size()));
}

bool DailyRoundRecord::RecordEndedBoard() {
    const auto session = DailyWordStore::LoadSession(day);
    if (!session || session->day != day) return false;
    const auto& guesses = session->guesses;
    const auto winning = std::find(guesses.begin(), guesses.end(), answer);
    const bool won = winning != guesses.end();
    if (!won && guesses.size() < static_cast<size_t>(kMaxGuesses)) return false;
    // A day already counted stops here, before anything is written.
    if (DailyWordStore::LoadStats(day).lastPlayed >= day) return false;
    engine::Log::Warning("DailyRoundRecord: the stored round of day " + std::to_string(day) +
                         " is over but its day was never recorded; recorded now");
    // Stands before both saves, since it has to span the session and the statistics.
    engine::Preferences::Batch batch;
    DailyWordSession ended = *session;
    ended.finished = true;
    ended.won = won;
    DailyWordStore::SaveSession(ended);
    // The row of the first match counts, not the number of stored words: the answer at index 2 is
    // a win in 3 even if more words follow.
    End(won, won ? static_cast<int>(winning - guesses.begin()) + 1 : kMaxGuesses);
    return true;
}

void DailyRoundRecord::End(bool won, int guesses) {
    DailyWordStats stats = DailyWordStore::LoadStats(day);
    stats.Record(day, won, guesses);
    DailyWordStore::SaveStats(stats);
}

}  // namespace game
