#include "game/scenes/HowToPlayPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/round/LetterState.h"
#include "game/round/WordText.h"
#include "game/scenes/ExampleTilePalette.h"
#include "game/scenes/ShellPages.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kCardTop = 170;
constexpr float kCanvasWidth = 1080;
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

void BuildExample(GameObject* card, int index, const Example& example, float top,
                  ExampleTilePalette* palette) {
    GameObject* node = Ui::Node(card, "Example" + std::to_string(index));
    Place::TopBar(node, kTile + kCaptionHeight, kPad);
    engine::RectTransform::Of(node)->SetAnchoredPosition({0, -top});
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
}

}  // namespace

GameObject* HowToPlayPage::Build(GameObject* pages) {
    GameObject* page = ShellPages::BuildTitledPage(pages, Name, "راهنمای بازی");
    // As tall as what it holds, so no empty stretch of card hangs below the last line.
    const float cardHeight =
        2 * kPad + kIntroHeight + kExampleGap + 3 * (kTile + kCaptionHeight + kExampleGap) + kKeysHeight;
    GameObject* card = Place::Top(Ui::Panel(page, "Card", Theme::Card)->GetGameObject(),
                                  {kCanvasWidth - 2 * Theme::Margin, cardHeight}, kCardTop);
    auto* palette = page->AddComponent<ExampleTilePalette>();
    float y = kPad;
    GameObject* intro =
        Place::TopBar(Ui::Label(card, "Intro", kIntro, Theme::PanelParagraph), kIntroHeight, kPad)
            ->GetGameObject();
    engine::RectTransform::Of(intro)->SetAnchoredPosition({0, -y});
    y += kIntroHeight + kExampleGap;
    int index = 0;
    for (const Example& example : kExamples) {
        BuildExample(card, index++, example, y, palette);
        y += kTile + kCaptionHeight + kExampleGap;
    }
    GameObject* keys = Place::TopBar(Ui::Label(card, "Keys", kKeys, Theme::PanelParagraph), kKeysHeight, kPad)
                           ->GetGameObject();
    engine::RectTransform::Of(keys)->SetAnchoredPosition({0, -y});
    return page;
}

}  // namespace game
