// The endless round: the answer at the stored index of the per-install order, its guesses in
// "CurrentRoundSession", and an ending that moves the index on and clears the session.
#pragma once
#include "engine/core/Ref.h"
#include "game/round/RoundRecord.h"

namespace game {

class WordLoader;

class EndlessRoundRecord : public RoundRecord {
public:
    explicit EndlessRoundRecord(engine::Ref<WordLoader> words) : words(words) {}

    std::u16string Answer() override;
    std::optional<SessionData> LoadSession() override;
    void SaveGuess(const std::u16string& word) override;
    void ClearGuesses() override;
    void RecordWin(const std::u16string& winningGuess) override;
    void RecordLoss() override;
    bool Pays() const override { return true; }

private:
    void MoveOn();

    engine::Ref<WordLoader> words;
};

}  // namespace game
