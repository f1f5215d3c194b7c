// The end of a round on the real game page: the score show and its coins, the win and loss
// popups, and the retry offer's branches, pressed through the popups' own buttons.
#include <gtest/gtest.h>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/PopupController.h"
#include "game/round/RetryPopupUI.h"
#include "game/round/RoundShellHooks.h"
#include "game/round/ScoreAnimator.h"
#include "game/round/WordText.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Theme.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;
using Sdk = engine::RewardedVideoSdk;

constexpr int kFramesPerSecond = 60;
// Rounds to the nearest whole frame: 3.5 s gives 210 frames and 0.45 s gives 27. The timing tests
// add several waits together, so a frame lost to truncation would shift their narrow limits.
int FramesFor(float seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + 0.5f);
}

class RoundEnd : public testing::GamePageScene {
protected:
    // The SDK's static state outlives the scene, so it is reset once the scene is gone. Otherwise
    // the fill mode set by RetryForAVideo would carry over into the next test.
    void TearDown() override {
        GamePageScene::TearDown();
        Sdk::Reset();
    }
    PopupController* EndPopup() { return PopupController::Instance.Get(); }
    // Looked up at every call and not kept, because many tests relaunch and a stored pointer would
    // still name the popup of the earlier launch.
    RetryPopupUI* Retry() { return engine::World::FindObjectOfType<RetryPopupUI>(); }
    ScoreAnimator* Show() { return engine::World::FindObjectOfType<ScoreAnimator>(); }
    const GameStats& Stats() { return game->statsManager->GetStats(); }
    int Coins() { return CurrencyManager::Instance->Get(CurrencyType::Coin); }
    // A missing object reads as an empty string, but one that is found must have a Text.
    // CoinCounter can't parse an empty string as a number, so there a missing label ends in an
    // exception.
    std::string LabelText(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj ? obj->GetComponent<engine::Text>()->GetText() : "";
    }
    engine::Rect CanvasRect(engine::GameObject* obj) {
        // The layout is brought up to date first, so that a part shown or resized in this frame is
        // measured where it will be drawn. Corners 0 and 2 are opposite ones, and their difference
        // gives the width and height.
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    engine::Rect CanvasRect(const std::string& path) { return CanvasRect(Find(path)); }
    std::string ScoreLabel() { return LabelText(std::string(kGame) + "/TopBar/Scores/Score/Value"); }
    // The coin counter on the game page: it catches up with the store step by step.
    int CoinCounter() { return std::stoi(LabelText(std::string(kGame) + "/TopBar/Currencies/Coin/Value")); }
    // The balance in the file, read the way the next launch reads it.
    int CoinsOnDisk() {
        // A second store object opened on the same path sees what was written to the file, not
        // what the running game holds in memory. The default of -1 tells a missing key from a
        // balance of 0.
        engine::Preferences file;
        EXPECT_TRUE(file.Open((*prefs)->FilePath()));
        return file.GetInt(CurrencyManager::COIN_KEY, -1);
    }
    std::string HighScoreLabel() { return LabelText(std::string(kGame) + "/TopBar/Scores/HighScore/Value"); }
    std::string EndText() { return EndPopup()->popupMessageText->GetText(); }
    size_t Indicators() { return Find(std::string(kGame) + "/ScoreIndicators")->GetChildCount(); }
    void ClickNext() { Click(std::string(kGame) + "/RoundEndPopup/Panel/Next"); }
    void ClickRetry(const char* button) { Click(std::string(kGame) + "/RetryPopup/Panel/" + button); }
    engine::Color PriceColour() { return Retry()->price->value->GetColor(); }
    // A cached configuration that pays `coins` per step; read by the next launch.
    void PayPerStep(int coins) {
        (*prefs)->SetString(ConfigManager::CACHED_CONFIG_KEY,
                            R"({"version":99,"defaultCoins":200,"retryPrice":60,"winCoinEachStep":)" +
                                std::to_string(coins) + "}");
        (*prefs)->Save();
        // The configuration is saved before this relaunch, and the relaunch replaces the scene, so
        // call it before a round is played and before balances are read.
        Relaunch();
    }
};

TEST_F(RoundEnd, AFirstRowWinPaysSixStepsAndOpensTheWinPopupAfterThreeAndAHalfSeconds) {
    const std::u16string answer = Answer();
    const int coins = Coins();
    const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
    ASSERT_GT(perStep, 0);
    // The log isn't cleared here, so sounds are counted as the difference from this reading.
    const int scoreSounds = Played("score");
    Guess(answer);
    // The highest score is written at once, the score only by the count-up.
    EXPECT_EQ(HighScoreLabel(), "6");
    EXPECT_EQ(ScoreLabel(), "0");
    EXPECT_TRUE(Show()->IsPlaying());
    EXPECT_TRUE(Find(std::string(kGame) + "/InputBlocker")->IsActiveInHierarchy());
    EXPECT_EQ(Coins(), coins + 6 * perStep) << "the whole win is stored at once";
    EXPECT_EQ(CoinCounter(), coins) << "the counter waits for the winning row to turn";
    // The waits add up: 27 frames here, then 6, 75 and 100 make 208, two short of the 210 that 3.5
    // s takes. The last 3 bring it to 211, so the popup is pinned to within three frames.
    Frames(FramesFor(0.45f));
    EXPECT_EQ(CoinCounter(), coins) << "the row is still turning";
    Frames(FramesFor(0.1f));
    EXPECT_EQ(CoinCounter(), coins + 2 * perStep) << "the steps shown during the turn are paid together";

    // This reaches 1.8 s. The steps come 0.3 s apart, so all six are shown and paid by now, while
    // the popup is still 1.7 s away.
    Frames(FramesFor(1.25f));
    EXPECT_EQ(Indicators(), 6u);
    EXPECT_EQ(Played("score") - scoreSounds, 6);
    EXPECT_EQ(Coins(), coins + 6 * perStep);
    EXPECT_EQ(CoinCounter(), coins + 6 * perStep);
    Frames(FramesFor(1.7f) - 2);
    EXPECT_FALSE(EndPopup()->IsShowing()) << "not before 3.5 s";
    Frames(3);
    EXPECT_TRUE(EndPopup()->IsShowing());
    EXPECT_EQ(Played("win"), 1);
    EXPECT_EQ(EndText(), PopupController::Sentence(PopupController::WinText, answer));
    EXPECT_EQ(ScoreLabel(), "6");
    EXPECT_EQ(Indicators(), 0u) << "the indicators went into the score";
    EXPECT_FALSE(Find(std::string(kGame) + "/InputBlocker")->IsActiveInHierarchy());
    EXPECT_EQ(Coins(), coins + 6 * perStep);

    // Next: the popup goes and the next answer's round starts once it has.
    const int index = round->wordLoader->answerIndex;
    ClickNext();
    EXPECT_EQ(game->currentRow, 0);
    // Next only starts the hide, so right after the click the finished round is still the current
    // one.
    EXPECT_TRUE(game->IsGameOver()) << "the round starts after the hide";
    Frames(FramesFor(0.3f));
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_FALSE(EndPopup()->IsShowing());
    // The index was read before Next and already pointed at the following word, so the new round
    // must take the pool's word at that place.
    EXPECT_EQ(Answer(), round->wordLoader->answerWordPool[static_cast<size_t>(index)]);
    EXPECT_NE(Answer(), answer);
    EXPECT_EQ(TileText(0, 0), "");
}

TEST_F(RoundEnd, StepsAndCoinsFollowTheWinningRowAndThePricePerStep) {
    struct Case {
        int row;
        int perStep;  // -1: the built-in configuration's
        // One step for each row not used up, with the winning row counted: 6 - row. Row 0 gives 6
        // and row 5 gives 1.
        int steps;
        // Each step takes 0.3 s and the rest of the show 1.7 s. For row 3 that is 3 * 0.3 + 1.7 =
        // 2.6 s.
        float secondsToPopup;
    } cases[] = {{0, -1, 6, 3.5f}, {3, -1, 3, 2.6f}, {5, -1, 1, 2.0f}, {2, 0, 4, 2.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", per step " + std::to_string(c.perStep));
        // The cached configuration stays in the preferences, so the case that sets one comes last
        // and the -1 cases before it still run on the built-in values.
        if (c.perStep >= 0) PayPerStep(c.perStep);
        const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
        if (c.perStep >= 0) {
            ASSERT_EQ(perStep, c.perStep);
        }
        for (const auto& w : WrongWords(static_cast<size_t>(c.row))) Guess(w);
        // Read after the relaunch and the wrong guesses, so the differences below belong to the
        // winning guess alone.
        const int coins = Coins();
        const int score = Stats().currentScore;
        const int sounds = Played("score");
        Guess(Answer());
        EXPECT_EQ(Stats().currentScore, score + c.steps);
        // Two frames early and then three more put the popup inside a narrow window: for 2.6 s it
        // must be absent after 154 frames and present after 157.
        Frames(FramesFor(c.secondsToPopup) - 2);
        EXPECT_FALSE(EndPopup()->IsShowing());
        // Holds for a price of 0 as well: the four steps are still shown and heard, and they add
        // no coins.
        EXPECT_EQ(Played("score") - sounds, c.steps);
        EXPECT_EQ(Coins(), coins + c.steps * perStep);
        EXPECT_EQ(CoinCounter(), coins + c.steps * perStep);
        Frames(3);
        EXPECT_TRUE(EndPopup()->IsShowing());
        EXPECT_EQ(ScoreLabel(), std::to_string(score + c.steps));
        ClickNext();
        Frames(FramesFor(0.3f));
        // The next case types into the round that Next has started, so going on without one would
        // only produce failures that say nothing.
        ASSERT_FALSE(game->IsGameOver());
    }
}

// The win's one save holds every coin of it: the show only counts them onto the counter, so
// a kill at any moment of it loses nothing and a relaunch pays nothing twice.
TEST_F(RoundEnd, TheWinsOneSaveHoldsEveryCoinAndTheShowOnlyCountsThemUp) {
    const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
    ASSERT_GT(perStep, 0);
    const int coins = Coins();
    const long long commits = (*prefs)->CommitCount();
    Guess(Answer());
    // Checked before a frame runs, so the commit belongs to the guess itself and not to the show
    // that follows it.
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1) << "the win is one save";
    EXPECT_EQ(CoinsOnDisk(), coins + 6 * perStep) << "right after the win's save";
    EXPECT_EQ(CoinCounter(), coins) << "the counter waits for the winning row to turn";
    Frames(FramesFor(0.7f));  // three of six steps shown
    // After 0.7 s the steps at 0, 0.3 and 0.6 s have been shown, which leaves three. It is
    // asserted because the relaunch below has to happen with coins still uncounted.
    ASSERT_EQ(Show()->UnshownSteps(), 3);
    EXPECT_EQ(CoinCounter(), coins + 3 * perStep);
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1) << "the show writes nothing";

    // Killed here: nothing after the win's save reaches the file, and nothing is missing.
    Relaunch();
    EXPECT_EQ(Coins(), coins + 6 * perStep);
    EXPECT_EQ(CoinCounter(), coins + 6 * perStep);
    EXPECT_EQ(Stats().currentScore, 6);

    // A clean quit mid-show writes no second payment.
    Guess(Answer());
    Frames(FramesFor(0.4f));
    // Unlike the bare relaunch above, this goes through the quit and a further save, the places
    // where coins still being counted could be paid a second time.
    engine::World::Quit();
    (*prefs)->Save();
    Relaunch();
    // Two first-row wins at six steps each. Anything above 12 steps would mean that one of the
    // endings paid again.
    EXPECT_EQ(Coins(), coins + 12 * perStep);

    // The page destroyed mid-show leaves the store as the win saved it.
    const int before = Coins();
    Guess(Answer());
    Frames(1);
    engine::GameObject::Destroy(Find(kGame));
    Frames(1);
    EXPECT_EQ(CoinsOnDisk(), before + 6 * perStep);
    // Shown is the amount the counter displays, which trails the balance while a show runs. With
    // the page gone nothing is left to count it up, so it must already equal the full balance.
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), before + 6 * perStep)
        << "no coins are held back once the show is gone";
}

