/*
 * Runs one endless coroutine that swaps the two halves of the lights every blinkSpeed seconds,
 * until StopBlinking ends it and turns them all off.
 */
#include "game/rewards/LuckySpinLights.h"

namespace game {

void LuckySpinLights::StartBlinking() {
    // Ends a loop already running, so a second start cannot leave two loops switching the same
    // lights.
    StopCoroutine(blinkRoutine);
    blinkRoutine = StartCoroutine(Blink());
}

void LuckySpinLights::StopBlinking() {
    StopCoroutine(blinkRoutine);
    blinkRoutine = {};
    SetAllLightsState(false);
}

bool LuckySpinLights::IsBlinking() const {
    return engine::Scheduler::IsRunning(blinkRoutine);
}

engine::Routine LuckySpinLights::Blink() {
    bool oddOn = true;
    for (;;) {
        SetHalves(oddOn);
        co_await engine::WaitForSeconds(blinkSpeed);
        oddOn = !oddOn;
    }
}

void LuckySpinLights::SetHalves(bool oddOn) {
    // With four lights and oddOn true, 1 and 3 glow while 0 and 2 are dark.
    for (size_t i = 0; i < lights.size(); ++i)
        if (engine::GameObject* light = lights[i].Get()) light->SetActive((i % 2 == 1) == oddOn);
}

void LuckySpinLights::SetAllLightsState(bool turnOn) {
    for (const auto& ref : lights)
        if (engine::GameObject* light = ref.Get()) light->SetActive(turnOn);
}

}  // namespace game
