/*
 * Builds UI elements as engine objects with components, taking their look from style structs. Node
 * makes a child that fills its parent, and Label, Panel, Row and Grid each add one component to
 * such a child. Button and Counter are assembled from those smaller builders and then adjust what
 * they got back, so their later calls deliberately override earlier ones. The builders keep no
 * state between calls; the result lives in the object tree under the parent passed in.
 */
#include "game/ui/Ui.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Sprite.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Counter.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/Place.h"
#include "game/ui/TextStyle.h"
#include "game/ui/Theme.h"

namespace game {

using engine::GameObject;

engine::GameObject* Ui::Canvas(const char* name, const PanelStyle& background) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::Canvas>();
    Place::Fill(root);
    Panel(root, "Background", background);
    return root;
}

engine::GameObject* Ui::Node(GameObject* parent, const std::string& name) {
    return Place::Fill(GameObject::Create(name, parent));
}

engine::RtlText* Ui::Label(GameObject* parent, const std::string& name, const std::string& text,
                           const TextStyle& style) {
    auto* label = Node(parent, name)->AddComponent<engine::RtlText>();
    label->SetText(text);
    label->SetFontSize(style.size);
    label->SetColor(style.colour);
    label->SetBold(style.bold);
    label->SetAlignment(style.alignment);
    label->SetWrap(style.wrap);
    // A `minSize` of zero or less skips best fit, leaving the text at the style's fixed size.
    if (style.minSize > 0) label->SetBestFit(true, style.minSize);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Ui::Icon(GameObject* parent, const std::string& name, const char* sprite, engine::Color tint) {
    // Looked up before the object is made, because the art's size sets the rectangle.
    const engine::Sprite* art = engine::Sprite::Get(sprite);
    auto* image = Place::Centre(GameObject::Create(name, parent), art->size)->AddComponent<engine::Image>();
    image->SetSprite(art);
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Ui::Panel(GameObject* parent, const std::string& name, const PanelStyle& style) {
    auto* image = Node(parent, name)->AddComponent<engine::Image>();
    if (style.sprite) image->SetSprite(style.sprite);
    if (style.sliced) image->SetType(engine::Image::Type::Sliced);
    image->SetColor(style.tint);
    image->SetRaycastTarget(style.catchesInput);
    return image;
}

engine::Button* Ui::Button(GameObject* parent, const std::string& name, const std::string& text,
                           const ButtonStyle& style, std::function<void()> onClick) {
    // Panel first fills the parent; Centre then replaces that with the style's own size.
    engine::Image* face = Place::Centre(Panel(parent, name, style.face), style.size);
    // Must follow Panel, which has just applied the face style's `catchesInput`: a face that lets
    // presses through would leave the button dead.
    face->SetRaycastTarget(true);
    GameObject* obj = face->GetGameObject();
    auto* button = obj->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // An empty handler is not registered, since calling an empty std::function throws.
    if (onClick) button->onClick.AddPersistent(std::move(onClick));
    if (!text.empty()) Place::Fill(Label(obj, "Label", text, style.label), style.labelInsets);
    return button;
}

game::Counter* Ui::Counter(GameObject* parent, const std::string& name, const char* iconSprite,
                           const TextStyle& style) {
    GameObject* obj = Node(parent, name);
    engine::Image* icon = Icon(obj, "Icon", iconSprite);
    const float iconWidth = icon->GetRectTransform()->GetSizeDelta().x;
    auto* iconRect = icon->GetRectTransform();
    // Anchors and pivot share the right-middle point, so position zero puts the icon's right edge
    // on the parent's, whatever the parent's width.
    iconRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    iconRect->SetPivot({1, 0.5f});
    iconRect->SetAnchoredPosition({0, 0});
    // The inset keeps the number clear of the icon: a 64-unit icon with a `SpaceS` of 16 would
    // reserve 80 units.
    engine::RtlText* value =
        Place::Fill(Label(obj, "Value", "0", style), {0, 0, iconWidth + Theme::SpaceS, 0});
    value->SetPreserveNumbers(true);
    auto* counter = obj->AddComponent<game::Counter>();
    counter->value = value;
    counter->icon = icon;
    return counter;
}

engine::HorizontalLayoutGroup* Ui::Row(GameObject* parent, const std::string& name, float spacing) {
    auto* row = Node(parent, name)->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    // Children added as A, B, C stand as C, B, A from left to right.
    row->reverseArrangement = true;
    row->childAlignment = {0.5f, 0.5f};
    return row;
}

engine::GridLayoutGroup* Ui::Grid(GameObject* parent, const std::string& name, engine::Vector2 cell,
                                  engine::Vector2 spacing, int columns) {
    auto* grid = Node(parent, name)->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    // With 3 columns, the fourth child starts the second row, again at the right.
    grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = {0.5f, 1};
    return grid;
}

}  // namespace game
