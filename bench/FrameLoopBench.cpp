// The cost of one frame with N active components that have an Update, and
// with N running routines, next to a plain loop of N virtual calls: the
// frame loop should stay linear in N and within a small factor of the loop.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"

namespace {

long gCounter = 0;

class Counting : public engine::Component {
public:
    void Update() override { ++gCounter; }
};

engine::Routine Tick() {
    while (true) {
        ++gCounter;
        co_await engine::NextFrame{};
    }
}

class Ticking : public engine::Component {
public:
    void Start() override { StartRoutine(Tick()); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainCounting : PlainBase {
    [[gnu::noinline]] void Update() override { ++gCounter; }
};

// Built out of line so the compiler cannot see which class the loop calls.
[[gnu::noinline]] std::unique_ptr<PlainBase> MakePlain() {
    return std::make_unique<PlainCounting>();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(MakePlain());
    for (auto _ : state) {
        for (auto& o : objects) {
            benchmark::DoNotOptimize(o.get());
            o->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

template <typename C>
void RunFrames(benchmark::State& state) {
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o").AddComponent<C>();
    engine::World::Step(0.001f);  // Start, and the first routine step
    for (auto _ : state) {
        // Short frames run no fixed step, so this measures the per-frame walk.
        engine::World::Step(0.001f);
        benchmark::DoNotOptimize(gCounter);
    }
    state.SetComplexityN(state.range(0));
    engine::World::Reset();
}

void BM_FrameWithUpdates(benchmark::State& state) {
    RunFrames<Counting>(state);
}
void BM_FrameWithRoutines(benchmark::State& state) {
    RunFrames<Ticking>(state);
}

}  // namespace

BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
