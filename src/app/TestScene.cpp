#include "app/TestScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

namespace app {
namespace {

using namespace engine;

// Counts the button's presses into a label.
class PressCounter : public Behaviour {
public:
    Ref<RtlText> label;
    int presses = 0;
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
        angle += degreesPerSecond * Time::DeltaTime();
        RectTransform::Of(GetGameObject())->SetLocalRotation(Quaternion::Euler(0, angle, 0));
    }
};

RtlText* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 pos,
               Vector2 box, Color color) {
    auto* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Place({0.5f, 0.5f}, box, pos);
    auto* t = g->AddComponent<RtlText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    return t;
}

void Build() {
    World::BuildScope scope;
    auto* root = GameObject::Create("Test");
    root->AddComponent<Canvas>();
    RectTransform::Of(root)->Stretch();

    auto* bg = GameObject::Create("Background", root);
    RectTransform::Of(bg)->Stretch();
    bg->AddComponent<Image>()->SetColor(Color::Rgb255(0x1a, 0x1d, 0x4e));

    Label(root, "Title", "سلام! واژه‌ها به هم می‌پیوندند", 64, {0, 700}, {1000, 120}, Color::Rgb255(0xff, 0xf6, 0xe6))
        ->SetBold(true);
    Label(root, "Digits", "امتیاز 123 از 4567", 48, {0, 560}, {1000, 90}, Color::Rgb255(0xff, 0xe2, 0x7a));

    auto* tile = GameObject::Create("Tile", root);
    RectTransform::Of(tile)->Place({0.5f, 0.5f}, {220, 220}, {0, 200});
    auto* tileImage = tile->AddComponent<Image>();
    tileImage->SetSprite("tile_white");
    tileImage->SetType(Image::Type::Sliced);
    tileImage->SetColor(Color::Rgb255(0x5c, 0xc9, 0x4a));
    Label(tile, "Letter", "ک", 120, {0, 0}, {220, 220}, Color::Rgb255(0x2b, 0x23, 0x50))->SetBold(true);
    tile->AddComponent<Spinner>();

    auto* counter = GameObject::Create("Counter", root);
    RectTransform::Of(counter)->Place({0.5f, 0.5f}, {1000, 90}, {0, -200});
    auto* counterLabel = counter->AddComponent<RtlText>();
    counterLabel->SetText("هنوز فشرده نشده");
    counterLabel->SetFontSize(48);
    counterLabel->SetColor(Color::Rgb255(0xff, 0xf6, 0xe6));

    auto* buttonObj = GameObject::Create("Button", root);
    RectTransform::Of(buttonObj)->Place({0.5f, 0.5f}, {480, 150}, {0, -420});
    auto* buttonImage = buttonObj->AddComponent<Image>();
    buttonImage->SetSprite("button_green");
    buttonImage->SetType(Image::Type::Sliced);
    auto* button = buttonObj->AddComponent<Button>();
    Label(buttonObj, "Label", "بزن", 60, {0, 6}, {440, 130}, Color::White())->SetBold(true);

    auto* pressCounter = root->AddComponent<PressCounter>();
    pressCounter->label = counterLabel;
    Ref<PressCounter> ref = pressCounter;
    button->onClick.AddPersistent([ref] {
        if (ref) ref->Count();
    });
}

}  // namespace

void TestScene::Register() { World::RegisterScene(0, "Test", Build); }

}  // namespace app
