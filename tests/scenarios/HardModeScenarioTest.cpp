// Hard mode in the real main scene: switched in the settings popup between rounds only, and
// refusing a valid guess that drops what earlier rows showed, without counting it.
#include <gtest/gtest.h>

#include "GamePageFixture.h"
#include "engine/prefs/Preferences.h"
#include "game/daily/HardModeRule.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/KeyboardKey.h"
#include "game/shell/SettingsPopupUI.h"

namespace game::testing {
namespace {

constexpr const char* kSettings = "Main/Popups/Settings";

class HardModeScene : public GamePageScene {
protected:
    void FlipHardMode() {
        Click(std::string(kGame) + "/SettingsButton");
        Frames(30);
        ASSERT_TRUE(Find(kSettings)->IsActiveInHierarchy());
        Click(std::string(kSettings) + "/Panel/HardMode/Toggle");
        Click(std::string(kSettings) + "/Panel/CloseButton");
        Frames(30);
        ASSERT_FALSE(Find(kSettings)->IsActiveInHierarchy());
    }
    std::string HardModeSprite() {
        auto* image = Find(std::string(kSettings) + "/Panel/HardMode/Toggle")->GetComponent<engine::Image>();
        return image->GetSprite() ? image->GetSprite()->name : "";
    }
    static int StoredSwitch() {
        return engine::Preferences::Global().GetInt(HardModeRule::HARD_MODE_KEY, -1);
    }

    // A wrong first guess that shows at least one green or yellow, and a valid second guess that
    // drops one of them: the refusal that guess gets.
    struct Pair {
        std::u16string first, breaking;
        std::string refusal;
    };
    Pair FindPair() {
        const auto words = WrongWords(400);
        for (const auto& first : words) {
            HardModeRule::Row row{first, {}};
            GuessEvaluator::Evaluate(first, Answer(), row.states);
            for (const auto& second : words)
                if (const auto refusal = HardModeRule::FirstViolation({row}, {}, second))
                    return {first, second, *refusal};
        }
        return {};
    }
};

TEST_F(HardModeScene, OnARefusedGuessCountsNothingAndItSwitchesOnlyBetweenRounds) {
    EXPECT_EQ(StoredSwitch(), -1) << "off by default, nothing stored";
    const Pair pair = FindPair();
    ASSERT_FALSE(pair.first.empty());

    // Switched on before the first guess: taken, stored and drawn.
    FlipHardMode();
    EXPECT_EQ(StoredSwitch(), 1);
    EXPECT_EQ(HardModeSprite(), "toggle_on");

    Guess(pair.first);
    ASSERT_EQ(game->currentRow, 1);

    // Mid-round the switch refuses with the refusal sound and the message.
    const int noMore = Played("no_more");
    FlipHardMode();
    EXPECT_EQ(StoredSwitch(), 1);
    EXPECT_EQ(HardModeSprite(), "toggle_on");
    EXPECT_EQ(Played("no_more"), noMore + 1);
    EXPECT_TRUE(MessageShown(SettingsPopupUI::HardModeMidRoundMessage));

    // The breaking guess: the message and the wrong-word sound; no row, no stored guess, no key
    // colour; the letters stay typed for the player to mend.
    std::vector<LetterState> keysBefore;
    for (char16_t c : pair.breaking)
        keysBefore.push_back(KeyboardController::Instance->GetKey(c)->CurrentState());
    const int wrong = Played("wrong_word");
    Guess(pair.breaking);
    EXPECT_EQ(game->currentRow, 1);
    EXPECT_EQ(game->currentCol, kWordLength);
    EXPECT_EQ(Played("wrong_word"), wrong + 1);
    EXPECT_EQ(invalid, 0) << "a valid word, not an invalid one";
    EXPECT_TRUE(MessageShown(pair.refusal)) << pair.refusal;
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->submittedWords, std::vector<std::u16string>{pair.first});
    for (size_t i = 0; i < kWordSize; ++i)
        EXPECT_EQ(KeyboardController::Instance->GetKey(pair.breaking[i])->CurrentState(), keysBefore[i]);
    for (int c = 0; c < kWordLength; ++c) EXPECT_EQ(TileAt(1, c)->CurrentState, LetterState::Neutral);

    // The first guess again keeps every letter it showed: taken.
    for (int i = 0; i < kWordLength; ++i) Click(std::string(kGame) + "/Keyboard/Row3/Back");
    Guess(pair.first);
    EXPECT_EQ(game->currentRow, 2);

    // Between rounds (this one won, the next not begun) the switch is taken again and stored.
    Guess(Answer());
    ASSERT_EQ(won, 1);
    Relaunch();
    ASSERT_EQ(game->currentRow, 0);
    FlipHardMode();
    EXPECT_EQ(StoredSwitch(), 0);
    EXPECT_EQ(Played("no_more"), noMore + 1);
    Relaunch();
    EXPECT_EQ(StoredSwitch(), 0);

    // Off, the same pair is simply two guesses.
    const Pair again = FindPair();
    ASSERT_FALSE(again.first.empty());
    Guess(again.first);
    Guess(again.breaking);
    EXPECT_EQ(game->currentRow, 2);
}

}  // namespace
}  // namespace game::testing
