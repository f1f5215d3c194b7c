// The win-streak challenge in the real main scene, pressed through its own button and popups:
// the locked and cooling-down button, registration, five won rounds each ending on the progress
// popup instead of a new round, the claim opening the chest, a lost round's cooldown face, and a
// deadline reached while the main page is on screen.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "game/economy/GameStatsManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/WinStreakManager.h"
#include "game/round/PopupController.h"
#include "game/services/PopupRegistry.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/PageManager.h"
#include "game/shell/WinStreakProgressPopupUI.h"
#include "game/ui/ProgressRing.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kButton = "Main/Pages/Main/WinStreak";
constexpr const char* kRegister = "Main/Popups/WinStreakRegister";
constexpr const char* kProgress = "Main/Popups/WinStreakProgress";
constexpr int kMaxRoundEndFrames = 8 * 60;

class WinStreakScene : public GamePageScene {
protected:
    void SetUp() override {
        engine::Clock::Set(*engine::DateTime::FromParts(2026, 3, 1, 9, 0, 0));
        GamePageScene::SetUp();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        engine::Clock::UseSystem();
    }
    // A player with `wins` rounds won, on the main page of a fresh launch.
    void OnMainPageAtLevel(int wins) {
        const std::string n = std::to_string(wins);
        (*prefs)->SetString(GameStatsManager::STATS_KEY, R"({"played":)" + n + R"(,"win":)" + n + "}");
        (*prefs)->Save();
        Relaunch(false);
    }
    WinStreakManager& Streak() { return *WinStreakManager::Instance.Get(); }
    bool Shown(const std::string& path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj && obj->IsActiveInHierarchy();
    }
    bool Open(const char* popup) {
        for (const std::string& path : PopupRegistry::Paths())
            if (path == popup) return true;
        return false;
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* obj = Find(path);
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    std::string Face() { return Find(kButton)->GetComponent<engine::Image>()->GetSprite()->name; }
    float Ring() { return Find(std::string(kButton) + "/Ring")->GetComponent<ProgressRing>()->Progress(); }
    std::string Panel(const char* part) { return std::string(kProgress) + "/Panel/" + part; }
    static std::string Framed(const std::string& text) { return RtlTextHelper::Ltr(text); }

    void Register() {
        Click(kButton);
        Frames(kSlideFrames);
        ASSERT_TRUE(Open(kRegister));
        Click(std::string(kRegister) + "/Panel/Register");
        Frames(kSlideFrames);
        ASSERT_TRUE(Open(kProgress));
    }
    // Closes the progress popup with its continue button, and starts the next round from the
    // main page it leads to.
    void ContinueAndStart() {
        Click(Panel("Continue"));
        Frames(kSlideFrames);
        ASSERT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Main);
        PressStart();
    }
    // The round's end popup's next button, once the score show has opened it.
    void NextAfterRoundEnd() {
        for (int i = 0; i < kMaxRoundEndFrames && !PopupController::Instance->IsShowing(); ++i) Frames(1);
        ASSERT_TRUE(PopupController::Instance->IsShowing());
        Click(std::string(kGame) + "/RoundEndPopup/Panel/Next");
        Frames(kSlideFrames);
    }
};

TEST_F(WinStreakScene, BelowLevelThreeTheButtonIsGreyWithoutRingOrTimerAndSaysWhy) {
    OnMainPageAtLevel(2);
    EXPECT_EQ(Face(), "button_gray");
    EXPECT_FALSE(Shown(std::string(kButton) + "/Ring"));
    EXPECT_FALSE(Shown(std::string(kButton) + "/Timer"));
    EXPECT_TRUE(Shown(std::string(kButton) + "/Caption"));
    Click(kButton);
    EXPECT_TRUE(MessageShown("برای باز کردن چالش به سطح 3 برسید"));
    Frames(kSlideFrames);
    EXPECT_FALSE(Open(kRegister));
    EXPECT_FALSE(Open(kProgress));
}

