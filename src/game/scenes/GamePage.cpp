/*
 * Builds the game page and the objects that run a round, then links them through public fields.
 * Build lays out the top bar, board, keyboard and message first, because the later parts need
 * references to them: the round controller takes the message, the manager takes the grid and the
 * Enter key, and the score show takes the bar's labels. Tiles and point indicators are handed over
 * as functions that make one on request. The layout component comes last and receives the same
 * board size and margins used for the first placement, so that it can refit the page when its
 * shape changes.
 */
#include "game/scenes/GamePage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Sprite.h"
#include "game/round/EnterKey.h"
#include "game/round/GameFeedbackController.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/InputController.h"
#include "game/round/KeyboardController.h"
#include "game/round/KeyboardKey.h"
#include "game/round/RoundController.h"
#include "game/round/ScoreAnimator.h"
#include "game/round/Tile.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/scenes/CurrencyBar.h"
#include "game/scenes/GamePageLayout.h"
#include "game/scenes/GameTopBar.h"
#include "game/scenes/RoundEndPopups.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Measures on the 1080-wide canvas: 160 px cells fill the room between the top bar and the
// button row of a 1080x1920 screen; a shorter page (a notch, a wider screen) scales the board
// down to the room it has (GamePageLayout).
constexpr float kCell = 160;
constexpr float kCellGap = 14;
constexpr float kBoardTop = Theme::TopBarHeight + Theme::SpaceM;
// The room for the board ends above the button row: 540 + 140 puts the row's top 680 units above
// the page's bottom, and SpaceM is added as a margin.
constexpr float kBoardBottom = GamePage::ButtonRowBottom + GamePage::ButtonRowHeight + Theme::SpaceM;
// The key sizes are tied to the row width, which is 1080 - 2 * 10 = 1060. Twelve letters take 12 *
// 82 + 11 * 6 = 1050. The third row takes 9 * 82 + 140 + 122 + 10 * 6 = 1060, exactly the room, so
// any wider key or gap there overflows.
constexpr float kKeyWidth = 82;
constexpr float kKeyHeight = 140;
constexpr float kKeyGap = 6;
constexpr float kKeyRowGap = 14;
constexpr float kKeyboardBottom = 40;
constexpr float kEnterWidth = 140;
constexpr float kBackWidth = 122;
constexpr float kKeyboardSide = 10;
constexpr float kLetterLift = 8;
constexpr Vector2 kMessageSize{900, 360};
constexpr Vector2 kIndicatorSize{96, 96};
constexpr float kCanvasWidth = 1080;
constexpr TextStyle kIndicatorLabel{Theme::FontBody, Theme::Ink, true};
// Invisible, but it takes every press.
constexpr PanelStyle kBlocker{nullptr, engine::Color{0, 0, 0, 0}, false, true};

constexpr ButtonStyle kLetterKey = Theme::LetterKey.Sized({kKeyWidth, kKeyHeight});
constexpr ButtonStyle kEnterKey = Theme::EnterKeyButton.Sized({kEnterWidth, kKeyHeight});
constexpr ButtonStyle kBackKey = Theme::BackspaceKey.Sized({kBackWidth, kKeyHeight});

// A key whose scene-wired click presses it; it colours its face as letters are found.
KeyboardKey* MakeKey(GameObject* row, const std::string& name, const std::u16string& value,
                     const std::string& text, const ButtonStyle& style) {
    engine::Button* button = Ui::Button(row, name, text, style);
    auto* key = button->GetGameObject()->AddComponent<KeyboardKey>();
    key->keyValue = value;
    const LetterPalette palette = Theme::LetterColours();
    key->presentColor = palette.present;
    key->correctColor = palette.correct;
    key->absentColor = palette.absent;
    key->keyImage = button->GetGameObject()->GetComponent<engine::Image>();
    // The click holds a Ref and checks it on each press, so a press that comes after the key is
    // gone does nothing.
    engine::Ref<KeyboardKey> ref(key);
    button->onClick.AddPersistent([ref] {
        if (KeyboardKey* k = ref.Get()) k->PressKey();
    });
    return key;
}

// Rows are counted from the top but placed from the bottom: index 2 sits at 40, index 1 at 40 +
// 154 = 194 and index 0 at 348.
GameObject* MakeKeyRow(GameObject* keyboard, const char* name, int index) {
    engine::HorizontalLayoutGroup* row = Ui::Row(keyboard, name, kKeyGap);
    Place::BottomBar(row, kKeyHeight, kKeyboardSide,
                     kKeyboardBottom + (2 - index) * (kKeyHeight + kKeyRowGap));
    return row->GetGameObject();
}

// Makes one key for each UTF-16 unit up to the terminator. That is right for the Persian letters,
// which take one unit each; a character needing a surrogate pair would be split into two broken
// keys. The letter serves as the object's name, its value and its text.
void AddLetterKeys(GameObject* row, const char16_t* letters) {
    for (const char16_t* p = letters; *p; ++p) {
        const std::string letter = WordText::ToUtf8(std::u16string(1, *p));
        MakeKey(row, letter, std::u16string(1, *p), letter, kLetterKey);
    }
}

