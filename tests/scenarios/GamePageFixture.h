// The game's real scenes, headless, played through the on-screen keys, over a real preferences
// file that survives a rebuild of the scenes (a relaunch).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/KeyboardController.h"
#include "game/round/RoundController.h"
#include "game/round/RoundTestSupport.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/Tile.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/TutorialManager.h"

namespace game::testing {

class GamePageScene : public ::testing::Test {
protected:
    static constexpr const char* kGame = "Main/Pages/Game";
    static constexpr const char* kMainPage = "Main/Pages/Main";
    static constexpr const char* kStart = "Main/Pages/Main/Start";
    static constexpr int kMaxLoadFrames = 10;
    // A page slide (0.35 s) and a little more.
    static constexpr int kSlideFrames = 30;

    void SetUp() override {
        // The recorded sounds outlive a test: counts must start from this one's.
        engine::Audio::ClearPlayedLog();
        prefs = std::make_unique<PrefsFile>(dir.path / "prefs.db");
        // A fixed shuffle so failures reproduce, and a player whose word hints are spent, so a
        // grant reads as the whole balance.
        (*prefs)->SetInt(WordLoader::ANSWER_SEED_KEY, 1234);
        (*prefs)->SetInt(CurrencyManager::HINT_WORD_KEY, 0);
        // A returning player: the first-run tutorial would cover the board.
        (*prefs)->SetInt(TutorialManager::TUTORIAL_SHOWN_KEY, 1);
        (*prefs)->Save();
        // Draws (chest rolls, the wheel) repeat from run to run, so a failure reproduces.
        engine::Random::InitState(1234);
        // Sound is recorded, not played, as in the headless app.
        engine::Audio::Init(true);
        Launch();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Audio::Shutdown();
        prefs.reset();
    }

    // Starts the way the app does: the loading scene readies the economy and loads the real
    // main scene, which opens on the main page; its start button opens the round.
    void Launch() {
        LaunchOnMainPage();
        if (::testing::Test::HasFatalFailure()) return;
        PressStart();
    }
    // The launch up to the main page, no round started.
    void LaunchOnMainPage() {
        FreshWorld();
        engine::Canvas::SetScreenSize(540, 960);
        GameScenes::Register();
        engine::World::LoadScene(0);
        for (int i = 0; i < kMaxLoadFrames && engine::World::CurrentSceneIndex() != 1; ++i) Frames(1);
        ASSERT_EQ(engine::World::CurrentSceneIndex(), 1) << "the main scene did not load";
        game = GameManager::Instance.Get();
        round = RoundController::Instance.Get();
        ASSERT_TRUE(game && round);
        won = lost = outOfGuesses = invalid = 0;
        game->OnGameWon.Add([this] {
            ++won;
            wonOnRow = game->currentRow;
        });
        game->OnGameLost.Add([this] { ++lost; });
        game->OnOutOfGuesses.Add([this] {
            ++outOfGuesses;
            outOfGuessesRow = game->currentRow;
        });
        game->OnInvalidWord.Add([this] { ++invalid; });
        // A frame for the page's own first frame, as a player's press would come.
        Frames(1);
    }
    // The main page's start button; waits for the round and for the slide to the game page to end.
    void PressStart() {
        Click(kStart);
        // Started, or refused for want of answers (which ends the round flow at once).
        for (int i = 0; i < kMaxLoadFrames && Answer().empty() && !game->IsGameOver(); ++i) Frames(1);
        ASSERT_TRUE(!Answer().empty() || game->IsGameOver()) << "the start button started no round";
        Frames(kSlideFrames);
    }
    // A relaunch: the process ends (unsaved values are lost) and the scenes are built again.
    void Relaunch(bool pressStart = true) {
        engine::World::Reset();
        prefs->Reopen();
        if (pressStart)
            Launch();
        else
            LaunchOnMainPage();
    }

    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    // A press and release at the centre of the object on screen, one frame.
    void Click(const std::string& path) {
        engine::GameObject* obj = Find(path);
        if (!obj) return;
        engine::EventSystem::UpdateLayout();
        engine::Vector2 corners[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(corners);
        const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const engine::Vector2 screen = engine::Canvas::CanvasToScreen(centre);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, screen});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, screen});
        Frames(1);
    }
    std::string KeyPath(char16_t letter) {
        const std::string name = WordText::ToUtf8(std::u16string(1, letter));
        for (const char* row : {"Row1", "Row2", "Row3"}) {
            const std::string path = std::string(kGame) + "/Keyboard/" + row + "/" + name;
            if (engine::World::FindByPath(path)) return path;
        }
        ADD_FAILURE() << "no key for " << name;
        return {};
    }
    void TypeOnScreen(const std::u16string& word) {
        for (char16_t c : word) Click(KeyPath(c));
    }
    void Submit() { Click(std::string(kGame) + "/Keyboard/Row3/Enter"); }
    void Guess(const std::u16string& word) {
        TypeOnScreen(word);
        Submit();
    }

    Tile* TileAt(int r, int c) { return game->gridManager->GetTile(r, c); }
    std::string TileText(int r, int c) { return TileAt(r, c)->mainText->GetText(); }
    std::u16string Answer() { return round->CurrentAnswer(); }
    // Valid words that are not the answer, the same ones on every run.
    std::vector<std::u16string> WrongWords(size_t count) {
        std::vector<std::u16string> out;
        for (const auto& w : round->wordLoader->answerWordPool)
            if (w != Answer() && round->IsValidWord(w) && out.size() < count) out.push_back(w);
        return out;
    }
    std::optional<SessionData> Stored() { return SessionSaveManager::LoadSession(); }
    // Effects played so far whose clip is `clip` ("lose", "no_more", ...).
    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& s : engine::Audio::PlayedLog())
            if (s.output == engine::AudioOutput::Effects && s.clip == clip) ++n;
        return n;
    }
    // Whether a message popup on screen reads `text`.
    static bool MessageShown(const std::string& text) {
        for (engine::GameObject* popup : engine::World::FindAllByPath("Main/MessagePopups/MessagePopup"))
            if (popup->IsActiveInHierarchy())
                if (auto* label = popup->Find("Text")->GetComponent<engine::Text>();
                    label && label->GetText() == text)
                    return true;
        return false;
    }
    void SetCoins(int coins) {
        CurrencyManager* currency = CurrencyManager::Instance.Get();
        currency->Spend(CurrencyType::Coin, currency->Get(CurrencyType::Coin));
        currency->Add(CurrencyType::Coin, coins);
    }
    void OutOfGuesses() {
        for (const auto& w : WrongWords(6)) Guess(w);
        ASSERT_EQ(outOfGuesses, 1);
    }
    const engine::Sprite* EnterSprite() {
        return Find(std::string(kGame) + "/Keyboard/Row3/Enter")->GetComponent<engine::Image>()->GetSprite();
    }

    TempDir dir;
    std::unique_ptr<PrefsFile> prefs;
    GameManager* game = nullptr;
    RoundController* round = nullptr;
    int won = 0, lost = 0, outOfGuesses = 0, invalid = 0;
    int wonOnRow = -1, outOfGuessesRow = -1;
};

}  // namespace game::testing
