/*
 * Writes a 64-bit number as decimal text, skipping an unset label.
 */
#include "game/ui/Counter.h"

#include <string>

namespace game {

void Counter::SetValue(int64_t n) {
    if (engine::RtlText* label = value.Get()) label->SetText(std::to_string(n));
}

}  // namespace game
