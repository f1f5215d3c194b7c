// Runs what the player does in a round: typing into the current row, submitting guesses,
// winning, running out of guesses, revive and confirmed loss, and rebuilding a saved round.
// One instance for the whole process; it survives scene loads.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/economy/RoundOutcomes.h"
#include "game/round/WordRules.h"
#include "game/services/Service.h"

namespace game {

class EnterKey;
class GameStatsManager;
class GridManager;
class GuessEvaluator;
class RoundController;
class RoundRecord;
class SessionData;

class GameManager : public engine::Behaviour,
                    public RoundOutcomes,
                    public Service<GameManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    // The cheat word: a fixed five letters that are not a valid guess.
    static constexpr std::u16string_view CheatCode = u"کدرمز";
    static constexpr int CheatCodeHintWordReward = 10;
    static constexpr const char* CheatCodeMessage = "۱۰ راهنمای حرف دریافت شد";

    // Set in the scene. The round flow never calls the statistics; other features reach them here.
    engine::Ref<GameStatsManager> statsManager;
    engine::Ref<GridManager> gridManager;
    engine::Ref<GuessEvaluator> evaluator;
    engine::Ref<EnterKey> enterKey;

    // A rule above the round (hard mode) that may refuse a valid guess: the player's message, or
    // none to take it. Unbound, every valid guess is taken.
    static inline engine::Hook<std::optional<std::string>(std::u16string_view guess)> guessRule;

    engine::Event<> OnInvalidWord;
    // The endings of a paying round (the endless one): coins, score, level, statistics, the win
    // streak and the retry offer listen to these.
    engine::Event<> OnGameWon;
    engine::Event<> OnGameLost;
    engine::Event<> OnOutOfGuesses;
    // The ending of a round that pays nothing (the word of the day), won or lost: its sixth
    // wrong guess ends it at once, with no retry.
    engine::Event<bool> OnUnpaidRoundEnded;
    // Raised at the end of RevivePlayer, whoever asked for it.
    engine::Event<> OnRevived;

    int32_t currentRow = 0;  // 0..6; 6 once every row is used
    int32_t currentCol = 0;  // 0..5: letters typed in the current row
    std::array<char16_t, kWordSize> currentWordChars{};
    bool gameOver = false;

    bool IsGameOver() const { return gameOver; }
    // Whether the round in play pays; true without a round controller.
    bool IsPaidRound() const;
    int32_t CurrentRow() const { return currentRow; }
    int32_t CurrentCol() const { return currentCol; }

    void AddLetter(char16_t letter);
    void DeleteLetter();
    void SubmitWord();
    void RevivePlayer();
    // The retry offer's paid revive: spends `coins` and revives; false (nothing changes) when
    // the balance is short or there is no currency service.
    bool ReviveFor(int coins);
    void ConfirmLoss();
    void ResetForNewRound();
    void RestoreSession(const SessionData& data);
    // A round that cannot start: empty board, nothing highlighted, every input ignored.
    void HaltRound();
    std::u16string GetCurrentWordString() const;

    static bool IsCheatCode(std::u16string_view word) { return word == CheatCode; }

    // What the statistics listen to; the row does not advance on a correct guess.
    engine::Event<>& GameWonEvent() override { return OnGameWon; }
    engine::Event<>& GameLostEvent() override { return OnGameLost; }
    int WinRow() const override { return currentRow; }
    GameStatsManager* Stats() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CheckWordValidity();
    void RedeemCheatCode();
    void HandleInvalidSubmit();
    void RefuseGuess(const std::string& message);
    void HandleHintRegistered(int row);
    void ClearCurrentRow();
    void SetEnterNotReady();
    void UpdateActiveTile(int row, int col);
    void ApplyHintsToRow(int row);
    void SubscribeToRound();
    static RoundRecord* CurrentRecord();

    // The hint notifications of the current RoundController; a reloaded scene brings a new
    // one, which announces itself through OnInstanceClaimed.
    engine::Subscription hintRegistered;
    engine::Subscription roundClaimed;
};

}  // namespace game
