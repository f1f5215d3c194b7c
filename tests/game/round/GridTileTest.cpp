/*
 * Builds a board of six rows and five columns from minimal tiles and checks how its cells respond
 * to highlighting, typing, hints, colours, flips and resets. The fixture connects a GridManager to
 * a RoundController and gives it SmallTile as the template; every test runs one frame before it
 * looks up a tile. Hints go from the round's per-column arrays through ApplyHintsToRow into the
 * tiles, while letters and states are set on a tile directly. Results are read back from each
 * tile's image, texts and transform, after enough frames for a running animation to settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/GridManager.h"
#include "game/round/RoundController.h"
#include "game/round/RoundTestSupport.h"
#include "game/round/Tile.h"

namespace game {
namespace {

using engine::Color;
using testing::Frames;

// All five tints differ, so a colour read from a tile identifies the rule that set it.
const Color kDefault{1, 1, 1, 1}, kHint{1, 0.8f, 0.5f, 1}, kAbsent{0.5f, 0.5f, 0.5f, 1},
    kPresent{1, 0.7f, 0.2f, 1}, kCorrect{0.3f, 0.8f, 0.3f, 1};

// Serves as the grid's tile template, so it must return a complete tile under the given parent: an
// image, two child texts, both sprites and the five colours.
engine::GameObject* SmallTile(engine::GameObject* parent) {
    auto* obj = engine::GameObject::Create("Tile", parent);
    engine::RectTransform::Of(obj)->SetSizeDelta({100, 100});
    auto* image = obj->AddComponent<engine::Image>();
    auto* mainObj = engine::GameObject::Create("Main", obj);
    auto* hintObj = engine::GameObject::Create("Hint", obj);
    auto* tile = obj->AddComponent<Tile>();
    tile->mainText = mainObj->AddComponent<engine::Text>();
    tile->hintText = hintObj->AddComponent<engine::Text>();
    // The hint starts hidden by its inactive object; its text component stays enabled.
    hintObj->SetActive(false);
    (void)image;  // taken by the tile itself: backgroundImage is left unset on purpose
    tile->whiteSprite = engine::Sprite::Get("tile_white");
    tile->brownSprite = engine::Sprite::Get("tile_brown");
    tile->defaultColor = kDefault;
    tile->hintActiveColor = kHint;
    tile->absentColor = kAbsent;
    tile->presentColor = kPresent;
    tile->correctColor = kCorrect;
    return obj;
}

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshWorld();
        engine::World::BuildScope scope;
        auto* root = engine::GameObject::Create("Root");
        round = root->AddComponent<RoundController>();
        auto* tiles = engine::GameObject::Create("Tiles", root);
        grid = root->AddComponent<GridManager>();
        grid->tileTemplate = &SmallTile;
        grid->tilesParent = tiles;
    }
    void TearDown() override { engine::World::Reset(); }

    Tile* At(int r, int c) { return grid->GetTile(r, c); }
    Color Tint(Tile* t) { return t->GetComponent<engine::Image>()->GetColor(); }
    const engine::Sprite* Sprite(Tile* t) { return t->GetComponent<engine::Image>()->GetSprite(); }
    // Two switches can hide a hint, the text component and its object, so both have to be on.
    // Checking one alone would miss a hint that is set but not drawn.
    bool HintVisible(Tile* t) {
        return t->hintText->IsEnabled() && t->hintText->GetGameObject()->IsActiveSelf();
    }
    float ScaleX(Tile* t) { return t->GetComponent<engine::RectTransform>()->GetLocalScale().x; }

    RoundController* round = nullptr;
    GridManager* grid = nullptr;
};

TEST_F(Board, CreatedRowByRowAndOnlyTheActiveCellGrows) {
    Frames(1);
    EXPECT_EQ(grid->tilesParent->GetChildCount(), 30u);
    // Children are in row order, so index 7 is row 1, column 2 (1 * 5 + 2), and names count from
    // zero.
    EXPECT_EQ(grid->tilesParent->GetChild(7)->GetName(), "Tile1_2");
    EXPECT_FALSE(grid->GetRow(6));
    EXPECT_FALSE(grid->GetRow(-1));
    ASSERT_TRUE(grid->GetRow(5));
    EXPECT_EQ((*grid->GetRow(5))[4], At(5, 4));
    Frames(20);
    // Twenty frames let the scale animation finish; the active cell ends at 1.12 and its neighbour
    // stays at 1.
    EXPECT_NEAR(ScaleX(At(0, 0)), 1.12f, 1e-4);
    EXPECT_NEAR(ScaleX(At(0, 1)), 1.f, 1e-4);

    // Columns end at 4. The call must still shrink the cell that was highlighted before.
    grid->UpdateActiveTile(2, 5);  // off the board: nothing highlighted
    Frames(20);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_NEAR(ScaleX(At(r, c)), 1.f, 1e-4) << r << "," << c;

    // Restarting the highlight every frame never stacks tweens on a tile.
    for (int i = 0; i < 5; ++i) {
        grid->UpdateActiveTile(0, i);
        Frames(1);
    }
    // A new highlight has to replace the running tween; two at once would pull the same scale in
    // different directions.
    EXPECT_LE(engine::TweenManager::Count(At(0, 4)->GetComponent<engine::RectTransform>()), 1);
}

TEST_F(Board, TypingOverAHintHidesItAndDeletingShowsItAgain) {
    Frames(1);
    // The round stores hints by column; the row they appear in is chosen by the call.
    round->columnHasHint[2] = true;
    round->columnHintLetter[2] = u'ب';
    grid->ApplyHintsToRow(6);  // off the board: nothing
    grid->ApplyHintsToRow(1);
    Tile* t = At(1, 2);
    EXPECT_TRUE(t->HasHint());
    EXPECT_TRUE(HintVisible(t));
    EXPECT_EQ(t->hintText->GetText(), "ب");
    EXPECT_EQ(Tint(t), kHint);
    // The hint must not spread to the same column of another row or to another column of the same
    // row.
    EXPECT_FALSE(At(0, 2)->HasHint());
    EXPECT_FALSE(At(1, 1)->HasHint());

    t->SetLetter(u'س');
    EXPECT_EQ(t->mainText->GetText(), "س");
    EXPECT_FALSE(HintVisible(t));
    // Typing takes the tile out of its hint look entirely, but the hint is kept so that deleting
    // the letter can bring it back.
    EXPECT_EQ(Tint(t), kDefault);
    EXPECT_EQ(Sprite(t), t->brownSprite);
    t->ClearLetter();
    EXPECT_EQ(t->mainText->GetText(), "");
    EXPECT_TRUE(HintVisible(t));
    EXPECT_EQ(Tint(t), kHint);

    // The round still holds the hint for this column, so a reset must not copy it back into the
    // tiles.
    grid->ResetAllTiles();
    EXPECT_FALSE(t->HasHint());
    EXPECT_FALSE(HintVisible(t));
    EXPECT_EQ(Tint(t), kDefault);
}

// A cell typed over and then reset or hinted again (a revive) must show its hint, not only hold it.
TEST_F(Board, AHintSetAgainAfterTypingIsDrawn) {
    Frames(1);
    Tile* t = At(0, 1);
    t->SetHint(u'ب');
    t->SetLetter(u'س');
    ASSERT_FALSE(HintVisible(t));

    t->ResetState();
    EXPECT_TRUE(t->hintText->IsEnabled()) << "a reset cell keeps nothing from the typing";
    // A reset removes the hint by switching off the object and turns the text component on again.
    // Were the component left off, the next SetHint would activate the object and still draw
    // nothing.
    EXPECT_FALSE(t->hintText->GetGameObject()->IsActiveSelf());
    t->SetHint(u'ب');
    EXPECT_TRUE(HintVisible(t));
    EXPECT_TRUE(t->hintText->IsActiveAndEnabled());
    EXPECT_EQ(t->hintText->GetText(), "ب");

    // Hinted again while a letter is typed: the typed letter stays the one shown.
    t->SetLetter(u'س');
    t->SetHint(u'ب');
    EXPECT_FALSE(HintVisible(t));
    t->ClearLetter();
    EXPECT_TRUE(HintVisible(t));
}

TEST_F(Board, SetStateColoursAtOnceAndNeutralKeepsTheTint) {
    Frames(1);
    Tile* t = At(0, 0);
    const struct {
        LetterState state;
        Color tint;
    } cases[] = {
        {LetterState::Absent, kAbsent}, {LetterState::Present, kPresent}, {LetterState::Correct, kCorrect}};
    for (const auto& c : cases) {
        t->SetState(c.state);
        EXPECT_EQ(Sprite(t), t->whiteSprite);
        EXPECT_EQ(Tint(t), c.tint);
        EXPECT_EQ(t->CurrentState, c.state);
    }
    // Neutral has no tint of its own, so the colour of the last case, Correct, remains. Getting
    // the default look back takes ResetState.
    t->SetState(LetterState::Neutral);
    EXPECT_EQ(Sprite(t), t->whiteSprite);
    EXPECT_EQ(Tint(t), kCorrect);
}

TEST_F(Board, FlipChangesColourOnceEdgeOnAndEndsWhereItStarted) {
    Frames(1);
    Tile* t = At(0, 0);
    auto* rt = t->GetComponent<engine::RectTransform>();
    t->SetLetter(u'ا');
    // Several ways of cutting the same half-second into frames.
    for (float dt : {1.f / 60.f, 1.f / 30.f, 0.07f}) {
        // Without this the second pass would start in the Present tint already, and no colour
        // change could be counted.
        t->ResetState();
        t->ApplyStateWithAnimation(LetterState::Present);
        int changes = 0;
        float angleAtChange = 0;
        Color last = Tint(t);
        float maxAngle = 0;
        // The limit of 200 frames ends the loop if a flip never finishes; the checks after it
        // would then fail instead of the test hanging.
        for (int i = 0; i < 200 && t->IsFlipping(); ++i) {
            engine::World::Step(dt);
            const float angle = rt->GetLocalRotation().EulerAngles().y;
            // Euler angles may come back between 180 and 360 for a turn the other way; 350 is
            // folded to 10 so that the maximum measures the real tilt.
            maxAngle = std::max(maxAngle, angle > 180 ? 360 - angle : angle);
            if (!(Tint(t) == last)) {
                ++changes;
                angleAtChange = angle;
                last = Tint(t);
            }
        }
        EXPECT_EQ(changes, 1) << dt;
        // The frame that changes the colour has to show the tile edge-on, even with steps of 0.07
        // s, which do not divide half a second evenly. Otherwise the swap would be visible on a
        // partly turned face.
        EXPECT_NEAR(angleAtChange, 90, 0.5) << dt;
        EXPECT_NEAR(maxAngle, 90, 0.5) << dt;
        // Exact equality, not nearness: a small leftover angle would add up over repeated flips.
        EXPECT_EQ(rt->GetLocalRotation(), engine::Quaternion::Identity()) << dt;
        EXPECT_EQ(Tint(t), kPresent);
    }
}

TEST_F(Board, ResetDuringAFlipStopsItUnturnedAndUncoloured) {
    Frames(1);
    Tile* t = At(3, 3);
    auto* rt = t->GetComponent<engine::RectTransform>();
    t->ApplyStateWithAnimation(LetterState::Correct);
    Frames(5);
    // Makes sure the flip is really under way, since the reset would otherwise have nothing to
    // interrupt.
    EXPECT_NE(rt->GetLocalRotation(), engine::Quaternion::Identity());
    grid->ResetAllTiles();
    EXPECT_EQ(rt->GetLocalRotation(), engine::Quaternion::Identity());
    // Long enough for a flip that survived the reset to reach its colour change and show up in the
    // checks below.
    Frames(60);
    EXPECT_EQ(t->CurrentState, LetterState::Neutral);
    EXPECT_EQ(Tint(t), kDefault);
    EXPECT_EQ(Sprite(t), t->brownSprite);
    EXPECT_EQ(rt->GetLocalRotation(), engine::Quaternion::Identity());
}

TEST_F(Board, ResetAllTilesEmptiesEverythingAndHighlightsTheFirstCell) {
    Frames(1);
    // Column 0 gets a hint in each row, so the reset meets cells with hint, letter and state
    // together as well as cells without a hint.
    round->columnHasHint[0] = true;
    round->columnHintLetter[0] = u'ن';
    for (int r = 0; r < 6; ++r) {
        grid->ApplyHintsToRow(r);
        for (int c = 0; c < 5; ++c) {
            At(r, c)->SetLetter(u'د');
            At(r, c)->SetState(LetterState::Absent);
        }
    }
    grid->ResetAllTiles();
    Frames(20);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            Tile* t = At(r, c);
            EXPECT_EQ(t->mainText->GetText(), "");
            EXPECT_FALSE(t->HasHint());
            EXPECT_FALSE(HintVisible(t));
            EXPECT_EQ(t->CurrentState, LetterState::Neutral);
            EXPECT_EQ(Sprite(t), t->brownSprite);
            // Only the first cell may end up enlarged, at 1.12, since a reset also returns the
            // highlight to the start of the board.
            EXPECT_NEAR(ScaleX(t), (r == 0 && c == 0) ? 1.12f : 1.f, 1e-4);
        }
}

}  // namespace
}  // namespace game
