// Keeps the round in progress in the preferences store as one JSON record, so a round left
// unfinished comes back after the game page is left or the app closed.
#pragma once
#include <optional>
#include <string>

#include "game/round/SessionData.h"

namespace game {

class SessionSaveManager {
public:
    static constexpr const char* SAVE_KEY = "CurrentRoundSession";

    // None when nothing is stored, or (logged) when the stored text is not a record; a bad
    // record stays in the store until the next write replaces it.
    static std::optional<SessionData> LoadSession();
    // Appends a guess, with the round's current hints.
    static void SaveWord(const std::u16string& word);
    // Stores the round's current hints, keeping the stored guesses.
    static void SaveHintsOnly();
    // Drops the stored guesses, keeping the hints; nothing when no record is stored.
    static void ClearWordsOnly();
    static void ClearSession();

private:
    static void Write(const SessionData& record);
    static void TakeHints(SessionData& record);
};

}  // namespace game
