// Frame cost of the routine scheduler: N behaviours, each running a routine that awaits a
// nested routine and starts a task every few frames, as a busy scene's effects would.
// Goal: under 500 microseconds per frame for 1,000 behaviours (2,000 live routines).
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {

class Busy : public Behaviour {
public:
    int steps = 0;
    Task<int> Work() {
        co_await NextFrame();
        co_await NextFrame();
        co_return 1;
    }
    Routine Inner() {
        for (int i = 0; i < 4; ++i) {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine Outer() {
        for (;;) {
            co_await Inner();
            steps += co_await Work();
        }
    }
};

void BM_RoutineFrame(benchmark::State& state) {
    World::Reset();
    Time::Reset();
    {
        World::BuildScope scope;
        for (int i = 0; i < state.range(0); ++i) {
            auto* b = GameObject::Create("b")->AddComponent<Busy>();
            b->StartCoroutine(b->Outer());
        }
    }
    for (int i = 0; i < 10; ++i) World::Step(1.f / 60);
    for (auto _ : state) World::Step(1.f / 60);
    state.counters["routines"] = static_cast<double>(Scheduler::Count());
    World::Reset();
}
BENCHMARK(BM_RoutineFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
