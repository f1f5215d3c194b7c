/*
 * Supplies the endless round's answer and hands its guesses to SessionSaveManager; a win and a
 * loss both end in MoveOn.
 */
#include "game/round/EndlessRoundRecord.h"

#include "game/round/SessionSaveManager.h"
#include "game/round/WordLoader.h"

namespace game {

// Empty when the loader is gone or has no answers.
std::u16string EndlessRoundRecord::Answer() {
    WordLoader* loader = words.Get();
    return loader && loader->HasAnswers() ? loader->GetCurrentAnswerWord() : std::u16string();
}

std::optional<SessionData> EndlessRoundRecord::LoadSession() {
    return SessionSaveManager::LoadSession();
}

void EndlessRoundRecord::SaveGuess(const std::u16string& word) {
    SessionSaveManager::SaveWord(word);
}

void EndlessRoundRecord::ClearGuesses() {
    SessionSaveManager::ClearWordsOnly();
}

// The winning guess is not stored: the same commit clears the session it would join.
void EndlessRoundRecord::RecordWin(const std::u16string&) {
    MoveOn();
}

void EndlessRoundRecord::RecordLoss() {
    MoveOn();
}

// Without a loader the index stays put, but the session is still cleared, so its guesses do not
// carry over.
void EndlessRoundRecord::MoveOn() {
    if (WordLoader* loader = words.Get()) loader->AdvanceToNextWord();
    SessionSaveManager::ClearSession();
}

}  // namespace game
