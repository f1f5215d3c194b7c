#include "game/shell/TutorialManager.h"

#include "engine/prefs/Preferences.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "game/ui/Place.h"
#include "game/ui/Popup.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{940, 1240};
constexpr engine::Vector2 kTile{130, 130};
constexpr float kTitleTop = 60;
constexpr float kExampleTop = 220;
constexpr float kExampleHeight = 270;

// A five-letter word with one letter coloured, and the sentence that explains the colour.
void MakeExample(engine::GameObject* panel, const char* name, const char16_t* word, int marked,
                 engine::Color colour, const char* sentence, int index) {
    engine::GameObject* example = Ui::Node(panel, name);
    Place::Top(example, {kPanelSize.x - 2 * Theme::SpaceXL, kExampleHeight},
               kExampleTop + index * kExampleHeight);
    engine::HorizontalLayoutGroup* row = Ui::Row(example, "Word", Theme::SpaceS);
    Place::Top(row, {5 * kTile.x + 4 * Theme::SpaceS, kTile.y});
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
    Place::Top(Ui::Label(example, "Text", sentence, Theme::PanelCaption),
               {kPanelSize.x - 2 * Theme::SpaceXL, 110}, kTile.y + Theme::SpaceS);
}

}  // namespace

TutorialManager* TutorialManager::Build(engine::GameObject* parent, engine::GameObject* popups) {
    Popup* popup = Popup::Build(popups, "Tutorial", kPanelSize);
    // At once and at its authored scale: the first thing a new player sees should not bounce.
    popup->growsIn = false;
    engine::GameObject* p = popup->panel->GetGameObject();
    Popup::Title(p, kPanelSize.x, "راهنمای بازی", kTitleTop);
    const LetterPalette palette = Theme::LetterColours();
    // Words read right to left: the first letter is the rightmost tile.
    MakeExample(p, "Correct", u"کلمات", 0, palette.correct, "حرف «ک» در کلمه هست و جایش درست است.", 0);
    MakeExample(p, "Present", u"دریچه", 1, palette.present, "حرف «ر» در کلمه هست ولی جای دیگری.", 1);
    MakeExample(p, "Absent", u"بازار", 2, palette.absent, "حرف «ز» در کلمه نیست.", 2);
    engine::Button* close = Popup::FootButton(p, kPanelSize.x, "CloseButton", "فهمیدم");

    auto* manager = Ui::Node(parent, "TutorialManager")->AddComponent<TutorialManager>();
    manager->popup = popup;
    manager->closeButton = close;
    close->onClick.AddListener(manager, &TutorialManager::CloseTutorial);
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