// Its height is 40 + 3 * 140 + 2 * 14 = 488 units, which stays below the button row's bottom edge
// at 540. The Enter key's look is passed out through enterOut, because the manager needs it later.
GameObject* BuildKeyboard(GameObject* page, EnterKey*& enterOut) {
    GameObject* keyboard =
        Place::BottomBar(Ui::Node(page, "Keyboard"), kKeyboardBottom + 3 * kKeyHeight + 2 * kKeyRowGap);
    keyboard->AddComponent<KeyboardController>();

    AddLetterKeys(MakeKeyRow(keyboard, "Row1", 0), GamePage::KeyRow1);
    AddLetterKeys(MakeKeyRow(keyboard, "Row2", 1), GamePage::KeyRow2);
    GameObject* row3 = MakeKeyRow(keyboard, "Row3", 2);

    // A row arranges its keys in the order they are made, so Enter comes before the letters and
    // Back after them to put the two at opposite ends.
    KeyboardKey* enter =
        MakeKey(row3, "Enter", std::u16string(KeyboardController::EnterValue), "ثبت", kEnterKey);
    auto* look = enter->GetGameObject()->AddComponent<EnterKey>();
    look->buttonImage = enter->keyImage.Get();
    look->redImage = engine::Sprite::Get("key_red");
    look->blueImage = engine::Sprite::Get("key_blue");
    look->grayImage = engine::Sprite::Get(Theme::EnterKey.sprite);
    enterOut = look;

    AddLetterKeys(row3, GamePage::KeyRow3);

    KeyboardKey* back = MakeKey(row3, "Back", std::u16string(KeyboardController::BackValue), "", kBackKey);
    // Raised a little, like the letters, above the key's lip.
    engine::Image* icon = Ui::Icon(back->GetGameObject(), "Icon", "key_back", Theme::TextOnKey);
    icon->GetRectTransform()->SetAnchoredPosition({0, kLetterLift});
    return keyboard;
}

GameObject* MakePointIndicator(GameObject* parent) {
    engine::Image* face = Ui::Panel(parent, "PointIndicator", {"circle", Theme::Gold500, false, false});
    engine::RectTransform::Of(face->GetGameObject())->Place({0.5f, 0.5f}, kIndicatorSize);
    // The indicator is only shown, so it must not catch presses meant for what lies under it.
    auto* group = face->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    // A left-to-right mark keeps the plus sign in front of the digit.
    Ui::Label(face->GetGameObject(), "Label", "\u200E+1", kIndicatorLabel)->SetPreserveNumbers(true);
    return face->GetGameObject();
}

// Row marks over the board (the board's grid places only tiles), the indicators' layer above
// everything but the popups, and the panel that blocks presses while the show runs.
GameObject* BuildScoreShow(GameObject* page, Vector2 boardSize, const GameTopBar::Built& bar) {
    auto* show = page->AddComponent<ScoreAnimator>();
    // Beside each row, in the margin at the board's left, so the points never hide a tile.
    GameObject* rows = Place::Top(Ui::Node(page, "ScoreRows"), boardSize, kBoardTop);
    // With a board 856 units wide the margin is (1080 - 856) / 2 = 112. Each mark is that wide and
    // centred 56 units left of the board's edge, so it fills the margin exactly.
    const float margin = (kCanvasWidth - boardSize.x) / 2;
    for (int r = 0; r < GridManager::MAX_ROWS; ++r) {
        GameObject* row = GameObject::Create("Row" + std::to_string(r), rows);
        // The middle of row r, measured down from the board's top: 80 for row 0, 254 for row 1 and
        // 950 for row 5. It has to use the same cell and gap as the grid, or the marks drift away
        // from their rows.
        const float y = static_cast<float>(r) * (kCell + kCellGap) + kCell / 2;
        engine::RectTransform::Of(row)->Place({0, 1}, {margin, kCell}, {-margin / 2, -y});
        show->gameRows.emplace_back(engine::RectTransform::Of(row));
    }
    show->indicatorsParent = Ui::Node(page, "ScoreIndicators");
    show->pointIndicatorTemplate = &MakePointIndicator;
    show->scoreText = bar.score->value.Get();
    show->highestScoreText = bar.highScore->value.Get();
    show->scoreTarget = engine::RectTransform::Of(bar.score->GetGameObject());
    // Made after the indicators' layer so that it lies above it, and hidden until the show needs
    // it.
    GameObject* blocker = Ui::Panel(page, "InputBlocker", kBlocker)->GetGameObject();
    blocker->SetActive(false);
    show->inputBlockerPanel = blocker;
    return rows;
}

}  // namespace

