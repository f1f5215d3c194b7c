/*
 * Turns typed letters into scored guesses and carries the round through win, loss and revive,
 * keeping the board, the Enter key and the key colours in step. Letters gather in currentWordChars
 * and on the tiles of currentRow; SubmitWord checks the full word, colours it, stores it through
 * the round's record, then moves to the next row or ends the round with an event. The row, the
 * column and gameOver decide which input is taken. RestoreSession counts on from the current row,
 * so ResetForNewRound has to run before it.
 */
#include "game/round/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/EnterKey.h"
#include "game/round/GridManager.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/KeyboardController.h"
#include "game/round/KeyboardKey.h"
#include "game/round/RoundController.h"
#include "game/round/RoundRecord.h"
#include "game/round/SessionData.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/Tile.h"
#include "game/round/WordLoader.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

namespace {
KeyboardKey* KeyFor(char16_t letter) {
    return KeyboardController::Instance ? KeyboardController::Instance->GetKey(letter) : nullptr;
}
// Looked up on each call and not kept: this manager outlives a scene, the round controller does
// not. Null without a controller, and then no dictionary word counts as valid.
WordLoader* Words() {
    RoundController* round = RoundController::Instance.Get();
    return round ? round->wordLoader.Get() : nullptr;
}
}  // namespace

void GameManager::Awake() {
    // The first copy survives scene loads; a reloaded scene brings fresh board, keys and
    // evaluator, which it must use instead of the destroyed ones.
    const bool claimed = ClaimInstance([this](GameManager& first) {
        // Only references set in the new scene are handed over; an empty one would wipe out what
        // the surviving copy already holds.
        if (gridManager) first.gridManager = gridManager;
        if (evaluator) first.evaluator = evaluator;
        if (enterKey) first.enterKey = enterKey;
        if (statsManager.Handle().IsAlive()) first.statsManager = statsManager;  // type not needed here
    });
    if (!claimed) return;
    roundClaimed = RoundController::OnInstanceClaimed.Subscribe(this, &GameManager::SubscribeToRound);
    engine::Time::SetTargetFrameRate(60);
}

void GameManager::Start() {
    // Covers a round controller that claimed its instance before Awake subscribed to the claims.
    SubscribeToRound();
}

void GameManager::SubscribeToRound() {
    // Start and a later claim can both come here; dropping the old subscription first keeps each
    // hint handled once, and by the current controller's event.
    hintRegistered.Reset();
    if (RoundController* round = RoundController::Instance.Get())
        hintRegistered = round->OnHintRegistered.Subscribe(this, &GameManager::HandleHintRegistered);
}

void GameManager::OnDestroy() {
    hintRegistered.Reset();
    // A second copy is destroyed too, and must not clear the pointer to the survivor.
    if (Instance == this) Instance = nullptr;
}

RoundRecord* GameManager::CurrentRecord() {
    RoundController* round = RoundController::Instance.Get();
    return round ? &round->Record() : nullptr;
}

bool GameManager::IsPaidRound() const {
    const RoundRecord* record = CurrentRecord();
    return !record || record->Pays();
}

GameStatsManager* GameManager::Stats() const {
    return statsManager.Get();
}

void GameManager::UpdateActiveTile(int row, int col) {
    if (GridManager* grid = gridManager.Get()) grid->UpdateActiveTile(row, col);
}

void GameManager::ApplyHintsToRow(int row) {
    if (GridManager* grid = gridManager.Get()) grid->ApplyHintsToRow(row);
}

void GameManager::SetEnterNotReady() {
    if (EnterKey* key = enterKey.Get()) key->SetNotReady();
}

std::u16string GameManager::GetCurrentWordString() const {
    // Only the first currentCol letters count, because deleting or clearing leaves old ones in the
    // array: five typed and two deleted gives currentCol 3 and a word of three.
    return std::u16string(currentWordChars.data(), static_cast<size_t>(currentCol < 0 ? 0 : currentCol));
}

void GameManager::AddLetter(char16_t letter) {
    if (gameOver || currentCol > kWordLength - 1) return;
    if (GridManager* grid = gridManager.Get())
        if (Tile* tile = grid->GetTile(currentRow, currentCol)) tile->SetLetter(letter);
    // The check above leaves currentCol at 0 to 4, so it indexes the array before it moves on;
    // after the fifth letter it is 5, the word can be judged and no cell is highlighted.
    currentWordChars[static_cast<size_t>(currentCol)] = letter;
    currentCol += 1;
    CheckWordValidity();
    UpdateActiveTile(currentRow, currentCol);
}

void GameManager::DeleteLetter() {
    if (gameOver || currentCol <= 0) return;
    currentCol -= 1;
    if (GridManager* grid = gridManager.Get())
        if (Tile* tile = grid->GetTile(currentRow, currentCol)) tile->ClearLetter();
    CheckWordValidity();
    UpdateActiveTile(currentRow, currentCol);
}

