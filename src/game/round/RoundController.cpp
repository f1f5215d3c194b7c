/*
 * Starts rounds and holds their shared state: the record that supplies the answer, the answer
 * itself and the column hints. StartNewRound uses the endless record and StartRound takes any
 * kind; both end in a running round or in RefuseRound, which halts the board. A start clears the
 * hints, tells the listeners, sets the answer and resets the board, then lays a stored session
 * over that fresh state.
 */
#include "game/round/RoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/round/EndlessRoundRecord.h"
#include "game/round/GameManager.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/WordLoader.h"

namespace game {

void RoundController::Awake() {
    ClaimInstance();
    ClearHints();
}

// Both arrays change together: a column flagged as hinted must also have a letter.
void RoundController::ClearHints() {
    columnHasHint.fill(false);
    columnHintLetter.fill(u'\0');
}

// Before the first start this creates the endless record, so callers get a reference in any case.
RoundRecord& RoundController::Record() {
    if (!record) record = std::make_shared<EndlessRoundRecord>(wordLoader);
    return *record;
}

void RoundController::StartNewRound() {
    record = std::make_shared<EndlessRoundRecord>(wordLoader);
    // Checked first so that a refused round raises nothing; reading the answer moves nothing.
    if (!wordLoader || !wordLoader->HasAnswers()) {
        RefuseRound();
        return;
    }
    StartRound(record);
}

void RoundController::StartRound(std::shared_ptr<RoundRecord> kind) {
    record = kind ? std::move(kind) : std::make_shared<EndlessRoundRecord>(wordLoader);
    const std::u16string answer = record->Answer();
    if (answer.empty()) {
        RefuseRound();
        return;
    }
    ShowUnavailable(false);

    ClearHints();
    // Listeners run with the hints already empty, but currentAnswer still holds the previous word
    // and the board is not yet reset.
    OnRoundStarted.Invoke();
    currentAnswer = answer;
    GameManager* game = GameManager::Instance.Get();
    if (game) game->ResetForNewRound();

    if (auto data = record->LoadSession()) {
        if (const int dropped = data->DropHintsWithoutLetter())
            engine::Log::Warning("RoundController: " + std::to_string(dropped) +
                                 " stored column hint(s) have no letter; shown as no hint");
        // Copied directly, so OnHintRegistered is not raised for stored hints; they are in place
        // before the board restores its rows.
        columnHasHint = data->columnHasHint;
        columnHintLetter = data->columnHintLetter;
        if (game) game->RestoreSession(*data);
    }
}

void RoundController::RefuseRound() {
    engine::Log::Error(wordLoader ? "RoundController: the answer list is empty; the round cannot start"
                                  : "RoundController: no word loader; the round cannot start");
    ClearHints();
    currentAnswer.clear();
    if (GameManager* game = GameManager::Instance.Get()) game->HaltRound();
    ShowUnavailable(true);
}

void RoundController::ShowUnavailable(bool show) {
    engine::Text* label = unavailableMessage.Get();
    if (label && show) label->SetText(NoWordsMessage);
    // The panel carries the label; without one the label itself is shown or hidden.
    if (engine::GameObject* panel = unavailablePanel.Get())
        panel->SetActive(show);
    else if (label)
        label->GetGameObject()->SetActive(show);
}

// Valid columns are 0 to kWordSize - 1. A repeated column overwrites its letter and raises the
// event again.
void RoundController::RegisterColumnHint(int index, char16_t letter) {
    if (index < 0 || static_cast<size_t>(index) >= kWordSize) {
        engine::Log::Warning("RoundController: column hint " + std::to_string(index) + " is off the board");
        return;
    }
    if (letter == u'\0') {
        engine::Log::Warning("RoundController: column hint " + std::to_string(index) +
                             " has no letter; ignored");
        return;
    }
    columnHasHint[static_cast<size_t>(index)] = true;
    columnHintLetter[static_cast<size_t>(index)] = letter;
    const int row = GameManager::Instance ? GameManager::Instance->currentRow : 0;
    OnHintRegistered.Invoke(row);
}

bool RoundController::IsValidWord(const std::u16string& word) const {
    return wordLoader && wordLoader->IsValidWord(word);
}

}  // namespace game
