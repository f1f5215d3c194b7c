/*
 * Plays tweens and sequences under different splits of the same total time, and checks when they
 * call back and what they write. Many tests loop over Splits, feed one set of deltas to Run, and
 * compare the recorded events with frames worked out by FrameReaching, so the expectation follows
 * the split. The event list, the frame counter and TweenManager outlive an iteration, so these
 * loops reset what they use before making tweens. The remaining tests use fixed deltas and values
 * worked out by hand.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::FrameReaching;
using tweentest::Splits;

namespace {

using Events = std::vector<std::pair<std::string, int>>;

class TweenTiming : public tweentest::TweenTest {
protected:
    // Records a callback with the frame it ran in.
    std::function<void()> Mark(const std::string& what) {
        // The text is copied because the callback outlives the argument. The frame is read when
        // the callback runs, not when it is registered.
        return [this, what] { events.emplace_back(what, frame); };
    }
    Events events;
};

struct LoopCase {
    const char* name;
    float duration, delay;
    int loops;
    LoopType type;
    float total;
    float end;  // of a 0 -> 10 tween after `total`
};

const LoopCase kLoopCases[] = {
    {"plain", 1.f, 0.f, 1, LoopType::Restart, 1.f, 10.f},
    {"delayed", 0.5f, 0.25f, 1, LoopType::Restart, 1.f, 10.f},
    {"restart x3", 0.3f, 0.f, 3, LoopType::Restart, 1.f, 10.f},
    {"yoyo x2 delayed", 0.4f, 0.1f, 2, LoopType::Yoyo, 1.f, 0.f},
    {"incremental x3", 0.25f, 0.f, 3, LoopType::Incremental, 1.f, 30.f},
    {"yoyo x3 long", 0.7f, 0.f, 3, LoopType::Yoyo, 2.5f, 10.f},
};

TEST_F(TweenTiming, CallbacksLandInTheSameFramesHoweverTimeIsSplit) {
    for (const LoopCase& c : kLoopCases)
        for (const auto& split : Splits(c.total)) {
            SCOPED_TRACE(std::string(c.name) + ", " + split.name);
            // A tween left from the previous split would go on running beside the new one. The
            // events are emptied after Clear, so nothing recorded up to then is compared.
            TweenManager::Clear();
            events.clear();
            frame = 0;
            float value = -1;
            int updates = 0;
            Tweens::Float(0, 10, c.duration, [&](float v) { value = v; })
                .SetDelay(c.delay)
                .SetLoops(c.loops, c.type)
                .OnStart(Mark("start"))
                .OnUpdate([&] { ++updates; })
                .OnStepComplete(Mark("step"))
                .OnComplete(Mark("complete"))
                .OnKill(Mark("kill"));
            Run(split.deltas);

            // Widened before multiplying, so k * d adds no float rounding to the boundary times.
            const double d = c.duration, delay = c.delay;
            Events expected{{"start", FrameReaching(split.deltas, delay)}};
            for (int k = 1; k <= c.loops; ++k)
                expected.emplace_back("step", FrameReaching(split.deltas, delay + k * d));
            // Complete and kill share the frame of the last step; the list also fixes their order:
            // step, complete, kill.
            const int last = FrameReaching(split.deltas, delay + c.loops * d);
            expected.emplace_back("complete", last);
            expected.emplace_back("kill", last);
            EXPECT_EQ(events, expected);
            // Compared exactly: a finished tween lands on its end value whatever the split.
            EXPECT_EQ(value, c.end);
            // One OnUpdate per Update from the one the delay ends in to the one it completes in.
            EXPECT_EQ(updates, last - expected.front().second + 1);
            EXPECT_EQ(TweenManager::Count(), 0);
        }
}

struct PartialCase {
    const char* name;
    LoopType type;
    int loops;
    float total;
    float expected;  // linear 0 -> 10 over 1 s per loop
};

// The finite rows stop before their last loop ends, so the tween is still playing when checked.
// Yoyo after 1.25 s is a quarter into the backward loop, 10 - 2.5 = 7.5; after 9.5 s the tenth
// loop runs backward and stands at 5. Incremental after 10.5 s has ten loops of 10 behind it plus
// half of the next, 105.
const PartialCase kPartialCases[] = {
    {"restart after 2.5 loops", LoopType::Restart, 3, 2.5f, 5.f},
    {"yoyo on the way back", LoopType::Yoyo, 3, 1.25f, 7.5f},
    {"yoyo back at the start", LoopType::Yoyo, 3, 2.f, 0.f},
    {"incremental after 2.5 loops", LoopType::Incremental, 3, 2.5f, 25.f},
    {"endless restart after 10.5", LoopType::Restart, -1, 10.5f, 5.f},
    {"endless yoyo after 9.5", LoopType::Yoyo, -1, 9.5f, 5.f},
    {"endless incremental after 10.5", LoopType::Incremental, -1, 10.5f, 105.f},
};

TEST_F(TweenTiming, LoopValuesPartWayThrough) {
    for (const PartialCase& c : kPartialCases)
        for (const auto& split : Splits(c.total)) {
            SCOPED_TRACE(std::string(c.name) + ", " + split.name);
            TweenManager::Clear();
            float value = -1;
            Tween t = Tweens::Float(0, 10, 1, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type);
            Run(split.deltas);
            EXPECT_NEAR(value, c.expected, 1e-3);
            EXPECT_TRUE(t.IsPlaying());
            // At one second per loop, whole seconds are finished loops: 2.5 gives 2. A total of
            // exactly 2 counts the boundary as passed.
            EXPECT_EQ(t.CompletedLoops(), static_cast<int>(c.total));
        }
}

TEST_F(TweenTiming, EndlessLoopKeepsGoing) {
    int steps = 0;
    Tween t =
        Tweens::Float(0, 1, 0.5f, [](float) {}).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 6000 frames of 1/60 s make 100 s, or 200 loops of 0.5 s. The exact count below means
    // rounding may neither lose nor add a step.
    Run(1 / 60.f, 60 * 100);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 200);
    EXPECT_EQ(TweenManager::Count(), 1);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    float value = -1;
    Tweens::Float(0, 1, 1, [&](float v) { value = v; });
    Run(0.5f, 1);
    EXPECT_FLOAT_EQ(value, 0.75f);  // 1 - (1 - 0.5)^2
    // Checks the curve itself too, so a changed default and a changed OutQuad can be told apart.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTiming, IntTweenHitsItsEndExactly) {
    for (const auto& split : Splits(0.9f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        std::vector<int> seen;
        Tweens::Int(3, 997, 0.9f, [&](int v) { seen.push_back(v); });
        Run(split.deltas);
        // Leaves the test before back(), which is undefined on an empty vector.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 997);
        // Repeats are allowed, since short frames can give the same int twice. A fall is not, as
        // the default ease does not overshoot.
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    }
}

TEST_F(TweenTiming, DelayHoldsTheStartValueUntilItEnds) {
    // Changes before the delay ends so that the two possible start values differ in the result:
    // read at creation, it would give 4 + 4 * 0.25 = 5.
    float source = 4;
    float value = -1;
    int starts = 0;
    Tweens::To([&] { return source; }, [&](float v) { value = v; }, 8.f, 1.f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { ++starts; });
    Run(0.25f, 1);
    EXPECT_EQ(value, -1);  // nothing written yet
    source = 6;            // the start value is read when the delay ends, not at creation
    Run(0.5f, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 6.5f, 1e-4);  // 0.25 s into 6 -> 8
}

TEST_F(TweenTiming, TweenMadeInACallbackCountsFromTheNextUpdate) {
    float b = -1;
    Tweens::DelayedCall(0.5f,
                        [&] { Tweens::Float(0, 10, 1, [&](float v) { b = v; }).SetEase(Ease::Linear); });
    Run(1.f, 1);  // the leftover half second of this frame is not given to the new tween
    EXPECT_EQ(b, -1);
    // Just this quarter second counts, 10 * 0.25 = 2.5. With the leftover half second added it
    // would be 7.5.
    Run(0.25f, 1);
    EXPECT_NEAR(b, 2.5f, 1e-4);
}

TEST_F(TweenTiming, DelayedCallRunsOnceAtItsTime) {
    for (const auto& split : Splits(1.f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        events.clear();
        frame = 0;
        Tweens::DelayedCall(0.35f, Mark("call"));
        Run(split.deltas);
        // The parentheses keep the macro from splitting the braced list at its commas. A single
        // entry also rules out a second call in later frames.
        EXPECT_EQ(events, (Events{{"call", FrameReaching(split.deltas, 0.35f)}}));
    }
}

// --- sequences

TEST_F(TweenTiming, SequenceRunsItsElementsInTimeOrderWhateverTheFrames) {
    for (const auto& split : Splits(1.f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        events.clear();
        frame = 0;
        float a = -1, b = -1, c = -1, d = -1;
        // The setter captures the caller's variable through out, so it stays valid after make
        // returns; a to d must live until Run is over.
        auto make = [&](const std::string& n, float& out, float to, float dur) {
            return Tweens::Float(0, to, dur, [&out](float v) { out = v; })
                .OnStart(Mark(n + ".start"))
                .OnComplete(Mark(n + ".complete"));
        };
        // A 0-0.4, B 0-0.2, interval to 0.5, callback at 0.5, C 0.1-0.3, D 0.5-0.8
        Tweens::Sequence()
            .Append(make("A", a, 1, 0.4f))
            .Join(make("B", b, 2, 0.2f))
            .AppendInterval(0.1f)
            .AppendCallback(Mark("cb"))
            .Insert(0.1f, make("C", c, 3, 0.2f))
            .Append(make("D", d, 4, 0.3f))
            .OnComplete(Mark("seq.complete"))
            .OnKill(Mark("seq.kill"));
        Run(split.deltas);

        auto at = [&](double t) { return FrameReaching(split.deltas, t); };
        // Join starts B together with A, while Append continues from the end of the sequence.
        // Insert puts C at an absolute time, and as C ends at 0.3 it does not push D back. Events
        // that share a frame must still come in time order, and at 0.5 the callback precedes D,
        // which was appended after it.
        const Events expected{{"A.start", at(0)},        {"B.start", at(0)},      {"C.start", at(0.1)},
                              {"B.complete", at(0.2)},   {"C.complete", at(0.3)}, {"A.complete", at(0.4)},
                              {"cb", at(0.5)},           {"D.start", at(0.5)},    {"D.complete", at(0.8)},
                              {"seq.complete", at(0.8)}, {"seq.kill", at(0.8)}};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(c, 3);
        EXPECT_EQ(d, 4);
    }
}

TEST_F(TweenTiming, NestedSequenceKeepsItsTimingsInsideDelaysAndLoops) {
    for (const auto& split : Splits(2.f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        events.clear();
        frame = 0;
        float a = -1, b = -1;
        // outer delay 0.1 + prepended 0.2, then inner twice: a's 0.1 delay and two 0.3 yoyo steps
        // (steps at 0.7, 1.0, then 1.4, 1.7), then b 1.7-1.9.
        auto inner = Tweens::Sequence()
                         .Append(Tweens::Float(0, 1, 0.3f, [&](float v) { a = v; })
                                     .SetLoops(2, LoopType::Yoyo)
                                     .SetDelay(0.1f)
                                     .OnStepComplete(Mark("a.step")))
                         .AppendCallback(Mark("inner.cb"))
                         .SetLoops(2)
                         .OnStepComplete(Mark("inner.step"));
        Tweens::Sequence()
            .PrependInterval(0.2f)
            .Append(inner)
            .Append(Tweens::Float(5, 6, 0.2f, [&](float v) { b = v; }).OnComplete(Mark("b.complete")))
            .SetDelay(0.1f)
            .OnComplete(Mark("outer.complete"));
        Run(split.deltas);
        auto at = [&](double t) { return FrameReaching(split.deltas, t); };
        // One inner loop lasts 0.1 + 2 * 0.3 = 0.7, so from 0.3 the loops end at 1.0 and 1.7. The
        // delay of a is played again in the second loop, which puts its step at 1.0 + 0.1 + 0.3 =
        // 1.4. On a shared boundary the innermost event comes first.
        const Events expected{{"a.step", at(0.7)},        {"a.step", at(1.0)},     {"inner.cb", at(1.0)},
                              {"inner.step", at(1.0)},    {"a.step", at(1.4)},     {"a.step", at(1.7)},
                              {"inner.cb", at(1.7)},      {"inner.step", at(1.7)}, {"b.complete", at(1.9)},
                              {"outer.complete", at(1.9)}};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 6);
    }
}

TEST_F(TweenTiming, NestedTweenUpdatesOncePerFrameWhileOthersStartAndEnd) {
    for (const auto& split : Splits(1.f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        int longUpdates = 0, lateUpdates = 0;
        float late = -1;
        // The long tween spans element boundaries at 0.2, 0.3 and 0.5; the late one starts on one.
        Tweens::Sequence()
            .Append(Tweens::Float(0, 1, 0.8f, [](float) {}).OnUpdate([&] { ++longUpdates; }))
            .Insert(0.2f, Tweens::Float(0, 1, 0.1f, [](float) {}))
            .Insert(0.5f,
                    Tweens::Float(0, 1, 0.5f, [&](float v) { late = v; }).OnUpdate([&] { ++lateUpdates; }));
        Run(split.deltas);
        // Frames count from 0, hence the + 1: a single one-second frame gives 1. Updating for each
        // stretch between boundaries would count such a frame several times.
        EXPECT_EQ(longUpdates, FrameReaching(split.deltas, 0.8) + 1);
        EXPECT_EQ(lateUpdates, FrameReaching(split.deltas, 1.0) - FrameReaching(split.deltas, 0.5) + 1);
        EXPECT_EQ(late, 1);
    }
}

TEST_F(TweenTiming, AppendedTweenStartsFromWhereThePreviousOneLeftOff) {
    float x = 0;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    Tweens::Sequence()
        .Append(Tweens::To(get, set, 10.f, 0.5f))
        .Append(Tweens::To(get, set, 5.f, 0.5f).SetRelative().SetEase(Ease::Linear));
    // This frame crosses the boundary at 0.5, so the first tween must write its 10 before the
    // second reads its start. SetRelative makes 5 an offset: 10 + 5 * 0.5 = 12.5. A start read at
    // creation would give 2.5.
    Run(0.75f, 1);
    EXPECT_NEAR(x, 12.5f, 1e-4);
    Run(0.25f, 1);
    EXPECT_EQ(x, 15.f);
}

TEST_F(TweenTiming, RestartingSequenceReplaysElementsButStartsThemOnce) {
    for (const auto& split : Splits(1.f)) {
        SCOPED_TRACE(split.name);
        TweenManager::Clear();
        events.clear();
        frame = 0;
        float a = -1;
        Tweens::Sequence()
            .Append(Tweens::Float(0, 10, 0.5f, [&](float v) { a = v; })
                        .OnStart(Mark("A.start"))
                        .OnComplete(Mark("A.complete")))
            .AppendCallback(Mark("cb"))
            .SetLoops(2, LoopType::Restart)
            .OnStepComplete(Mark("seq.step"));
        Run(split.deltas);
        auto at = [&](double t) { return FrameReaching(split.deltas, t); };
        // A.start is listed once though A plays twice; completion, callback and step come again in
        // the second loop.
        const Events expected{{"A.start", at(0)},    {"A.complete", at(0.5)}, {"cb", at(0.5)},
                              {"seq.step", at(0.5)}, {"A.complete", at(1)},   {"cb", at(1)},
                              {"seq.step", at(1)}};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(a, 10);
    }
}

TEST_F(TweenTiming, YoyoSequencePlaysBackwardsShowingValuesOnly) {
    float a = -1;
    int calls = 0;
    Tweens::Sequence()
        .Append(Tweens::Float(0, 10, 1, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    // Four frames add up to 1.25 s: the forward loop and a quarter of the backward one, 10 - 2.5 =
    // 7.5.
    Run(1.25f / 4, 4);
    EXPECT_NEAR(a, 7.5f, 1e-4);
    Run(0.75f, 1);
    EXPECT_EQ(a, 0);
    // The callback sits at the turning point: the forward pass runs it, the way back does not.
    EXPECT_EQ(calls, 1);
}

// --- killing

struct KillCase {
    const char* name;
    bool complete;
    float value;
    int completes;
};

TEST_F(TweenTiming, KillByTargetRunsOnKillAndOnCompleteOnlyWhenAsked) {
    const KillCase cases[] = {{"without complete", false, 5, 0}, {"with complete", true, 10, 1}};
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Clear();
        events.clear();
        // Just the addresses matter, as targets; the values are never read.
        int key = 0, other = 0;
        float value = -1, otherValue = -1;
        Tweens::Float(0, 10, 1, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetTarget(&key)
            .OnComplete(Mark("complete"))
            .OnKill(Mark("kill"));
        Tweens::Float(0, 10, 1, [&](float v) { otherValue = v; }).SetTarget(&other);
        Run(0.5f, 1);
        EXPECT_EQ(Tweens::Kill(&key, c.complete), 1);
        EXPECT_EQ(value, c.value);
        // The kill happens outside Run, so Mark records the frame number as Run left it.
        Events expected;
        if (c.complete) expected.emplace_back("complete", frame);
        expected.emplace_back("kill", frame);
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(Tweens::IsTweening(&key));
        EXPECT_TRUE(Tweens::IsTweening(&other));
        Run(1.f, 1);
        EXPECT_EQ(value, c.value);  // dead: no more writes
        EXPECT_EQ(otherValue, 10);
    }
}

TEST_F(TweenTiming, KillByTargetReachesSequencesAndNotYetStartedTweens) {
    int key = 0;
    int kills = 0, completes = 0;
    float nested = -1;
    Tweens::Sequence()
        .AppendInterval(0.5f)
        .Append(Tweens::Float(0, 1, 1, [&](float v) { nested = v; }).SetTarget(&key).OnKill([&] { ++kills; }))
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    Tweens::Float(0, 1, 1, [](float) {}).SetTarget(&key).SetDelay(3).OnKill([&] { ++kills; });
    Run(0.25f, 1);
    // The sequence has no target set on it; it is matched through its nested tween and counts
    // once, beside the delayed tween. Completing it inside the interval must still carry the
    // unstarted nested tween to 1.
    EXPECT_EQ(Tweens::Kill(&key, true), 2);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 3);  // the sequence, its nested tween and the delayed one
    EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenTiming, KillingFromACallbackStopsTheRestOfThatFrame) {
    int key = 0;
    int updates = 0, completes = 0;
    Tweens::Float(0, 1, 1, [](float) {})
        .SetTarget(&key)
        .SetLoops(3)
        .OnStepComplete([&] { Tweens::Kill(&key); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    Run(5.f, 1);  // crosses every loop in one frame; the first step's kill ends it
    EXPECT_EQ(completes, 0);
    // OnUpdate comes after the steps of a frame, so a kill in the first step stops it as well.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenTiming, CompleteOnAnEndlessTweenEndsTheCurrentLoop) {
    float value = -1;
    int completes = 0;
    Tween t =
        Tweens::Float(0, 10, 1, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    // Halfway through the second loop, which runs from 10 back to 0.
    Run(1.5f, 1);
    t.Complete();
    EXPECT_EQ(value, 0);  // the backward loop's end
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, HandlesAreSafeAfterTheTweenDied) {
    Tween t = Tweens::Float(0, 1, 0.1f, [](float) {});
    Run(1.f, 1);
    EXPECT_FALSE(t.IsActive());
    // The chain goes on through a dead handle, and neither the new loop count nor Pause revives
    // the tween.
    t.SetEase(Ease::InBack).SetLoops(3).Pause();
    t.Kill(true);
    t.Complete();
    EXPECT_TRUE(t.IsComplete());
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTiming, PausedTweenHoldsItsTime) {
    float value = -1;
    Tween t = Tweens::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Run(0.25f, 1);
    t.Pause();
    // Ten seconds would finish the tween if paused time counted.
    Run(10.f, 1);
    EXPECT_NEAR(value, 2.5f, 1e-4);
    t.Play();
    Run(0.25f, 1);
    EXPECT_NEAR(value, 5.f, 1e-4);
}

TEST_F(TweenTiming, BadSettingsFallBackToSafeValues) {
    float value = -1;
    Tweens::Float(0, 10, -3, [&](float v) { value = v; }).SetLoops(-7).SetDelay(NAN);
    // One short frame must finish it; a duration or delay still in force would leave Count at 1.
    Run(1 / 60.f, 1);
    EXPECT_EQ(value, 10);  // zero duration, one loop, no delay
    EXPECT_EQ(TweenManager::Count(), 0);
    // An endless loop of nothing would spin forever: it plays once.
    int steps = 0;
    Tweens::Float(0, 1, 0, [](float) {}).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Run(1 / 60.f, 1);
    EXPECT_EQ(steps, 1);
}

}  // namespace
