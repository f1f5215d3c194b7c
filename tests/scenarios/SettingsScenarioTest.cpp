// The settings popup, the first-run tutorial, the letter palette and the shared result, in the
// real main scene, pressed the way a player presses them.
#include <gtest/gtest.h>

#include "GamePageFixture.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/round/KeyboardKey.h"
#include "game/round/PopupController.h"
#include "game/round/ShareResult.h"
#include "game/services/AudioManager.h"
#include "game/shell/SettingsPopupUI.h"
#include "game/shell/TutorialManager.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Theme.h"

namespace game::testing {
namespace {

// Presses buttons by object path, then reads the outcome from sprites, colours, stored
// preferences, the log of played sounds and the clipboard. SettingsScene opens its popup from the
// game page, while TutorialScene builds its own launch so that a chosen first-run flag is stored
// before the main scene loads. Frames are run between presses to let popups and pages finish
// moving. Where a test must tell a saved value from one merely set, it reopens the preferences
// before reading. The share text's format is also checked directly, with no scene.
constexpr const char* kSettings = "Main/Popups/Settings";
constexpr const char* kTutorial = "Main/Popups/Tutorial";

class SettingsScene : public GamePageScene {
protected:
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failure ends the helper rather than the calling test.
    void OpenSettings() {
        Click(std::string(kGame) + "/SettingsButton");
        Frames(30);
        ASSERT_TRUE(Find(kSettings)->IsActiveInHierarchy());
    }
    std::string SpriteOf(const char* row) {
        auto* image =
            Find(std::string(kSettings) + "/Panel/" + row + "/Toggle")->GetComponent<engine::Image>();
        // An image without a sprite reads as an empty name, so a missing picture fails the
        // comparison instead of crashing the test.
        return image->GetSprite() ? image->GetSprite()->name : "";
    }
    void Toggle(const char* row) { Click(std::string(kSettings) + "/Panel/" + row + "/Toggle"); }
    // Counts starts rather than asking what plays now: a track started again adds a second entry,
    // while muting and unmuting leave the count alone.
    static int MusicStarts() {
        int n = 0;
        for (const auto& s : engine::Audio::PlayedLog())
            if (s.output == engine::AudioOutput::Music) ++n;
        return n;
    }
    static int EffectsPlayed() {
        int n = 0;
        for (const auto& s : engine::Audio::PlayedLog())
            if (s.output == engine::AudioOutput::Effects) ++n;
        return n;
    }
};

// One starting value for both audio switches, the sprite it must show and the value a single press
// must store.
struct StoredSwitch {
    const char* name;
    // nullopt means the key is deleted, which is a different case from a stored 0.
    std::optional<int> stored;
    const char* shown;
    int afterPress;
};

TEST_F(SettingsScene, EachSwitchShowsOnlyAStoredOneAsOnAndAPressFlipsIt) {
    // A missing key counts as on, so the press stores 0. A stored 5 counts as off, because on is
    // the value 1 and not just any non-zero number; the press then stores 1, not 0.
    const StoredSwitch cases[] = {
        {"absent", std::nullopt, "toggle_on", 0},
        {"off", 0, "toggle_off", 1},
        {"five", 5, "toggle_off", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {AudioManager::AUDIO_SFX_KEY, AudioManager::AUDIO_MUSIC_KEY}) {
            if (c.stored)
                (*prefs)->SetInt(key, *c.stored);
            else
                (*prefs)->DeleteKey(key);
        }
        (*prefs)->Save();
        // The values are saved first, so the relaunched game starts from them.
        Relaunch();
        OpenSettings();
        EXPECT_EQ(SpriteOf("Sfx"), c.shown);
        EXPECT_EQ(SpriteOf("Music"), c.shown);
        Toggle("Sfx");
        Toggle("Music");
        // The fallback of -1 is neither 0 nor 1, so a key that was never written fails here.
        EXPECT_EQ(engine::Preferences::Global().GetInt(AudioManager::AUDIO_SFX_KEY, -1), c.afterPress);
        EXPECT_EQ(engine::Preferences::Global().GetInt(AudioManager::AUDIO_MUSIC_KEY, -1), c.afterPress);
        const char* now = c.afterPress == 1 ? "toggle_on" : "toggle_off";
        EXPECT_EQ(SpriteOf("Sfx"), now);
        EXPECT_EQ(SpriteOf("Music"), now);
        // Written through: a relaunch without a further save still has them.
        prefs->Reopen();
        EXPECT_EQ((*prefs)->GetInt(AudioManager::AUDIO_SFX_KEY, -1), c.afterPress);
    }
}

TEST_F(SettingsScene, EffectsOffSilencesPressesAndTheTogglesThemselvesMakeNoSound) {
    OpenSettings();
    // Counted after the popup is open, so sounds made on the way there don't matter.
    const int before = EffectsPlayed();
    Toggle("Sfx");
    // Music goes off and on again, which leaves effects as the one switch changed for the presses
    // below.
    Toggle("Music");
    Toggle("Music");
    EXPECT_EQ(EffectsPlayed(), before) << "a toggle press plays no sound of its own";
    // With effects on this same press plays "click", as the close button test checks; here the
    // count must stay still.
    Click(std::string(kSettings) + "/Panel/CloseButton");
    Frames(30);
    EXPECT_FALSE(Find(kSettings)->IsActiveInHierarchy());
    TypeOnScreen(Answer().substr(0, 1));
    EXPECT_EQ(EffectsPlayed(), before);
}

// Off means muted and still playing. The track runs on silently for 120 frames, and the count of
// starts is still 1 after it is switched back on.
TEST_F(SettingsScene, MusicOffAndOnMutesTheRunningTrackWithoutStartingItAgain) {
    ASSERT_EQ(MusicStarts(), 1);
    ASSERT_TRUE(engine::Audio::Music().playing);
    OpenSettings();
    Toggle("Music");
    EXPECT_TRUE(engine::Audio::Music().muted);
    EXPECT_TRUE(engine::Audio::Music().playing);
    Frames(120);
    Toggle("Music");
    EXPECT_FALSE(engine::Audio::Music().muted);
    EXPECT_TRUE(engine::Audio::Music().playing);
    EXPECT_EQ(MusicStarts(), 1);
}

TEST_F(SettingsScene, CloseButtonAndBackKeyCloseWithTheCloseSound) {
    OpenSettings();
    // Taken after opening, so that only the closing press can raise the count.
    const int clicks = Played("click");
    Click(std::string(kSettings) + "/Panel/CloseButton");
    EXPECT_EQ(Played("click"), clicks + 1);
    Frames(30);
    EXPECT_FALSE(Find(kSettings)->IsActiveInHierarchy());
    OpenSettings();
    engine::Input::QueueBack();
    Frames(30);
    EXPECT_FALSE(Find(kSettings)->IsActiveInHierarchy());
}

TEST_F(SettingsScene, HighContrastRecoloursTheBoardInPlayAndKeysAndSurvivesARelaunch) {
    // A wrong guess that shares a letter with the answer, so something on the board is coloured.
    std::u16string guess;
    // Keeps the first word that shares at least one letter with the answer; once guess is filled,
    // the later words are skipped.
    for (const auto& w : WrongWords(200))
        if (guess.empty() && w.find_first_of(Answer()) != std::u16string::npos) guess = w;
    ASSERT_FALSE(guess.empty());
    Guess(guess);
    // Lets the guess finish on the board before the palette changes, so the checks below see tiles
    // already coloured being recoloured.
    Frames(120);
    EXPECT_EQ(Theme::LetterColours().correct, Theme::TileCorrect);
    OpenSettings();
    Toggle("Palette");
    EXPECT_EQ(SpriteOf("Palette"), "toggle_on");
    EXPECT_EQ(Theme::LetterColours().correct, Theme::TileCorrectHighContrast);
    EXPECT_EQ(Theme::LetterColours().present, Theme::TilePresentHighContrast);
    // Counts the correct and present tiles compared, because the loop would pass without checking
    // anything if the guess had coloured none.
    int checked = 0;
    for (int c = 0; c < 5; ++c) {
        Tile* tile = TileAt(0, c);
        const auto* image = tile->GetGameObject()->GetComponent<engine::Image>();
        if (tile->CurrentState == LetterState::Correct) {
            EXPECT_EQ(image->GetColor(), Theme::TileCorrectHighContrast);
            ++checked;
        }
        if (tile->CurrentState == LetterState::Present) {
            EXPECT_EQ(image->GetColor(), Theme::TilePresentHighContrast);
            ++checked;
        }
    }
    for (KeyboardKey* key : engine::World::FindObjectsOfType<KeyboardKey>(true)) {
        const LetterState state = key->CurrentState();
        // A neutral key has no result from a guess, so it has no palette colour to compare.
        if (state == LetterState::Neutral) continue;
        // Only correct and present differ between the palettes; an absent key is expected in the
        // same colour as before.
        const engine::Color want = state == LetterState::Correct   ? Theme::TileCorrectHighContrast
                                   : state == LetterState::Present ? Theme::TilePresentHighContrast
                                                                   : Theme::TileAbsent;
        EXPECT_EQ(key->keyImage->GetColor(), want);
    }
    ASSERT_GT(checked, 0) << "the guess coloured no letter; pick another fixture word";
    Relaunch();
    // Reads the colour the tile would use for a correct letter, so no guess is needed after the
    // relaunch.
    EXPECT_EQ(TileAt(0, 0)->correctColor, Theme::TileCorrectHighContrast);
    OpenSettings();
    EXPECT_EQ(SpriteOf("Palette"), "toggle_on");
    Toggle("Palette");
    EXPECT_EQ(TileAt(0, 0)->correctColor, Theme::TileCorrect);
}

// The help page's examples take the palette the board has, whichever way it is switched.
TEST_F(SettingsScene, TheHowToPlayExamplesFollowThePalette) {
    const std::string learn = "Main/Pages/LearnPage/Card/Example";
    // Example and column are numbered from 0: colourOf(2, 3) reads Example2/Row/Tile3.
    auto colourOf = [&](int example, int column) {
        return Find(learn + std::to_string(example) + "/Row/Tile" + std::to_string(column))
            ->GetComponent<engine::Image>()
            ->GetColor();
    };
    // The order matters: each pass presses the switch once, so the first turns high contrast on
    // and the second turns it off again.
    for (bool highContrast : {true, false}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "usual");
        OpenSettings();
        Toggle("Palette");
        Click(std::string(kSettings) + "/Panel/CloseButton");
        Frames(30);
        Click(std::string(kGame) + "/LearnButton");
        Frames(kSlideFrames);
        const LetterPalette want = highContrast ? Theme::HighContrastLetters : Theme::UsualLetters;
        // The coloured tile of each example: column 0, 1 and 3 (see the page).
        EXPECT_EQ(colourOf(0, 0), want.correct);
        EXPECT_EQ(colourOf(1, 1), want.present);
        EXPECT_EQ(colourOf(2, 3), want.absent);
        Click("Main/Pages/LearnPage/BackButton");
        Frames(kSlideFrames);
    }
}

TEST_F(SettingsScene, TheSharedResultHasTheSquaresAndNeverALetterOfTheAnswer) {
    const std::u16string answer = Answer();
    const auto wrong = WrongWords(1);
    Guess(wrong[0]);
    Guess(Answer());
    // Waits up to 600 frames for the end popup; the assertion after it catches a popup that never
    // came.
    for (int i = 0; i < 600 && !PopupController::Instance->IsShowing(); ++i) Frames(1);
    ASSERT_TRUE(PopupController::Instance->IsShowing());
    Click(std::string(kGame) + "/RoundEndPopup/Panel/Share");
    const std::string text = engine::Platform::ClipboardText();
    // rfind with position 0 can match only at the start, so this tests a prefix. One wrong guess
    // and then the answer make 2/6.
    EXPECT_EQ(text.rfind(std::string(ShareResult::GameName) + " #1 2/6\n", 0), 0u) << text;
    // The newline in front ties the five green squares to the start of a row.
    EXPECT_NE(text.find("\n🟩🟩🟩🟩🟩"), std::string::npos) << text;
    // Past the heading (the game's own name has Persian letters): squares only.
    const std::string grid = text.substr(text.find('\n'));
    // Each letter is turned into UTF-8 by itself, since the shared text is UTF-8 and the answer
    // UTF-16.
    for (char16_t c : answer) EXPECT_EQ(grid.find(WordText::ToUtf8(std::u16string(1, c))), std::string::npos);
    EXPECT_TRUE(MessageShown(PopupController::SharedMessage));
}

TEST(ShareResultText, LossesReadXAndTheHighContrastSquaresReplaceGreenAndYellow) {
    using S = LetterState;
    // The two rows hold all three states, so each square is checked in both palettes. A win counts
    // the rows, here 2/6, while a loss reads X/6 with the same rows.
    const std::vector<ShareResult::Row> rows = {{S::Absent, S::Present, S::Correct, S::Absent, S::Absent},
                                                {S::Correct, S::Correct, S::Present, S::Absent, S::Correct}};
    EXPECT_EQ(ShareResult::Text(rows, 12, false, false),
              std::string(ShareResult::GameName) + " #12 X/6\n⬜🟨🟩⬜⬜\n🟩🟩🟨⬜🟩");
    EXPECT_EQ(ShareResult::Text(rows, 12, true, true),
              std::string(ShareResult::GameName) + " #12 2/6\n⬜🟦🟧⬜⬜\n🟧🟧🟦⬜🟧");
    // Without rows the text is the heading alone, with no line break after it.
    EXPECT_EQ(ShareResult::Text({}, 3, true, false), std::string(ShareResult::GameName) + " #3 X/6");
}

class TutorialScene : public GamePageScene {
protected:
    // Starts the game from its first scene with the given flag, or with none for nullopt. The flag
    // is saved before the preferences are reopened, since a value only set would not survive that.
    void LaunchWith(std::optional<int> stored) {
        if (stored)
            (*prefs)->SetInt(TutorialManager::TUTORIAL_SHOWN_KEY, *stored);
        else
            (*prefs)->DeleteKey(TutorialManager::TUTORIAL_SHOWN_KEY);
        (*prefs)->Save();
        engine::World::Reset();
        prefs->Reopen();
        FreshWorld();
        engine::Canvas::SetScreenSize(540, 960);
        GameScenes::Register();
        engine::World::LoadScene(0);
        // Frame by frame: the panel must be right from the main scene's very first frame.
        for (int i = 0; i < kMaxLoadFrames && engine::World::CurrentSceneIndex() != 1; ++i) Frames(1);
        Frames(1);
    }
};

TEST_F(TutorialScene, FirstLaunchShowsThePanelAndClosingStoresTheFlagAndShrinksItAway) {
    LaunchWith(std::nullopt);
    ASSERT_TRUE(Find(kTutorial)->IsActiveInHierarchy());
    // Full size already in the first frame: the panel does not grow in, though it shrinks when
    // closed.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find(std::string(kTutorial) + "/Panel"))->GetLocalScale().x, 1);
    const int clicks = Played("click");
    Click(std::string(kTutorial) + "/Panel/CloseButton");
    EXPECT_EQ(Played("click"), clicks + 1);
    // Reopened before any frame runs, so the flag must have been saved by the press itself and not
    // at the end of the shrinking.
    prefs->Reopen();
    EXPECT_EQ((*prefs)->GetInt(TutorialManager::TUTORIAL_SHOWN_KEY, 0), 1) << "saved at once";
    // The shrinking takes more than 10 frames and is over by 20.
    Frames(10);
    EXPECT_TRUE(Find(kTutorial)->IsActiveInHierarchy()) << "still shrinking";
    Frames(10);
    EXPECT_FALSE(Find(kTutorial)->IsActiveInHierarchy());
}

TEST_F(TutorialScene, QuittingWithThePanelUpShowsItAgainAndAnyNonZeroFlagNeverShowsIt) {
    LaunchWith(std::nullopt);
    ASSERT_TRUE(Find(kTutorial)->IsActiveInHierarchy());
    LaunchWith(std::nullopt);
    EXPECT_TRUE(Find(kTutorial)->IsActiveInHierarchy());
    // Unlike the audio switches, where 5 reads as off, any non-zero value counts here, so 2 and -1
    // hide the panel just as 1 does.
    for (int stored : {1, 2, -1}) {
        SCOPED_TRACE(stored);
        LaunchWith(stored);
        EXPECT_FALSE(Find(kTutorial)->IsActiveInHierarchy());
    }
}

}  // namespace
}  // namespace game::testing