// Makes one complete tile under the given parent. GridManager gets this function as its template,
// so whatever a tile needs must be set here and not on the board.
GameObject* GamePage::MakeTile(GameObject* parent) {
    engine::Image* image = Place::Size(Ui::Panel(parent, "Tile", Theme::PlainTile), {kCell, kCell});
    GameObject* obj = image->GetGameObject();
    // The art's lip sits at the bottom: letters centre on the face above it.
    const Insets face{0, kLetterLift, 0, 0};
    engine::RtlText* hint = Place::Fill(Ui::Label(obj, "HintText", "", Theme::TileHintLetter), face);
    // Both texts cover the same area of the face, so the hint starts hidden and the main text,
    // made after it, is drawn on top.
    hint->GetGameObject()->SetActive(false);
    engine::RtlText* main = Place::Fill(Ui::Label(obj, "MainText", "", Theme::TileLetter), face);

    auto* tile = obj->AddComponent<Tile>();
    tile->mainText = main;
    tile->hintText = hint;
    tile->backgroundImage = image;
    tile->whiteSprite = engine::Sprite::Get("tile_white");
    tile->brownSprite = engine::Sprite::Get("tile_brown");
    const LetterPalette palette = Theme::LetterColours();
    tile->absentColor = palette.absent;
    tile->presentColor = palette.present;
    tile->correctColor = palette.correct;
    tile->hintActiveColor = Theme::TileHint;
    tile->defaultColor = Theme::TileDefault;
    tile->letterColor = Theme::TileLetter.colour;
    tile->evaluatedLetterColor = Theme::LetterOnColour;
    return obj;
}

GameObject* GamePage::Build(GameObject* pagesParent) {
    GameObject* page = Ui::Node(pagesParent, "Game");
    page->AddComponent<InputController>();

    GameObject* topBar = Place::TopBar(Ui::Node(page, "TopBar"), Theme::TopBarHeight);
    CurrencyBar::Build(topBar);
    const GameTopBar::Built bar = GameTopBar::Build(topBar);

    // Five columns give 5 * 160 + 4 * 14 = 856 and six rows give 6 * 160 + 5 * 14 = 1030. The
    // counts are written out here, so they must agree with GridManager's COLUMNS and MAX_ROWS.
    const Vector2 boardSize{5 * kCell + 4 * kCellGap, 6 * kCell + 5 * kCellGap};
    GameObject* board =
        Place::Top(Ui::Grid(page, "Board", {kCell, kCell}, {kCellGap, kCellGap}, GridManager::COLUMNS),
                   boardSize, kBoardTop)
            ->GetGameObject();
    auto* gridManager = board->AddComponent<GridManager>();
    gridManager->tileTemplate = &GamePage::MakeTile;
    // The board is the tiles' parent as well as the grid, so the grid layout sets their positions.
    gridManager->tilesParent = board;

    EnterKey* enterKey = nullptr;
    GameObject* keyboard = BuildKeyboard(page, enterKey);

    // Centred on the board, over it.
    GameObject* message = Place::Top(Ui::Panel(page, "Message", Theme::Card), kMessageSize,
                                     kBoardTop + (boardSize.y - kMessageSize.y) / 2)
                              ->GetGameObject();
    engine::RtlText* messageText = Place::Fill(Ui::Label(message, "Text", "", Theme::PanelHeading),
                                               Insets::Symmetric(Theme::SpaceXL, Theme::SpaceL));
    // Hidden from the start; the round controller below is given both the panel and its text.
    message->SetActive(false);

    // The round's services sit beside the pages so that hiding the page never stops them.
    GameObject* servicesParent = pagesParent->GetParent() ? pagesParent->GetParent() : pagesParent;
    // When pagesParent has no parent of its own, the services go directly under it, still outside
    // the page.
    GameObject* round = GameObject::Create("Round", servicesParent);
    auto* loader = round->AddComponent<WordLoader>();
    loader->validWordFile = ValidWordsAsset;
    loader->answerWordFile = AnswerWordsAsset;
    auto* evaluator = round->AddComponent<GuessEvaluator>();
    auto* roundController = round->AddComponent<RoundController>();
    roundController->wordLoader = loader;
    roundController->unavailableMessage = messageText;
    roundController->unavailablePanel = message;

    GameObject* managerObject = GameObject::Create("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->gridManager = gridManager;
    manager->evaluator = evaluator;
    manager->enterKey = enterKey;

    page->AddComponent<GameFeedbackController>();
    GameObject* scoreRows = BuildScoreShow(page, boardSize, bar);
    // Called after the score show, so that the popups come later among the page's children than
    // the input blocker and are not covered by it.
    RoundEndPopups::Build(page);

    // Placed at every layout pass: the page's shape follows the window and the safe area.
    auto* layout = page->AddComponent<GamePageLayout>();
    layout->board = RectTransform::Of(board);
    layout->scoreRows = RectTransform::Of(scoreRows);
    layout->message = RectTransform::Of(message);
    layout->topBar = RectTransform::Of(topBar);
    layout->keyboard = RectTransform::Of(keyboard);
    // The layout shrinks board and marks by one common scale, the smaller of 1 and the free height
    // over this height: with 824 units left for the 1030 of the board, both are drawn at 0.8.
    layout->boardSize = boardSize;
    layout->top = kBoardTop;
    layout->bottom = kBoardBottom;
    return page;
}

}  // namespace game
