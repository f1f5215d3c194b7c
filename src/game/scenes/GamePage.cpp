#include "game/scenes/GamePage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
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
#include "game/round/Tile.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/ui/Theme.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Measures on the 1080-wide canvas: 160 px cells keep the 6x5 board clear of a 150 px top
// bar and leave room between board and keyboard for the power-up buttons.
constexpr float kCell = 160;
constexpr float kCellGap = 14;
constexpr float kBoardTop = Theme::TopBarHeight + 24;
constexpr float kKeyWidth = 82;
constexpr float kKeyHeight = 140;
constexpr float kKeyGap = 6;
constexpr float kKeyRowGap = 14;
constexpr float kKeyboardBottom = 40;
constexpr float kEnterWidth = 140;
constexpr float kBackWidth = 122;

engine::RtlText* AddLabel(GameObject* parent, const char* name, const std::string& text, float size,
                          engine::Color colour, bool bold) {
    GameObject* obj = GameObject::Create(name, parent);
    RectTransform::Of(obj)->Stretch();
    auto* label = obj->AddComponent<engine::RtlText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetBold(bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// A key: sliced key art with a button whose scene-wired click presses the key.
KeyboardKey* MakeKey(GameObject* row, const std::string& name, const std::u16string& value, float width,
                     const char* sprite) {
    GameObject* obj = GameObject::Create(name, row);
    RectTransform::Of(obj)->SetSizeDelta({width, kKeyHeight});
    auto* image = obj->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    auto* key = obj->AddComponent<KeyboardKey>();
    key->keyValue = value;
    key->presentColor = Theme::TilePresent;
    key->correctColor = Theme::TileCorrect;
    key->absentColor = Theme::TileAbsent;
    key->keyImage = image;
    auto* button = obj->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    engine::Ref<KeyboardKey> ref(key);
    button->onClick.AddPersistent([ref] {
        if (KeyboardKey* k = ref.Get()) k->PressKey();
    });
    return key;
}

GameObject* MakeKeyRow(GameObject* keyboard, const char* name, int index) {
    GameObject* row = GameObject::Create(name, keyboard);
    const float y = kKeyboardBottom + (2 - index) * (kKeyHeight + kKeyRowGap);
    auto* rt = RectTransform::Of(row);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({-2 * 10.f, kKeyHeight});
    rt->SetAnchoredPosition({0, y});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kKeyGap;
    layout->reverseArrangement = true;  // the first key is at the right, as Persian reads
    layout->childAlignment = {0.5f, 0.5f};
    return row;
}

void AddLetterKeys(GameObject* row, const char16_t* letters) {
    for (const char16_t* p = letters; *p; ++p) {
        const std::u16string value(1, *p);
        KeyboardKey* key = MakeKey(row, WordText::ToUtf8(value), value, kKeyWidth, "key");
        AddLabel(key->GetGameObject(), "Label", WordText::ToUtf8(value), Theme::FontKey, Theme::TextOnKey,
                 true);
    }
}

void BuildKeyboard(GameObject* page, EnterKey*& enterOut) {
    GameObject* keyboard = GameObject::Create("Keyboard", page);
    auto* rt = RectTransform::Of(keyboard);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, kKeyboardBottom + 3 * kKeyHeight + 2 * kKeyRowGap});
    rt->SetAnchoredPosition({0, 0});
    keyboard->AddComponent<KeyboardController>();

    AddLetterKeys(MakeKeyRow(keyboard, "Row1", 0), GamePage::KeyRow1);
    AddLetterKeys(MakeKeyRow(keyboard, "Row2", 1), GamePage::KeyRow2);
    GameObject* row3 = MakeKeyRow(keyboard, "Row3", 2);

    KeyboardKey* enter =
        MakeKey(row3, "Enter", std::u16string(KeyboardController::EnterValue), kEnterWidth, "key_gray");
    AddLabel(enter->GetGameObject(), "Label", "ثبت", Theme::FontKey, Theme::TextOnDark, true);
    auto* look = enter->GetGameObject()->AddComponent<EnterKey>();
    look->buttonImage = enter->GetGameObject()->GetComponent<engine::Image>();
    look->redImage = engine::Sprite::Get("key_red");
    look->blueImage = engine::Sprite::Get("key_blue");
    look->grayImage = engine::Sprite::Get("key_gray");
    enterOut = look;

    AddLetterKeys(row3, GamePage::KeyRow3);

    KeyboardKey* back =
        MakeKey(row3, "Back", std::u16string(KeyboardController::BackValue), kBackWidth, "key");
    GameObject* icon = GameObject::Create("Icon", back->GetGameObject());
    const engine::Sprite* backSprite = engine::Sprite::Get("key_back");
    RectTransform::Of(icon)->Place({0.5f, 0.5f}, backSprite->size, {0, 8});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetSprite(backSprite);
    iconImage->SetColor(Theme::TextOnKey);
    iconImage->SetRaycastTarget(false);
}

}  // namespace

