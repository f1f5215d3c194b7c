// Shared set-up for the tween tests: a clean manager, world and clock, and the ways of cutting
// one stretch of time into frames that every timing test runs under.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

struct Split {
    const char* name;
    std::vector<float> deltas;
};

// One frame, 60 even frames, and 7 uneven ones, each summing to `total` (in float frames, as the
// game feeds them).
inline std::vector<Split> Splits(float total) {
    std::vector<Split> out;
    out.push_back({"one frame", {total}});
    out.push_back({"60 frames", std::vector<float>(60, total / 60)});
    const float weights[] = {0.1f, 0.05f, 0.3f, 0.02f, 0.23f, 0.17f};
    std::vector<float> uneven;
    float used = 0;
    for (float w : weights) {
        uneven.push_back(total * w);
        used += total * w;
    }
    uneven.push_back(total - used);
    out.push_back({"7 uneven frames", uneven});
    return out;
}

// Index of the frame in which a running total first reaches `moment`, counted the way the
// tweens count it (double sums of float deltas, a boundary within 1e-5 counts as reached).
inline int FrameReaching(const std::vector<float>& deltas, double moment) {
    double sum = 0;
    for (size_t i = 0; i < deltas.size(); ++i) {
        sum += deltas[i];
        if (sum >= moment - 1e-5) return static_cast<int>(i);
    }
    return -1;
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenManager::Clear();
        engine::World::Reset();
        engine::Time::Reset();
    }
    void TearDown() override {
        engine::TweenManager::Clear();
        engine::World::Reset();
        engine::Time::Reset();
    }
    // Drives the manager directly, `frame` counting the Updates so far.
    void Run(const std::vector<float>& deltas) {
        for (float d : deltas) {
            engine::TweenManager::Update(d, d);
            ++frame;
        }
    }
    void Run(float delta, int frames) { Run(std::vector<float>(frames, delta)); }
    int frame = 0;
};

}  // namespace tweentest