TEST_F(RoundEnd, ANewRoundDuringTheShowEndsItPaidInFullWithoutAPopup) {
    const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
    const int coins = Coins();
    Guess(Answer());
    // Two of the six steps have been shown by now, so the new round cuts the show off with four
    // steps still to go.
    Frames(FramesFor(0.4f));
    round->StartNewRound();
    EXPECT_FALSE(Show()->IsPlaying());
    EXPECT_EQ(Coins(), coins + 6 * perStep);
    EXPECT_EQ(CoinCounter(), coins + 6 * perStep) << "the counter caught up at once";
    EXPECT_FALSE(Find(std::string(kGame) + "/InputBlocker")->IsActiveInHierarchy());
    // Long enough for the popup of the dropped show to have appeared, had its timer been left
    // running.
    Frames(FramesFor(4));
    EXPECT_FALSE(EndPopup()->IsShowing());
    EXPECT_EQ(Indicators(), 0u);
    // A wrong guess that moves on to the next row shows that typing and submitting both work,
    // which the blocker's state alone would not.
    Guess(WrongWords(1)[0]);
    EXPECT_EQ(game->currentRow, 1) << "the page takes presses again";
}

TEST_F(RoundEnd, SixWrongThenAcceptingTheLossShowsTheAnswerAndScoreZero) {
    Guess(Answer());  // a score to lose
    Frames(FramesFor(3.6f));
    ClickNext();
    Frames(FramesFor(0.3f));
    ASSERT_EQ(ScoreLabel(), "6");

    const std::u16string answer = Answer();
    const int loseSounds = Played("lose");
    OutOfGuesses();
    Frames(FramesFor(0.4f));
    EXPECT_TRUE(Retry()->IsShowing());
    EXPECT_EQ(Played("lose") - loseSounds, 1);
    ClickRetry("NoThanks");
    // The loss is reported when the offer is turned down. Until then the round is only out of
    // guesses, and a retry could still save it.
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Played("lose") - loseSounds, 2) << "once for the offer, once for the loss popup";
    EXPECT_TRUE(EndPopup()->IsShowing());
    EXPECT_EQ(EndText(), PopupController::Sentence(PopupController::LoseText, answer));
    // Accepting the loss wipes the current score, while the highest score keeps the 6 from the win
    // before.
    EXPECT_EQ(ScoreLabel(), "0");
    EXPECT_EQ(HighScoreLabel(), "6");
    Frames(FramesFor(0.3f));
    EXPECT_FALSE(Retry()->IsShowing());
    ClickNext();
    Frames(FramesFor(0.3f));
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_NE(Answer(), answer);
}

