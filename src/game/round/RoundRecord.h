// What a kind of round keeps and where its ending goes: the endless walk through the answers, or
// the word of the day. The round flow asks it for the answer and the stored guesses, hands it each
// guess and the ending, and asks whether the round pays (coins, score, level, statistics, the win
// streak, the retry offer and the power-ups belong to paying rounds only).
#pragma once
#include <optional>
#include <string>

#include "game/round/SessionData.h"

namespace game {

class RoundRecord {
public:
    virtual ~RoundRecord() = default;

    // The round's answer; empty when there is none, and the round is refused.
    virtual std::u16string Answer() = 0;
    // The round as stored: its guesses and hints, or none.
    virtual std::optional<SessionData> LoadSession() = 0;
    // A wrong guess, stored at once (inside the guess's batch).
    virtual void SaveGuess(const std::u16string& word) = 0;
    // A revive empties the board.
    virtual void ClearGuesses() = 0;
    // The round is over; called inside the batch of the last guess (or the confirmed loss).
    virtual void RecordWin(const std::u16string& winningGuess) = 0;
    virtual void RecordLoss() = 0;
    virtual bool Pays() const = 0;
};

}  // namespace game
