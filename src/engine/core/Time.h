// Frame time as the game sees it. The frame loop advances it; game code never reads the
// system clock for durations.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Scaled time since start, as used by animations and timed routines.
    static double TimeSinceStart() { return time; }
    static double UnscaledTime() { return unscaledTime; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return frameCount; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Longest frame the game simulates; a stall beyond it is clipped so animations don't jump.
    static constexpr float MaximumDeltaTime = 1.f / 3.f;

    // Called by the frame loop at the start of each frame; a delta above `longest` is clipped.
    static void Advance(float unscaledDelta, float longest = MaximumDeltaTime);
    static void Reset();

private:
    static inline float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    static inline double time = 0, unscaledTime = 0;
    static inline uint64_t frameCount = 0;
    static inline int targetFrameRate = -1;
};

}  // namespace engine
