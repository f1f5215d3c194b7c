/*
 * Checks a small on-screen keyboard, built afresh for each test: which keys the controller
 * registers, how a key's state and tint change, and how input reaches the round. Registration
 * happens while the scene is built or, for a key outside the controller, on its first frame.
 * Presses travel from a key, the controller or queued typed text to the GameManager, where the
 * tests read the column and the letters back. Time moves when a test runs frames, so some are run
 * before input times are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "game/round/GameManager.h"
#include "game/round/InputController.h"
#include "game/round/KeyboardController.h"
#include "game/round/KeyboardKey.h"
#include "game/round/RoundTestSupport.h"

namespace game {
namespace {

using testing::Frames;
const engine::Color kAbsent{0.5f, 0.5f, 0.5f, 1}, kPresent{1, 0.7f, 0.2f, 1}, kCorrect{0.3f, 0.8f, 0.3f, 1};

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshWorld();
        // The scope stays open until SetUp returns, after the keys have their values and colours,
        // so the registry is built from finished keys and can be read without running a frame.
        engine::World::BuildScope scope;
        auto* root = engine::GameObject::Create("Root");
        root->AddComponent<InputController>();
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* board = engine::GameObject::Create("Keyboard", root);
        controller = board->AddComponent<KeyboardController>();
        first = MakeKey(board, u"ب");
        // A second key for the same letter: the registry must keep the first and leave this one
        // out.
        second = MakeKey(board, u"ب");
        upper = MakeKey(board, u"Q");
        // A key outside the controller registers before its first frame.
        outside = MakeKey(root, u"ت");
        MakeKey(board, u"ENTER");
        MakeKey(board, u"BACK");
    }
    void TearDown() override { engine::World::Reset(); }

    KeyboardKey* MakeKey(engine::GameObject* parent, const std::u16string& value) {
        auto* obj = engine::GameObject::Create("Key", parent);
        // The key is tinted through this Image, which Tint() reads back.
        obj->AddComponent<engine::Image>();
        auto* key = obj->AddComponent<KeyboardKey>();
        key->keyValue = value;
        key->absentColor = kAbsent;
        key->presentColor = kPresent;
        key->correctColor = kCorrect;
        return key;
    }
    engine::Color Tint(KeyboardKey* k) { return k->GetComponent<engine::Image>()->GetColor(); }

    GameManager* game = nullptr;
    KeyboardController* controller = nullptr;
    KeyboardKey *first = nullptr, *second = nullptr, *upper = nullptr, *outside = nullptr;
};

TEST_F(Keys, RegistryKeepsTheFirstKeyOfALetterLowerCasedAndSkipsLongValues) {
    EXPECT_EQ(controller->GetKey(u'ب'), first);
    EXPECT_EQ(controller->GetKey(u'q'), upper);
    EXPECT_EQ(controller->GetKey(u'Q'), upper);
    EXPECT_EQ(controller->GetKey(u'ت'), nullptr);  // not before its first frame
    Frames(1);
    EXPECT_EQ(controller->GetKey(u'ت'), outside);
    EXPECT_EQ(controller->GetKey(u'ب'), first);
    // Six keys were made; the duplicate ب, ENTER and BACK drop out, which leaves ب, q and ت.
    EXPECT_EQ(controller->Keys().size(), 3u);  // ENTER and BACK are not letters
    // A long value such as ENTER is not registered under its first letter either.
    EXPECT_EQ(controller->GetKey(u'E'), nullptr);
}

// States rank Neutral, Absent, Present, Correct, and an update to a lower one is ignored: Correct
// followed by Present and Absent stays Correct and keeps its tint.
TEST_F(Keys, AKeyOnlyEverMovesUpUntilReset) {
    using S = LetterState;
    const struct {
        std::vector<S> updates;
        S final;
        engine::Color tint;
    } cases[] = {
        {{S::Correct, S::Present, S::Absent}, S::Correct, kCorrect},
        {{S::Absent, S::Present}, S::Present, kPresent},
        {{S::Absent, S::Neutral}, S::Absent, kAbsent},
        {{S::Present, S::Absent, S::Correct}, S::Correct, kCorrect},
    };
    for (const auto& c : cases) {
        // The cases share one key, so without the reset the Correct of the first case would
        // outlast the others.
        first->ResetKey();
        EXPECT_FALSE(first->IsRevealed());
        for (S s : c.updates) first->UpdateState(s);
        EXPECT_EQ(first->CurrentState(), c.final);
        EXPECT_EQ(Tint(first), c.tint);
        EXPECT_TRUE(first->IsRevealed());
    }
    second->UpdateState(S::Absent);
    controller->ResetKeyboard();
    EXPECT_EQ(first->CurrentState(), S::Neutral);
    EXPECT_EQ(Tint(first), engine::Color::White());
    EXPECT_EQ(second->CurrentState(), S::Absent) << "only registered keys are reset";
}

TEST_F(Keys, PressesReachTheRoundFlowUnlessTheRoundIsOver) {
    Frames(3);
    upper->PressKey();
    EXPECT_EQ(game->currentCol, 1);
    EXPECT_EQ(game->currentWordChars[0], u'q');  // lower-cased on the way
    const float pressedAt = controller->LastInputTime();
    // Time has to pass here for the strict comparison below to hold.
    Frames(3);
    controller->OnScreenKeyPressed(u"BACK");
    EXPECT_EQ(game->currentCol, 0);
    EXPECT_GT(controller->LastInputTime(), pressedAt);
    controller->OnScreenKeyPressed(u"BACK");  // at column 0: nothing but the time
    EXPECT_EQ(game->currentCol, 0);

    game->gameOver = true;
    const float before = controller->LastInputTime();
    // Lets time pass, so a press that still recorded its time would show.
    Frames(3);
    first->PressKey();
    controller->OnScreenKeyPressed(u"ENTER");
    EXPECT_EQ(game->currentCol, 0);
    EXPECT_EQ(controller->LastInputTime(), before);
}

TEST_F(Keys, PhysicalKeyboardForwardsLettersBackspaceAndEnterOnly) {
    Frames(1);
    // Typed letters keep their case, unlike the on-screen Q above. The column goes to 1, 2, back
    // to 1 and to 2 again.
    engine::Input::QueueTyped(u"A1!ب ،\b\u0628");
    Frames(1);
    // A and ب typed, digit, punctuation and space ignored, ب deleted, ب typed again.
    EXPECT_EQ(game->GetCurrentWordString(), u"Aب");
    // Two letters are in the row already, so three of these four fill it.
    engine::Input::QueueTyped(u"\u062A\u062A\u062A\u062A");  // a sixth letter is refused
    Frames(1);
    EXPECT_EQ(game->currentCol, 5);
    EXPECT_EQ(game->GetCurrentWordString(), u"Aبتتت");
    const float before = controller->LastInputTime();
    // Enter submits the full row but leaves the last input time alone.
    engine::Input::QueueTyped(u"\r");
    Frames(1);
    EXPECT_EQ(controller->LastInputTime(), before);
    EXPECT_EQ(game->currentCol, 0) << "not a word: the row is emptied";
}

}  // namespace
}  // namespace game