// Sets the Enter key's state only; SubmitWord makes its own checks and does not read it. Fewer
// than five letters are not looked up at all.
void GameManager::CheckWordValidity() {
    EnterKey* key = enterKey.Get();
    if (!key) return;
    if (currentCol < kWordLength) {
        key->SetNotReady();
        return;
    }
    const std::u16string word = GetCurrentWordString();
    const WordLoader* words = Words();
    if ((IsCheatCode(word) && IsPaidRound()) || (words && words->IsValidWord(word)))
        key->SetReady();
    else
        key->SetInvalid();
}

void GameManager::SubmitWord() {
    if (gameOver || currentCol != kWordLength) return;
    const std::u16string word = GetCurrentWordString();
    // A round that pays nothing gives nothing for the cheat word either: it is just not a word.
    if (IsCheatCode(word) && IsPaidRound()) {
        RedeemCheatCode();
        return;
    }
    WordLoader* words = Words();
    // A missing word list ends here as well, as an invalid word. That is also why a null round
    // does not get as far as round->Record() below: Words() would have been null.
    if (!words || !words->AcceptsGuess(word)) {
        HandleInvalidSubmit();
        return;
    }
    // Refused before anything is scored: no row, no stored guess, no key colours.
    if (guessRule)
        if (const std::optional<std::string> refusal = guessRule(word)) {
            RefuseGuess(*refusal);
            return;
        }
    RoundController* round = RoundController::Instance.Get();
    const std::u16string answer = round ? round->CurrentAnswer() : std::u16string();
    GuessEvaluator::Results states{};
    if (GuessEvaluator* ev = evaluator.Get())
        states = ev->EvaluateGuess(word, answer);
    else
        GuessEvaluator::Evaluate(word, answer, states);

    // The keys take their colours at once, before the tiles finish flipping.
    for (size_t i = 0; i < kWordSize; ++i)
        if (KeyboardKey* key = KeyFor(currentWordChars[i])) key->UpdateState(states[i]);
    if (const auto row = gridManager ? gridManager->GetRow(currentRow) : std::nullopt)
        for (size_t i = 0; i < kWordSize; ++i)
            if (Tile* tile = (*row)[i]) tile->ApplyStateWithAnimation(states[i]);

    // The guess and the round's ending (for the endless round the advanced answer and the
    // cleared session), and whatever the ending's listeners record, reach the file as one
    // transaction: a kill never leaves half a win stored.
    engine::Preferences::Batch batch;
    RoundRecord& record = round->Record();
    if (word == answer) {
        // Set before the events: a listener may start the next round at once, and ResetForNewRound
        // clears the flag. Set afterwards, it would lock the new board. currentRow stays on the
        // winning row, which WinRow reports.
        gameOver = true;
        record.RecordWin(word);
        if (record.Pays())
            OnGameWon.Invoke();
        else
            OnUnpaidRoundEnded.Invoke(true);
        return;
    }
    record.SaveGuess(word);
    // A sixth wrong guess takes currentRow from 5 to 6, past the last row, and ends the round; a
    // fifth makes it 5 and play goes on.
    currentRow += 1;
    currentCol = 0;
    SetEnterNotReady();
    if (currentRow <= kMaxGuesses - 1) {
        UpdateActiveTile(currentRow, 0);
        ApplyHintsToRow(currentRow);
    } else {
        gameOver = true;
        if (record.Pays()) {
            // A paying round is not yet recorded as lost here: the retry offer comes first, and
            // then either ConfirmLoss records the loss or RevivePlayer reopens the round.
            OnOutOfGuesses.Invoke();
        } else {
            record.RecordLoss();
            OnUnpaidRoundEnded.Invoke(false);
        }
    }
}

// Empties the typed letters without using up the row: currentRow stays and nothing is stored.
void GameManager::ClearCurrentRow() {
    if (const auto row = gridManager ? gridManager->GetRow(currentRow) : std::nullopt)
        for (Tile* tile : *row)
            if (tile) tile->ClearLetter();
    currentCol = 0;
    SetEnterNotReady();
    UpdateActiveTile(currentRow, 0);
}

void GameManager::RedeemCheatCode() {
    if (CurrencyManager::Instance)
        CurrencyManager::Instance->Add(CurrencyType::HintWord, CheatCodeHintWordReward);
    if (HPopupPool::Instance)
        if (HPopup* popup = HPopupPool::Instance->Get()) popup->Setup(CheatCodeMessage);
    ClearCurrentRow();
}

void GameManager::HandleInvalidSubmit() {
    // Raised before the row is cleared, so listeners can still read the word that was typed.
    OnInvalidWord.Invoke();
    ClearCurrentRow();
}

// The typed letters stay, so the player can change the one the rule names.
void GameManager::RefuseGuess(const std::string& message) {
    if (HPopupPool::Instance)
        if (HPopup* popup = HPopupPool::Instance->Get()) popup->Setup(message);
    // Played here because a refusal does not raise OnInvalidWord.
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::WrongWord);
}

