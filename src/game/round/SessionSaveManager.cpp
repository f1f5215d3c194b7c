/*
 * Keeps no state of its own: an edit reads the stored record, changes it in memory and writes the
 * whole of it back as one JSON text under a single key. Guesses are carried over from the loaded
 * record, while saving a word or a hint copies the hints from the running RoundController.
 */
#include "game/round/SessionSaveManager.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/round/RoundController.h"

namespace game {

std::optional<SessionData> SessionSaveManager::LoadSession() {
    auto& prefs = engine::Preferences::Global();
    if (!prefs.HasKey(SAVE_KEY)) return std::nullopt;
    const std::string text = prefs.GetString(SAVE_KEY, "");
    const auto parsed = engine::Json::Parse(text);
    SessionData record;
    if (!parsed.ok || !SessionData::FromJson(parsed.value, record)) {
        engine::Log::Warning("SessionSaveManager: stored session is not a record (" +
                             (parsed.ok ? std::string("not an object") : parsed.error) + "); ignored");
        return std::nullopt;
    }
    return record;
}

// With no round controller alive the record keeps the hints it was loaded with, so a save at that
// moment does not blank them.
void SessionSaveManager::TakeHints(SessionData& record) {
    if (RoundController* round = RoundController::Instance.Get()) {
        record.columnHasHint = round->columnHasHint;
        record.columnHintLetter = round->columnHintLetter;
    }
}

void SessionSaveManager::Write(const SessionData& record) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetString(SAVE_KEY, record.ToJson().dump());
    prefs.Save();
}

void SessionSaveManager::SaveWord(const std::u16string& word) {
    // A missing or unreadable record becomes an empty one, so the first guess creates the record
    // and a damaged one is replaced here.
    SessionData record = LoadSession().value_or(SessionData{});
    record.submittedWords.push_back(word);
    TakeHints(record);
    Write(record);
}

void SessionSaveManager::SaveHintsOnly() {
    SessionData record = LoadSession().value_or(SessionData{});
    TakeHints(record);
    Write(record);
}

void SessionSaveManager::ClearWordsOnly() {
    auto record = LoadSession();
    if (!record) return;
    record->submittedWords.clear();
    Write(*record);
}

void SessionSaveManager::ClearSession() {
    auto& prefs = engine::Preferences::Global();
    prefs.DeleteKey(SAVE_KEY);
    prefs.Save();
}

}  // namespace game
