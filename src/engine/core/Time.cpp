/*
 * Advances the shared frame clock, feeding one clipped delta to both scaled and unscaled totals.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledDelta, float longest) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    if (unscaledDelta > longest) unscaledDelta = longest;
    unscaledDeltaTime = unscaledDelta;
    // At timeScale 0.5, a 0.1 s frame adds 0.05 s to `time`.
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
    targetFrameRate = -1;
}

}  // namespace engine