// Empties the board, the keyboard and the stored guesses for another try at the round; the round
// controller's column hints are read, not cleared.
void GameManager::RevivePlayer() {
    engine::Preferences::Batch batch;
    gameOver = false;
    RoundController* round = RoundController::Instance.Get();
    if (GridManager* grid = gridManager.Get()) {
        for (int r = 0; r < kMaxGuesses; ++r)
            for (int c = 0; c < kWordLength; ++c)
                if (Tile* tile = grid->GetTile(r, c)) {
                    tile->ResetState();
                    // A column hint outlives the revive, so its letter goes back into that column
                    // in all six rows.
                    if (round && round->columnHasHint[static_cast<size_t>(c)])
                        tile->SetHint(round->columnHintLetter[static_cast<size_t>(c)]);
                }
    }
    currentRow = 0;
    currentCol = 0;
    if (KeyboardController::Instance) KeyboardController::Instance->ResetKeyboard();
    SetEnterNotReady();
    UpdateActiveTile(0, 0);
    if (RoundRecord* record = CurrentRecord())
        record->ClearGuesses();
    else
        SessionSaveManager::ClearWordsOnly();
    OnRevived.Invoke();
}

bool GameManager::ReviveFor(int coins) {
    CurrencyManager* currency = CurrencyManager::Instance.Get();
    // The price and the emptied session are saved together, or neither is.
    engine::Preferences::Batch batch;
    // Spending comes first because RevivePlayer has no way to refuse; a failed spend leaves the
    // finished board as it was.
    if (!currency || !currency->Spend(CurrencyType::Coin, coins)) return false;
    RevivePlayer();
    return true;
}

void GameManager::ConfirmLoss() {
    RoundRecord* record = CurrentRecord();
    // A round that pays nothing was recorded at its sixth guess; there is no loss to confirm.
    if (record && !record->Pays()) return;
    engine::Preferences::Batch batch;
    if (record)
        record->RecordLoss();
    else
        SessionSaveManager::ClearSession();
    OnGameLost.Invoke();
}

void GameManager::ResetForNewRound() {
    currentRow = 0;
    currentCol = 0;
    gameOver = false;
    if (GridManager* grid = gridManager.Get()) grid->ResetAllTiles();
    if (KeyboardController::Instance) KeyboardController::Instance->ResetKeyboard();
    SetEnterNotReady();
    UpdateActiveTile(0, 0);
}

void GameManager::HaltRound() {
    ResetForNewRound();
    // Has to follow the reset, which clears the flag and highlights (0, 0); both are undone here.
    gameOver = true;
    UpdateActiveTile(0, kWordLength);  // no cell waits for a letter
}

void GameManager::RestoreSession(const SessionData& data) {
    RoundController* round = RoundController::Instance.Get();
    const std::u16string answer = round ? round->CurrentAnswer() : std::u16string();
    const bool pays = IsPaidRound();
    bool won = false;
    for (const std::u16string& guess : data.submittedWords) {
        if (guess.size() != kWordSize) {
            engine::Log::Warning("GameManager: a stored guess of " + std::to_string(guess.size()) +
                                 " letters is not a guess; left off the board");
            // The row does not advance, so the next good guess closes the gap.
            continue;
        }
        if (currentRow > kMaxGuesses - 1) {
            engine::Log::Warning("GameManager: the stored session holds more guesses than the board's " +
                                 std::to_string(kMaxGuesses) + "; the rest are left off");
            break;
        }
        GuessEvaluator::Results states{};
        if (GuessEvaluator* ev = evaluator.Get())
            states = ev->EvaluateGuess(guess, answer);
        else
            GuessEvaluator::Evaluate(guess, answer, states);
        for (size_t i = 0; i < kWordSize; ++i) {
            if (GridManager* grid = gridManager.Get())
                if (Tile* tile = grid->GetTile(currentRow, static_cast<int>(i))) {
                    tile->SetLetter(guess[i]);
                    tile->SetState(states[i]);
                }
            if (KeyboardKey* key = KeyFor(guess[i])) key->UpdateState(states[i]);
        }
        currentRow += 1;
        // Only a round that pays nothing keeps its winning guess: the round shows as won.
        if (!pays && guess == answer) {
            won = true;
            break;
        }
    }
    if (won) {
        // Back onto the winning row, as after a live win, where the row does not advance: a win on
        // the third guess counts up to 3 and returns to 2.
        currentRow -= 1;
        currentCol = 0;
        UpdateActiveTile(currentRow, kWordLength);  // no cell waits for a letter
        gameOver = true;
    } else if (currentRow <= kMaxGuesses - 1) {
        ApplyHintsToRow(currentRow);
        UpdateActiveTile(currentRow, 0);
    } else {
        // The reset before the restore enlarged (0, 0); on a full board no cell is current.
        UpdateActiveTile(currentRow, 0);
        // Set before the offer is raised again, because a revive from it clears the flag.
        gameOver = true;
        // A round that pays nothing was recorded as lost at its sixth guess: no offer.
        if (pays) OnOutOfGuesses.Invoke();
    }
}

void GameManager::HandleHintRegistered(int row) {
    ApplyHintsToRow(row);
}

}  // namespace game
