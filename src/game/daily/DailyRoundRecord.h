// The word of the day as a kind of round: day N's answer, its guesses stored guess by guess in
// "DAILY_WORD_SESSION", and an ending that records the day in the daily statistics. It pays
// nothing and never touches the endless round's index or session.
#pragma once
#include "game/daily/DailyWordSession.h"
#include "game/round/RoundRecord.h"

namespace game {

class DailyRoundRecord : public RoundRecord {
public:
    DailyRoundRecord(int day, std::u16string answer) : day(day), answer(std::move(answer)) {}

    int Day() const { return day; }

    std::u16string Answer() override { return answer; }
    // The stored guesses when the stored round is this day's; none otherwise.
    std::optional<SessionData> LoadSession() override;
    void SaveGuess(const std::u16string& word) override;
    void ClearGuesses() override {}
    // The session (with its last guess) and the statistics, saved in the caller's batch.
    void RecordWin(const std::u16string& winningGuess) override;
    void RecordLoss() override;
    bool Pays() const override { return false; }

    // A stored board that is over (the answer among its guesses, or every row used) on a day the
    // statistics lack was never recorded (a record repaired or edited): recorded now, in one
    // save, so that the day does not stay open on a board that takes no guess. True when it was.
    bool RecordEndedBoard();

private:
    DailyWordSession Stored() const;
    void End(bool won, int guesses);

    int day;
    std::u16string answer;
};

}  // namespace game
