// Builds the game page: the board, the on-screen Persian keyboard and the round's services.
//
// Objects it makes (pagesParent is "Main/Pages"):
//   Main/Pages/Game                       the page (full screen); InputController
//   Main/Pages/Game/TopBar                the bar above the board
//   Main/Pages/Game/TopBar/Currencies     the four currency counters at the bar's left end
//                                         (CurrencyBar)
//   Main/Pages/Game/TopBar/Scores         score and highest score (ScoreAnimator's labels)
//   Main/Pages/Game/TopBar/PowerUps/HintWord, HintKeyboard, Skip   the power-up buttons, each
//                                         with Count/Value (GameTopBar)
//   Main/Pages/Game/Board                 GridManager + GridLayoutGroup; its tiles Tile{r}_{c}
//                                         (row r 0..5, column c 0..4; column 0 at the right)
//                                         are made before the first frame
//   Main/Pages/Game/Keyboard              KeyboardController
//   Main/Pages/Game/Keyboard/Row1..Row3/<letter>   letter keys named by their letter
//   Main/Pages/Game/Keyboard/Row3/Enter   submit key (EnterKey); .../Row3/Back the delete key
//   Main/Pages/Game/Message               hidden panel with Text, shown when no round can start
//   Main/Pages/Game/ScoreRows/Row0..5     one mark per board row, where point indicators appear;
//                                         board and marks are scaled to the page (GamePageLayout)
//   Main/Pages/Game/ScoreIndicators       the indicators' layer; InputBlocker above it
//   Main/Pages/Game/RetryPopup, RoundEndPopup   the round's popups (RoundEndPopups); the page
//                                         carries ScoreAnimator, RetryPopupUI, PopupController
//   Main/Round                            WordLoader, GuessEvaluator, RoundController
//   GameManager                           a root of its own, since it survives scene loads
#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class GamePage {
public:
    static constexpr const char* ValidWordsAsset = "words/valid.txt";
    static constexpr const char* AnswerWordsAsset = "words/answers.txt";
    // Every letter of the word lists, row by row in the standard Persian layout (ISIRI 9147),
    // first key at the right; آ sits beside ا and ژ beside ز.
    static constexpr const char16_t* KeyRow1 = u"ضصثقفغعهخحجچ";
    static constexpr const char16_t* KeyRow2 = u"شسیبلاآتنمکگ";
    static constexpr const char16_t* KeyRow3 = u"ظطزژرذدپو";
    // The row of page buttons between the board and the keyboard (statistics, settings, back,
    // help, shop): its bottom edge above the page's and its height, in canvas units.
    static constexpr float ButtonRowBottom = 540;
    static constexpr float ButtonRowHeight = 140;

    // Builds the page under pagesParent and the round's services beside it; returns the page.
    static engine::GameObject* Build(engine::GameObject* pagesParent);
    // The tile template the board instantiates 30 times.
    static engine::GameObject* MakeTile(engine::GameObject* parent);
};

}  // namespace game
