#include "game/scenes/HowToPlayPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/round/LetterState.h"
#include "game/round/WordText.h"
#include "game/scenes/ExampleTilePalette.h"
#include "game/scenes/ShellPages.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"
#include "game/ui/WideColumns.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kCardTop = 170;
constexpr float kCardWidth = 1080 - 2 * Theme::Margin;
constexpr float kTile = 128;
constexpr float kTileGap = 12;
constexpr float kPad = Theme::SpaceXL;
constexpr float kIntroHeight = 330;
constexpr float kCaptionHeight = 80;
constexpr float kExampleGap = 36;
constexpr float kKeysHeight = 180;

// Kept whole: the formatter counts bytes, not letters, and would cut Persian lines word by word.
// clang-format off
const char* const kIntro =
    "کلمهٔ پنج‌حرفی پنهان را در شش حدس پیدا کنید. هر حدس باید یک کلمهٔ پنج‌حرفی درست باشد. "
    "پس از ثبت هر حدس، رنگ خانه‌ها نشان می‌دهد چقدر به کلمه نزدیک شده‌اید:";
const char* const kKeys = "دکمه‌های صفحه‌کلید هم بهترین رنگی را که هر حرف تا حالا گرفته نگه می‌دارند.";
// clang-format on

struct Example {
    const char16_t* word;
    int column;  // the one coloured tile, 0 at the right as the word reads
    LetterState state;
    const char* caption;
};

// Real words of the answer list, so an example never shows a word the game would refuse.
const Example kExamples[] = {
    {u"ستاره", 0, LetterState::Correct, "«س» در کلمه هست و سر جای خودش است."},
    {u"پرنده", 1, LetterState::Present, "«ر» در کلمه هست، ولی جای دیگری."},
    {u"دریچه", 3, LetterState::Absent, "«چ» در کلمه نیست."},
};

GameObject* BuildExample(Column* card, int index, const Example& example, ExampleTilePalette* palette) {
    GameObject* node = card->Add(Ui::Node(card->GetGameObject(), "Example" + std::to_string(index)),
                                 {0, kTile + kCaptionHeight});
    const float rowWidth = 5 * kTile + 4 * kTileGap;
    engine::HorizontalLayoutGroup* row = Ui::Row(node, "Row", kTileGap);
    Place::Top(row, {rowWidth, kTile});
    const std::u16string word = example.word;
    for (int c = 0; c < static_cast<int>(word.size()) && c < 5; ++c) {
        const bool coloured = c == example.column;
        // Coloured by the palette when the page shows.
        const PanelStyle face = coloured ? PanelStyle{"tile_white"} : Theme::PlainTile;
        engine::Image* tile =
            Place::Size(Ui::Panel(row->GetGameObject(), "Tile" + std::to_string(c), face), {kTile, kTile});
        if (coloured) palette->tiles.push_back({tile, example.state});
        Place::Fill(Ui::Label(tile->GetGameObject(), "Letter", WordText::ToUtf8(word.substr(c, 1)),
                              coloured ? Theme::ExampleColouredLetter : Theme::ExampleLetter),
                    {0, 6, 0, 0});
    }
    Place::BottomBar(Ui::Label(node, "Caption", example.caption, Theme::PanelEmphasis), kCaptionHeight);
    return node;
}

// Turned: the rules and the keys' note at the right, the examples at the left, on a card over
// two columns; the title and the back button keep their places on the page.
void FitWide(GameObject* page, Column* card) {
    card->sideWidth = kCardWidth - 2 * kPad;
    card->sideGap = kPad;
    card->wideWhen = Column::WideWhen::ParentShape;
    const float wideWidth = 2 * kCardWidth - kPad;
    const float wideHeight = 2 * kPad + 3 * (kTile + kCaptionHeight) + 2 * kExampleGap;
    auto* wide = page->AddComponent<WideColumns>();
    wide->height = kCardTop + wideHeight + Theme::Margin;
    wide->gap = wideWidth + 2 * Theme::Margin - 2 * wide->columnWidth;
    for (const char* part : {"Title", "BackButton"})
        if (GameObject* g = page->Find(part)) wide->Add(engine::RectTransform::Of(g), WideColumns::WholePage);
    wide->Add(engine::RectTransform::Of(card->GetGameObject()), 0, 0, 2);
}

}  // namespace

GameObject* HowToPlayPage::Build(GameObject* pages) {
    GameObject* page = ShellPages::BuildTitledPage(pages, Name, "راهنمای بازی");
    // As tall as what it holds, so no empty stretch of card hangs below the last line.
    const float cardHeight =
        2 * kPad + kIntroHeight + kExampleGap + 3 * (kTile + kCaptionHeight + kExampleGap) + kKeysHeight;
    GameObject* cardObj =
        Place::Top(Ui::Panel(page, "Card", Theme::Card)->GetGameObject(), {kCardWidth, cardHeight}, kCardTop);
    Column* card = Column::On(cardObj, kExampleGap, Insets::All(kPad));
    auto* palette = page->AddComponent<ExampleTilePalette>();
    card->Side(card->Add(Ui::Label(cardObj, "Intro", kIntro, Theme::PanelParagraph)->GetGameObject(),
                         {0, kIntroHeight}),
               0);
    int index = 0;
    for (const Example& example : kExamples) {
        GameObject* node = BuildExample(card, index++, example, palette);
        if (index == 1) card->Side(node, 1);
    }
    card->Side(card->Add(Ui::Label(cardObj, "Keys", kKeys, Theme::PanelParagraph)->GetGameObject(),
                         {0, kKeysHeight}),
               0);
    FitWide(page, card);
    return page;
}

}  // namespace game