GameObject* GamePage::MakeTile(GameObject* parent) {
    GameObject* obj = GameObject::Create("Tile", parent);
    RectTransform::Of(obj)->SetSizeDelta({kCell, kCell});
    auto* image = obj->AddComponent<engine::Image>();
    image->SetSprite("tile_brown");
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);

    engine::RtlText* hint = AddLabel(obj, "HintText", "", Theme::FontTile * 0.7f, Theme::Cream300, false);
    hint->SetColor({Theme::Cream300.r, Theme::Cream300.g, Theme::Cream300.b, 0.75f});
    hint->GetGameObject()->SetActive(false);
    engine::RtlText* main = AddLabel(obj, "MainText", "", Theme::FontTile, Theme::Ink, true);
    // The art's lip sits at the bottom: centre the letter on the face above it.
    RectTransform::Of(main->GetGameObject())->Stretch(0, 8, 0, 0);
    RectTransform::Of(hint->GetGameObject())->Stretch(0, 8, 0, 0);

    auto* tile = obj->AddComponent<Tile>();
    tile->mainText = main;
    tile->hintText = hint;
    tile->backgroundImage = image;
    tile->whiteSprite = engine::Sprite::Get("tile_white");
    tile->brownSprite = engine::Sprite::Get("tile_brown");
    tile->absentColor = Theme::TileAbsent;
    tile->presentColor = Theme::TilePresent;
    tile->correctColor = Theme::TileCorrect;
    tile->hintActiveColor = Theme::TileHint;
    tile->defaultColor = Theme::TileDefault;
    return obj;
}

GameObject* GamePage::Build(GameObject* pagesParent) {
    GameObject* page = GameObject::Create("Game", pagesParent);
    RectTransform::Of(page)->Stretch();
    page->AddComponent<InputController>();

    GameObject* topBar = GameObject::Create("TopBar", page);
    auto* topRect = RectTransform::Of(topBar);
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetSizeDelta({0, Theme::TopBarHeight});
    topRect->SetAnchoredPosition({0, 0});

    GameObject* board = GameObject::Create("Board", page);
    const Vector2 boardSize{5 * kCell + 4 * kCellGap, 6 * kCell + 5 * kCellGap};
    RectTransform::Of(board)->Place({0.5f, 1}, boardSize, {0, -kBoardTop}, {0.5f, 1});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kCellGap, kCellGap};
    grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;  // column 0 at the right
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = GridManager::COLUMNS;
    auto* gridManager = board->AddComponent<GridManager>();
    gridManager->tileTemplate = &GamePage::MakeTile;
    gridManager->tilesParent = board;

    EnterKey* enterKey = nullptr;
    BuildKeyboard(page, enterKey);

    GameObject* message = GameObject::Create("Message", page);
    RectTransform::Of(message)->Place({0.5f, 1}, {900, 360}, {0, -(kBoardTop + boardSize.y / 2)});
    auto* panel = message->AddComponent<engine::Image>();
    panel->SetSprite("panel");
    panel->SetType(engine::Image::Type::Sliced);
    engine::RtlText* messageText =
        AddLabel(message, "Text", "", Theme::FontHeading, Theme::TextOnPanel, true);
    RectTransform::Of(messageText->GetGameObject())->Stretch(60, 40, 60, 40);
    messageText->SetWrap(true);
    messageText->SetBestFit(true, Theme::FontSmall);
    message->SetActive(false);

    // The round's services sit beside the pages so that hiding the page never stops them.
    GameObject* servicesParent = pagesParent->GetParent() ? pagesParent->GetParent() : pagesParent;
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
    return page;
}

}  // namespace game
