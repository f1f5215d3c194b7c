/*
 * Builds a price tag and keeps its label in step with two stored amounts, the price and the
 * balance. Every setter stores first and then calls Redraw, which writes the number and picks its
 * colour from Affordable.
 */
#include "game/ui/PriceTag.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

PriceTag* PriceTag::Build(engine::GameObject* parent, const std::string& name) {
    engine::Image* tag = Place::Centre(Ui::Panel(parent, name, Theme::PriceTag), Size);
    engine::GameObject* obj = tag->GetGameObject();
    engine::Image* coin = Ui::Icon(obj, "Icon", "icon_coin");
    coin->GetRectTransform()->Place({1, 0.5f}, {IconSize, IconSize}, {-Theme::SpaceS, 0}, {1, 0.5f});
    // The right inset is 56 + 24 = 80. The coin covers 14 to 70 units from that edge, so the
    // digits stop 10 short of it.
    engine::RtlText* label = Place::Fill(Ui::Label(obj, "Value", "0", Theme::PriceValue),
                                         {Theme::SpaceS - 4, 0, IconSize + Theme::SpaceM, 0});
    label->SetPreserveNumbers(true);
    auto* priceTag = obj->AddComponent<PriceTag>();
    priceTag->value = label;
    priceTag->icon = coin;
    // Needs `value` set first, as Redraw does nothing without a label.
    priceTag->Redraw();
    return priceTag;
}

// Stores both amounts before the one redraw, so the colour is never judged from a new price
// against an old balance.
void PriceTag::Show(int64_t newPrice, int64_t newBalance) {
    price = newPrice;
    balance = newBalance;
    Redraw();
}

void PriceTag::SetPrice(int64_t newPrice) {
    price = newPrice;
    Redraw();
}

void PriceTag::SetBalance(int64_t newBalance) {
    balance = newBalance;
    Redraw();
}

void PriceTag::Redraw() {
    engine::RtlText* label = value.Get();
    // The amounts are stored even when the label is gone, so Price and Affordable still answer.
    if (!label) return;
    label->SetText(std::to_string(price));
    // An exact balance pays: 50 against a price of 50 is affordable, 49 is short.
    label->SetColor(Affordable() ? Theme::PriceAffordable : Theme::PriceShort);
}

}  // namespace game
