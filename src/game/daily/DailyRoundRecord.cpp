#include "game/daily/DailyRoundRecord.h"

#include "game/daily/DailyWordStore.h"

namespace game {

DailyWordSession DailyRoundRecord::Stored() const {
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
    session.guesses.push_back(winningGuess);
    session.finished = true;
    session.won = true;
    DailyWordStore::SaveSession(session);
    End(true);
}

void DailyRoundRecord::RecordLoss() {
    DailyWordSession session = Stored();
    session.finished = true;
    session.won = false;
    DailyWordStore::SaveSession(session);
    End(false);
}

void DailyRoundRecord::End(bool won) {
    DailyWordStats stats = DailyWordStore::LoadStats(day);
    stats.Record(day, won, static_cast<int>(Stored().guesses.size()));
    DailyWordStore::SaveStats(stats);
}

}  // namespace game