TEST_F(WinStreakScene, RegisterThenFiveWinsEachEndOnTheProgressPopupAndTheClaimOpensTheChest) {
    OnMainPageAtLevel(3);
    EXPECT_EQ(Face(), "button_blue");
    Click(kButton);
    Frames(kSlideFrames);
    ASSERT_TRUE(Open(kRegister));
    EXPECT_EQ(TextOf(std::string(kRegister) + "/Panel/Description"), "باید 5 بار بدون باخت برنده بشی");
    Click(std::string(kRegister) + "/Panel/Register");
    Frames(kSlideFrames);
    ASSERT_TRUE(Open(kProgress));
    EXPECT_FALSE(Open(kRegister));
    EXPECT_EQ(TextOf(Panel("Progress")), Framed("0/5"));
    // Just under the whole day, falling.
    EXPECT_THAT(TextOf(Panel("Status")), StartsWith(WinStreakProgressPopupUI::RunningPrefix));
    EXPECT_THAT(TextOf(Panel("Status")), HasSubstr(RtlTextHelper::Lrm + "23:59:5"));
    EXPECT_TRUE(Shown(Panel("Continue")));
    EXPECT_FALSE(Shown(Panel("Claim")));

    for (int win = 1; win <= 5; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        if (win == 1) {
            ContinueAndStart();
        }
        const std::u16string answer = Answer();
        Guess(answer);
        NextAfterRoundEnd();
        // The progress popup, not a new round: the answer that was won is still the last one.
        ASSERT_TRUE(Open(kProgress));
        EXPECT_EQ(TextOf(Panel("Progress")), Framed(std::to_string(win) + "/5"));
        EXPECT_TRUE(game->IsGameOver()) << "no round was started";
        if (win < 5) {
            EXPECT_THAT(TextOf(Panel("Status")), StartsWith(WinStreakProgressPopupUI::RunningPrefix));
            EXPECT_TRUE(Shown(Panel("Continue")));
            EXPECT_FALSE(Shown(Panel("Claim")));
            ContinueAndStart();
            EXPECT_NE(Answer(), answer);
        }
    }
    EXPECT_EQ(TextOf(Panel("Status")), WinStreakProgressPopupUI::CompletedText);
    EXPECT_FALSE(Shown(Panel("Continue")));
    EXPECT_TRUE(Shown(Panel("Claim")));
    EXPECT_TRUE(Streak().HasPendingReward());

    const int coins = CurrencyManager::Instance->Get(CurrencyType::Coin);
    Click(Panel("Claim"));
    Frames(kSlideFrames);
    EXPECT_FALSE(Open(kProgress));
    EXPECT_NE(ChestPopupController::Instance->State(), PopupState::Hidden) << "the chest popup opened";
    EXPECT_GT(CurrencyManager::Instance->Get(CurrencyType::Coin), coins) << "credited at the claim";
    EXPECT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Main);
    // Back on the main page: grey, the hour of cooldown running, no ring.
    EXPECT_EQ(Face(), "button_gray");
    EXPECT_FALSE(Shown(std::string(kButton) + "/Ring"));
    EXPECT_THAT(TextOf(std::string(kButton) + "/Timer"), HasSubstr("59:5"));
    EXPECT_EQ(Streak().State(), WinStreakState::Cooldown);
}

TEST_F(WinStreakScene, ALostRoundEndsOnTheCooldownFaceAndTheButtonKeepsItsWinsUntilDismissed) {
    OnMainPageAtLevel(3);
    Register();
    ContinueAndStart();
    Guess(Answer());
    NextAfterRoundEnd();
    ContinueAndStart();
    OutOfGuesses();
    Frames(kSlideFrames);
    Click(std::string(kGame) + "/RetryPopup/Panel/NoThanks");
    Frames(kSlideFrames);
    NextAfterRoundEnd();
    ASSERT_TRUE(Open(kProgress));
    EXPECT_EQ(TextOf(Panel("Progress")), Framed("1/5"));
    EXPECT_THAT(TextOf(Panel("Status")), StartsWith(WinStreakProgressPopupUI::CooldownPrefix));
    EXPECT_THAT(TextOf(Panel("Status")), HasSubstr(RtlTextHelper::Lrm + "59:5"));
    EXPECT_TRUE(Shown(Panel("Continue")));

    // Relaunched before the popup was answered: the failed challenge's wins still show.
    Relaunch(false);
    EXPECT_EQ(Face(), "button_gray");
    EXPECT_TRUE(Shown(std::string(kButton) + "/Ring"));
    EXPECT_FLOAT_EQ(Ring(), 0.2f);
    EXPECT_THAT(TextOf(std::string(kButton) + "/Timer"), HasSubstr("59:5"));
    Click(kButton);
    EXPECT_TRUE(MessageShown("چالش برد متوالی هنوز فعال نیست "));
    Frames(kSlideFrames);
    EXPECT_FALSE(Open(kProgress));
    EXPECT_FALSE(Open(kRegister));
    // Dismissed: the wins are gone from the ring, the cooldown runs on.
    Streak().DismissProgressPopup();
    EXPECT_FALSE(Shown(std::string(kButton) + "/Ring"));
    EXPECT_EQ(Streak().State(), WinStreakState::Cooldown);
}

TEST_F(WinStreakScene, ADeadlineReachedOnTheMainPageTurnsTheButtonGreyInThatFrame) {
    OnMainPageAtLevel(3);
    Register();
    Click(Panel("Continue"));
    Frames(kSlideFrames);
    EXPECT_EQ(Face(), "button_blue");
    EXPECT_TRUE(Shown(std::string(kButton) + "/Ring"));
    EXPECT_THAT(TextOf(std::string(kButton) + "/Timer"), HasSubstr("23:59:"));
    engine::Clock::Advance(engine::TimeSpan::FromHours(24) - engine::TimeSpan::FromSeconds(3));
    Frames(30);
    EXPECT_EQ(Face(), "button_blue");
    EXPECT_THAT(TextOf(std::string(kButton) + "/Timer"), StartsWith(RtlTextHelper::Lrm + "00:0"));
    bool greyInTheFrame = false;
    Streak().OnStateChanged.Add([&] { greyInTheFrame = Streak().State() == WinStreakState::Cooldown; });
    for (int i = 0; i < 4 * 60 && Streak().State() == WinStreakState::Active; ++i) Frames(1);
    ASSERT_EQ(Streak().State(), WinStreakState::Cooldown);
    EXPECT_TRUE(greyInTheFrame);
    EXPECT_EQ(Face(), "button_gray");
    // The whole hour from the frame it was noticed (less the part of a second the stored moment drops).
    const std::string timer = TextOf(std::string(kButton) + "/Timer");
    EXPECT_TRUE(timer == Framed("01:00:00") || timer == Framed("59:59")) << timer;
    // The deadline, not a round: nothing is due at the next round's end.
    EXPECT_FALSE(Streak().TryConsumeProgressPopup());
}

}  // namespace
}  // namespace game::testing
