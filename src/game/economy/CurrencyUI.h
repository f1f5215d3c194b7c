// A counter view of the four balances; redraws whenever CurrencyManager announces a change.
// Any number of these may exist, one per page that shows counters.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"

namespace game {

class CurrencyUI : public engine::Behaviour {
public:
    // Set by the scene; any may be missing. Right-to-left labels get preserve-numbers switched on.
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> hintWordText;
    engine::Ref<engine::Text> hintRemoveThreeKeyboard;
    engine::Ref<engine::Text> skipText;

    void Redraw();
    // ASCII decimal digits, no grouping; a negative count is framed by direction marks so the
    // sign stays on the left inside a right-to-left label.
    static std::string FormatCount(int value);

protected:
    void Start() override;

private:
    void SubscribeToManager();
    static void Write(const engine::Ref<engine::Text>& label, int value);

    // Both go with the view. A manager that appears (or is replaced) later is picked up by its
    // announcement rather than by checking every frame.
    engine::Subscription changed;
    engine::Subscription managerClaimed;
};

}  // namespace game
