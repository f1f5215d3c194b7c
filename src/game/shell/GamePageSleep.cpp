#include "game/shell/GamePageSleep.h"

#include "engine/platform/Platform.h"

namespace game {

void GamePageSleep::OnEnable() {
    engine::Platform::SetScreenSleep(false);
}

// Allowing the screen saver hands the timeout back to the system's setting (SDL's own default
// is to keep the screen on, which is not the system's choice).
void GamePageSleep::OnDisable() {
    engine::Platform::SetScreenSleep(true);
}

}  // namespace game
