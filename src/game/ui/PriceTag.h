// A price in coins on its dark tag, the coin at the right as Persian reads: white while the
// player can pay it, a light red when short, both legible on the tag.
//
// Objects it makes: NAME (the tag), NAME/Icon, NAME/Value.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"

namespace game {

class PriceTag : public engine::Behaviour {
public:
    static constexpr engine::Vector2 Size{190, 84};
    static constexpr float IconSize = 56;

    engine::Ref<engine::RtlText> value;
    engine::Ref<engine::Image> icon;

    // Centred in `parent` at Size; showing 0, affordable.
    static PriceTag* Build(engine::GameObject* parent, const std::string& name = "Price");

    // The amount and whether `balance` pays for it, in one call.
    void Show(int64_t price, int64_t balance);
    void SetPrice(int64_t price);
    void SetBalance(int64_t balance);
    int64_t Price() const { return price; }
    bool Affordable() const { return balance >= price; }

private:
    void Redraw();
    int64_t price = 0;
    int64_t balance = 0;
};

}  // namespace game
