/*
 * Builds a fixed scene for checking text shaping, theming, input and rotation by eye or by script.
 * Register hands Build to World as scene 0, and Build then creates one canvas and places each
 * element on it at fixed offsets from the centre. Two small behaviours give it life: one turns the
 * tile every frame, the other counts presses reported by the button's callback.
 */
#include "app/TestScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace app {
namespace {

using namespace engine;

// Counts the button's presses into a label.
class PressCounter : public Behaviour {
public:
    Ref<RtlText> label;
    int presses = 0;
    // Runs from the button's callback, not per frame; the count goes on even if the label is gone,
    // and only the text update is skipped.
    void Count() {
        ++presses;
        if (label) label->SetText("فشرده شد: " + std::to_string(presses));
    }
};

// Turns a tile about its vertical axis so the flip can be seen and screenshotted.
class Spinner : public Behaviour {
public:
    float degreesPerSecond = 90;
    float angle = 0;

protected:
    void Update() override {
        // Scaled by frame time, so the speed doesn't depend on the frame rate: at 90 degrees per
        // second a 1/60 s frame adds 1.5 degrees, and a full turn takes 4 s.
        angle += degreesPerSecond * Time::DeltaTime();
        RectTransform::Of(GetGameObject())->SetLocalRotation(Quaternion::Euler(0, angle, 0));
    }
};

void Build() {
    using game::Place;
    using game::Theme;
    using game::Ui;
    World::BuildScope scope;
    GameObject* root = Ui::Canvas("Test", Theme::FlatBackground);

    Place::Centre(
        Ui::Label(root, "Title", "سلام! واژه‌ها به هم می‌پیوندند", Theme::Title),
        {1000, 120}, {0, 700});
    Place::Centre(Ui::Label(root, "Digits", "امتیاز 123 از 4567", Theme::Accent), {1000, 90}, {0, 560});

    constexpr Vector2 kTileSize{220, 220};
    Image* tile =
        Place::Centre(Ui::Panel(root, "Tile", {"tile_white", Theme::TileCorrect}), kTileSize, {0, 200});
    game::TextStyle letter = Theme::TileLetter;
    // The letter size follows the tile: 220 * 0.55 gives 121.
    letter.size = kTileSize.y * 0.55f;
    letter.colour = Theme::LetterOnColour;
    Ui::Label(tile->GetGameObject(), "Letter", "ک", letter);
    tile->GetGameObject()->AddComponent<Spinner>();

    RtlText* counterLabel =
        Place::Centre(Ui::Label(root, "Counter", "هنوز فشرده نشده", Theme::Body), {1000, 90}, {0, -200});
    auto* pressCounter = root->AddComponent<PressCounter>();
    pressCounter->label = counterLabel;
    // The callback captures a Ref and tests it, so a press that comes after the counter is
    // destroyed does nothing.
    Ref<PressCounter> ref = pressCounter;
    Button* button = Ui::Button(root, "Button", "بزن", Theme::Primary, [ref] {
        if (ref) ref->Count();
    });
    Place::Centre(button, Theme::Primary.size, {0, -420});

    // The board's tile faces side by side (typed, hinted, absent), and a counter: the theme's
    // text on every surface at a glance.
    constexpr Vector2 kCell{160, 160};
    auto* tiles = Place::Centre(Ui::Row(root, "Tiles", Theme::SpaceS),
                                {3 * kCell.x + 2 * Theme::SpaceS, kCell.y}, {0, -680});
    struct Face {
        const char* name;
        game::PanelStyle face;
        const char* letter;
        game::TextStyle style;
    };
    game::TextStyle onColour = Theme::TileLetter;
    onColour.colour = Theme::LetterOnColour;
    const Face faces[] = {
        {"Typed", Theme::PlainTile, "ب", Theme::TileLetter},
        {"Hinted", {Theme::PlainTile.sprite, Theme::TileHint}, "پ", Theme::TileHintLetter},
        {"Absent", {"tile_white", Theme::TileAbsent}, "ت", onColour},
    };
    for (const Face& f : faces) {
        Image* face = Place::Size(Ui::Panel(tiles->GetGameObject(), f.name, f.face), kCell);
        Place::Fill(Ui::Label(face->GetGameObject(), "Letter", f.letter, f.style), {0, Theme::SpaceXS, 0, 0});
    }
    Place::Centre(Ui::Counter(root, "Coins", "icon_coin", Theme::CounterValue), {300, 90}, {0, 860})
        ->SetValue(1250);
}

}  // namespace

void TestScene::Register() {
    World::RegisterScene(0, "Test", Build);
}

}  // namespace app
