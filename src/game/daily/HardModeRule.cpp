/*
 * Decides whether a guess breaks hard mode and words the reason in Persian for the player.
 * CheckCurrentRound gathers the facts: it rebuilds the coloured rows by scoring the stored guesses
 * against the current answer, adds the hint letters and hands both to FirstViolation.
 * FirstViolation works only on its arguments, so it needs neither a live round nor the
 * preferences. No value means no objection, which is also the answer when the switch is off or no
 * round exists.
 */
#include "game/daily/HardModeRule.h"

#include <algorithm>

#include "engine/prefs/Preferences.h"
#include "engine/ui/RtlText.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/RoundController.h"
#include "game/round/RoundRecord.h"
#include "game/round/SessionData.h"
#include "game/round/WordText.h"

namespace game {

namespace {

std::string Quoted(char16_t letter) {
    return "«" + WordText::ToUtf8(std::u16string(1, letter)) + "»";
}

// Columns count from 0 in the code and from 1 for the player, so column 2 is shown as the Persian
// digit for 3.
std::string MustBeAt(char16_t letter, size_t column) {
    return "حرف " + Quoted(letter) + " باید در خانهٔ " +
           engine::RtlText::ToPersianDigits(std::to_string(column + 1)) + " باشد";
}

std::string MustBeUsed(char16_t letter) {
    return "حرف " + Quoted(letter) + " باید در حدس باشد";
}

bool Shown(LetterState s) {
    return s == LetterState::Correct || s == LetterState::Present;
}

}  // namespace

bool HardModeRule::IsOn() {
    return engine::Preferences::Global().GetInt(HARD_MODE_KEY, 0) == 1;
}

void HardModeRule::Set(bool on) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(HARD_MODE_KEY, on ? 1 : 0);
    prefs.Save();
}

std::optional<std::string> HardModeRule::FirstViolation(const std::vector<Row>& rows,
                                                        const std::array<char16_t, kWordSize>& hints,
                                                        std::u16string_view guess) {
    // A guess of another length is not judged here, which also keeps guess[c] below within range.
    if (guess.size() != kWordSize) return std::nullopt;
    for (size_t c = 0; c < kWordSize; ++c) {
        // A hint outranks the rows; without one, the first row with a green in this column sets
        // the letter.
        char16_t needed = hints[c];
        for (const Row& row : rows)
            if (!needed && row.letters.size() == kWordSize && row.states[c] == LetterState::Correct)
                needed = row.letters[c];
        if (needed && guess[c] != needed) return MustBeAt(needed, c);
    }
    for (const Row& row : rows) {
        if (row.letters.size() != kWordSize) continue;
        for (size_t c = 0; c < kWordSize; ++c) {
            if (row.states[c] != LetterState::Present) continue;
            const char16_t letter = row.letters[c];
            // A row showing a letter twice (green and yellow, or two yellows) proves two copies.
            size_t shown = 0;
            for (size_t i = 0; i < kWordSize; ++i)
                if (row.letters[i] == letter && Shown(row.states[i])) ++shown;
            // If a row showed a letter green in column 0 and yellow in column 3, shown is 2, so a
            // guess with a single copy is refused. Only copies are counted: the yellow one may go
            // back to column 3.
            const auto used = static_cast<size_t>(std::count(guess.begin(), guess.end(), letter));
            if (used < shown) return MustBeUsed(letter);
        }
    }
    return std::nullopt;
}

std::optional<std::string> HardModeRule::CheckCurrentRound(std::u16string_view guess) {
    if (!IsOn()) return std::nullopt;
    RoundController* round = RoundController::Instance.Get();
    if (!round) return std::nullopt;
    const std::u16string answer = round->CurrentAnswer();
    // Zero-filled, so a column without a hint reads as code 0, which FirstViolation takes as no
    // demand.
    std::array<char16_t, kWordSize> hints{};
    for (size_t c = 0; c < kWordSize; ++c)
        if (round->columnHasHint[c]) hints[c] = round->columnHintLetter[c];
    std::vector<Row> rows;
    // The stored round holds exactly the guesses on the board (a revive empties both), whichever
    // kind of round is in play.
    if (const auto session = round->Record().LoadSession())
        for (const std::u16string& word : session->submittedWords) {
            // FirstViolation would skip such a word as well; dropping it here also keeps it away
            // from the evaluator.
            if (word.size() != kWordSize) continue;
            Row row{word, {}};
            GuessEvaluator::Evaluate(word, answer, row.states);
            rows.push_back(std::move(row));
        }
    return FirstViolation(rows, hints, guess);
}

}  // namespace game