TEST_F(RoundEnd, RetryForCoinsShortOrExact) {
    struct Case {
        // The price is 60, so 59 is the largest balance that must be refused and 60 the smallest
        // that must be taken.
        int coins;
        bool revived;
    } cases[] = {{59, false}, {60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        int shopRequests = 0;
        // Counts the requests for the shop. It is declared after the counter it captures, so the
        // binding goes before the counter does at the end of each pass.
        engine::Subscription shopHook = RoundShellHooks::openShop.Bind([&] { ++shopRequests; });
        SetCoins(c.coins);
        OutOfGuesses();
        Frames(FramesFor(0.4f));
        ASSERT_TRUE(Retry()->IsShowing());
        EXPECT_EQ(PriceColour(), c.revived ? Theme::PriceAffordable : Theme::PriceShort)
            << "coloured when the offer opens";
        const int refusals = Played("no_more");
        ClickRetry("RetryCoins");
        EXPECT_FALSE(Retry()->IsShowing()) << "closes either way";
        EXPECT_EQ(!game->IsGameOver(), c.revived);
        if (c.revived) {
            EXPECT_EQ(game->currentRow, 0);
            EXPECT_EQ(Coins(), 0);
            EXPECT_EQ(shopRequests, 0);
            // The revive has to clear the stored words too. If they stayed, the next launch would
            // bring back a round that is out of guesses although the player has paid.
            EXPECT_TRUE(Stored()->submittedWords.empty());
        } else {
            // Rows run from 0 to 5, so 6 means that every row is used.
            EXPECT_EQ(game->currentRow, 6) << "still out of guesses";
            EXPECT_EQ(Coins(), 59);
            EXPECT_EQ(Played("no_more") - refusals, 1);
            EXPECT_TRUE(MessageShown(RetryPopupUI::NotEnoughCoinsMessage));
            EXPECT_EQ(shopRequests, 1);
            EXPECT_EQ(Stored()->submittedWords.size(), 6u);
            // Back on the page nothing can be typed; a new round brings the offer back.
            Frames(FramesFor(0.3f));
            Click(KeyPath(Answer()[0]));
            EXPECT_EQ(game->currentCol, 0);
            // The round is still unanswered, so this call doesn't hand out a free one: it reports
            // being out of guesses again, which takes the fixture's count from 1 to 2.
            round->StartNewRound();
            Frames(1);
            EXPECT_EQ(outOfGuesses, 2);
            EXPECT_TRUE(Retry()->IsShowing());
            // The refused case ends with a paid retry, so the relaunch at the foot of the loop
            // doesn't bring the offer back into the next case.
            SetCoins(60);
            ClickRetry("RetryCoins");
            ASSERT_FALSE(game->IsGameOver());
        }
        Relaunch();
    }
}

TEST_F(RoundEnd, AShopRequestWithoutAShopIsLogged) {
    SetCoins(0);
    OutOfGuesses();
    Frames(FramesFor(0.4f));
    // Capturing starts just before the click, so lines logged while the scene was launched are not
    // searched.
    testing::LogCapture log;
    ClickRetry("RetryCoins");
    bool logged = false;
    for (const auto& line : log.lines)
        logged = logged || line.text.find("Shop requested") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RoundEnd, RetryForAVideo) {
    enum class Video { None, ClosedEarly, Watched };
    for (Video v : {Video::None, Video::ClosedEarly, Video::Watched}) {
        SCOPED_TRACE(static_cast<int>(v));
        engine::World::Reset();
        Sdk::Reset();  // the network outlives the world: forget the video it loaded
        Sdk::SetMode(v == Video::None ? Sdk::Mode::NoFill : Sdk::Mode::Fill);
        // Comes after both resets and the choice of mode, so the scene starts under this case's
        // network and asks it for a video afresh.
        Relaunch();
        const int coins = Coins();
        OutOfGuesses();
        Frames(FramesFor(Sdk::FillDelay + 0.5f));
        ASSERT_TRUE(Retry()->IsShowing());
        const int refusals = Played("no_more");
        ClickRetry("RetryAd");
        // With no video to play, the offer stays open after the refusal, as the checks below
        // confirm. A refusal for lack of coins closes it instead.
        if (v == Video::None) {
            EXPECT_EQ(Played("no_more") - refusals, 1);
            EXPECT_TRUE(MessageShown(RetryPopupUI::NoVideoMessage));
        } else {
            ASSERT_TRUE(Sdk::IsShowing());
            EXPECT_TRUE(Retry()->IsShowing()) << "open while the video plays";
            if (v == Video::ClosedEarly) {
                Frames(FramesFor(1));
                // One second in, the video hasn't finished, so closing it must earn nothing.
                Sdk::CloseVideo();
            } else {
                Frames(FramesFor(Sdk::GetVideoDuration() + 0.2f));
                // The wait goes slightly past the video's end. Whether it is still on screen or
                // has already gone, it ends up closed, and only a video still showing is closed by
                // hand.
                if (Sdk::IsShowing()) Sdk::CloseVideo();
            }
            Frames(2);
        }
        const bool revived = v == Video::Watched;
        EXPECT_EQ(!game->IsGameOver(), revived);
        EXPECT_EQ(Retry()->IsShowing(), !revived);
        EXPECT_EQ(game->currentRow, revived ? 0 : 6);
        EXPECT_EQ(Coins(), coins) << "a video costs no coins";
        if (!revived) {
            // Declining ends the round. A round left out of guesses brings its offer back at every
            // launch, which would spoil the next pass.
            ClickRetry("NoThanks");
            ASSERT_EQ(lost, 1);
        }
    }
}

TEST_F(RoundEnd, SixWrongThenRetryForCoinsThenWin) {
    SetCoins(100);
    OutOfGuesses();
    Frames(FramesFor(0.4f));
    ClickRetry("RetryCoins");
    // 100 less the price of 60.
    EXPECT_EQ(Coins(), 40);
    Frames(FramesFor(0.3f));
    const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
    Guess(Answer());
    EXPECT_EQ(won, 1);
    EXPECT_EQ(wonOnRow, 0) << "a revived round starts on the first row again";
    Frames(FramesFor(3.6f));
    EXPECT_TRUE(EndPopup()->IsShowing());
    EXPECT_EQ(Coins(), 40 + 6 * perStep);
    // The six wrong guesses before the retry cost no points: the revived round scores like a fresh
    // first-row win.
    EXPECT_EQ(Stats().currentScore, 6);
}

TEST_F(RoundEnd, APendingProgressPopupTakesTheNextButtonOnce) {
    int pending = 1, shown = 0;
    // The hook's answer decides what Next does: true means that a popup was shown and no round may
    // start, false lets the round begin. It gives true once and false from then on.
    engine::Subscription progressHook = RoundShellHooks::showProgressPopupIfPending.Bind([&] {
        if (pending == 0) return false;
        --pending;
        ++shown;
        return true;
    });
    Guess(Answer());
    Frames(FramesFor(3.6f));
    ClickNext();
    Frames(FramesFor(0.3f));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(game->IsGameOver()) << "no round started";
    // Opened by hand because the round is still over and no further win can be played. This second
    // Next finds nothing pending and has to start the round.
    EndPopup()->ShowWin(Answer());
    Frames(FramesFor(0.4f));
    ClickNext();
    Frames(FramesFor(0.3f));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(game->IsGameOver());
}

// Each ending has its own heading, picture and answer display; a win shows what it earned once
// the count-up is over, and every shown part sits inside the panel, which fits them.
TEST_F(RoundEnd, EachEndingShowsItsOwnHeadingPictureAndWhatTheRoundEarned) {
    using Ending = PopupController::Ending;
    struct Case {
        Ending ending;
        const char* heading;
        engine::Color headingColour;
        const char* art;
        bool answerTiles;
        // Left at its default for the win, where no tiles are shown and the value isn't read.
        engine::Color tileTint;
    };
    const Case cases[] = {
        {Ending::Win, PopupController::WinHeading, Theme::WinHeading.colour, "Win", false, {}},
        {Ending::Lose, PopupController::LoseHeading, Theme::LoseHeading.colour, "Lose", true,
         Theme::LoseAnswerTile.tint},
        {Ending::Skip, PopupController::SkipHeading, Theme::SkipHeading.colour, "Skip", true,
         Theme::SkipAnswerTile.tint},
    };
    const std::string panel = std::string(kGame) + "/RoundEndPopup/Panel";
    const int perStep = ConfigManager::Instance->GetActiveConfig().winCoinEachStep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        const std::u16string answer = Answer();
        if (c.ending == Ending::Win) {
            for (const auto& w : WrongWords(2)) Guess(w);
            Guess(answer);
            // Two wrong guesses put the win on row 2, worth 4 steps, so the popup is due at 4 *
            // 0.3 + 1.7 = 2.9 s. A tenth of a second later the earnings must not have started
            // counting.
            Frames(FramesFor(2.9f + 0.1f));
            ASSERT_TRUE(EndPopup()->IsShowing());
            EXPECT_EQ(LabelText(panel + "/Earned/Points/Value"), RtlTextHelper::Ltr("+0"))
                << "counts up from nothing";
        } else if (c.ending == Ending::Lose) {
            for (const auto& w : WrongWords(6)) Guess(w);
            Frames(FramesFor(0.4f));
            ClickRetry("NoThanks");
        } else {
            // One skip is added first, so that the press has one to spend whatever the balance
            // was.
            CurrencyManager::Instance->Add(CurrencyType::Skip, 1);
            Click(std::string(kGame) + "/TopBar/PowerUps/Skip");
        }
        // Gives the win's earnings time to count up from +0 to their final values, and the other
        // two popups time to open fully.
        Frames(FramesFor(1.2f));
        ASSERT_TRUE(EndPopup()->IsShowing());
        EXPECT_EQ(EndPopup()->CurrentEnding(), c.ending);
        EXPECT_EQ(LabelText(panel + "/Heading"), c.heading);
        EXPECT_EQ(Find(panel + "/Heading")->GetComponent<engine::Text>()->GetColor(), c.headingColour);
        for (const char* art : {"Win", "Lose", "Skip"})
            EXPECT_EQ(Find(panel + "/Art/" + art)->IsActiveSelf(), std::string(art) == c.art) << art;

        engine::GameObject* tiles = Find(panel + "/Answer");
        EXPECT_EQ(tiles->IsActiveSelf(), c.answerTiles);
        if (c.answerTiles) {
            for (size_t i = 0; i < answer.size(); ++i) {
                const std::string tile = panel + "/Answer/Tile" + std::to_string(i + 1);
                // Takes one UTF-16 unit per tile, which is right as long as every letter of the
                // answer fits in one unit. The tiles are named from 1, hence i + 1.
                EXPECT_EQ(LabelText(tile + "/Letter"), WordText::ToUtf8(answer.substr(i, 1)));
                const engine::Color tint = Find(tile)->GetComponent<engine::Image>()->GetColor();
                EXPECT_EQ(tint, c.tileTint);
                EXPECT_NE(tint, Theme::TileCorrect) << "never the win's green";
            }
            // The first letter at the right, as the word reads.
            EXPECT_GT(CanvasRect(panel + "/Answer/Tile1").x, CanvasRect(panel + "/Answer/Tile5").x);
        }
        // Hides the fixture's counter of the same name for the rest of this pass.
        const bool won = c.ending == Ending::Win;
        EXPECT_EQ(Find(panel + "/Earned")->IsActiveSelf(), won);
        if (won) {
            // Row 2 earns 6 - 2 = 4 points, and the coins are the same 4 steps times the price per
            // step.
            EXPECT_EQ(LabelText(panel + "/Earned/Points/Value"), RtlTextHelper::Ltr("+4"));
            EXPECT_EQ(LabelText(panel + "/Earned/Coins/Value"),
                      RtlTextHelper::Ltr("+" + std::to_string(4 * perStep)));
        }
        // Nothing shown leaves the panel.
        const engine::Rect card = CanvasRect(panel);
        engine::GameObject* p = Find(panel);
        for (size_t i = 0; i < p->GetChildCount(); ++i) {
            engine::GameObject* part = p->GetChild(i);
            // Hidden parts take no room and may lie anywhere. The rfind from position 0 is a test
            // for a name that starts with "Gap": such parts are spacers with nothing to show.
            if (!part->IsActiveSelf() || part->GetName().rfind("Gap", 0) == 0) continue;
            const engine::Rect r = CanvasRect(part);
            SCOPED_TRACE(part->GetName());
            // Checked up and down only, with half a canvas unit allowed for rounding in the
            // layout.
            EXPECT_GE(r.y, card.y - 0.5f) << part->GetName();
            EXPECT_LE(r.y + r.height, card.y + card.height + 0.5f) << part->GetName();
        }
        // Next also starts the round that the following case plays, so the popup must be gone
        // before the loop goes on.
        ClickNext();
        Frames(FramesFor(0.4f));
        ASSERT_FALSE(EndPopup()->IsShowing());
    }
}

}  // namespace
}  // namespace game
