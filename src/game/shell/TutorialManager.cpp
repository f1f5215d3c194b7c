#include "game/shell/TutorialManager.h"

#include "engine/prefs/Preferences.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 940;
constexpr float kContentWidth = kPanelWidth - 2 * Theme::SpaceXL;
constexpr engine::Vector2 kTile{130, 130};
// One line of explanation under each word.
constexpr float kSentenceHeight = 80;

// A five-letter word with one letter coloured, and the sentence that explains the colour: a
// part of the panel's column, itself a small column of the word over its sentence.
void MakeExample(Column* panelColumn, const char* name, const char16_t* word, int marked,
                 engine::Color colour, const char* sentence) {
    engine::GameObject* example = Ui::Node(panelColumn->GetGameObject(), name);
    Column* column = Column::On(example, Theme::SpaceS, Insets{});
    engine::HorizontalLayoutGroup* row =
        column->Add(Ui::Row(example, "Word", Theme::SpaceS), {5 * kTile.x + 4 * Theme::SpaceS, kTile.y});
    const std::u16string letters(word);
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        const bool coloured = i == marked;
        const PanelStyle face{coloured ? "tile_white" : "tile_brown", coloured ? colour : Theme::TileDefault};
        engine::Image* tile =
            Place::Size(Ui::Panel(row->GetGameObject(), "Tile" + std::to_string(i + 1), face), kTile);
        std::string utf8;
        engine::Utf8::Append(utf8, letters[i]);
        Place::Fill(Ui::Label(tile->GetGameObject(), "Letter", utf8,
                              coloured ? Theme::SmallExampleColouredLetter : Theme::SmallExampleLetter));
    }
    column->Add(Ui::Label(example, "Text", sentence, Theme::PanelCaption), {0, kSentenceHeight});
    panelColumn->Add(example, {kContentWidth, column->ContentHeight()});
}

}  // namespace

TutorialManager* TutorialManager::Build(engine::GameObject* parent, engine::GameObject* popups) {
    Popup* popup = Popup::Build(popups, "Tutorial", {kPanelWidth, 0});
    // At once and at its authored scale: the first thing a new player sees should not bounce.
    popup->growsIn = false;
    engine::GameObject* p = popup->panel->GetGameObject();
    Column* column = Column::On(p, Theme::SpaceL);
    column->Add(Ui::Label(p, "Title", "راهنمای بازی", Theme::PanelHeading), {0, Popup::TitleHeight});
    const LetterPalette palette = Theme::LetterColours();
    // Words read right to left: the first letter is the rightmost tile.
    MakeExample(column, "Correct", u"کلمات", 0, palette.correct, "حرف «ک» در کلمه هست و جایش درست است.");
    MakeExample(column, "Present", u"دریچه", 1, palette.present, "حرف «ر» در کلمه هست ولی جای دیگری.");
    MakeExample(column, "Absent", u"بازار", 2, palette.absent, "حرف «ز» در کلمه نیست.");

    auto* manager = Ui::Node(parent, "TutorialManager")->AddComponent<TutorialManager>();
    manager->popup = popup;
    manager->closeButton = column->Add(Ui::Button(p, "CloseButton", "فهمیدم", Theme::Primary,
                                                  Ui::Call(manager, &TutorialManager::CloseTutorial)),
                                       Theme::Primary.size);
    column->FitHeight();
    // Closed by its button or the back key, the flag is stored either way.
    manager->closing = popup->OnClosing.Subscribe(manager, &TutorialManager::StoreShown);
    return manager;
}

void TutorialManager::Start() {
    if (engine::Preferences::Global().GetInt(TUTORIAL_SHOWN_KEY, 0) == 0) ShowTutorial();
}

void TutorialManager::ShowTutorial() {
    if (Popup* p = popup.Get()) p->Open();
}

void TutorialManager::CloseTutorial() {
    // The click, the flag (OnClosing) and the shrink.
    if (Popup* p = popup.Get()) p->Close();
}

void TutorialManager::StoreShown() {
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(TUTORIAL_SHOWN_KEY, 1);
    prefs.Save();
}

}  // namespace game
