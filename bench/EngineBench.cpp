// Per-frame cost of the engine core: running actions and timers, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "engine/time/Scheduler.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;

void reportPerFrame(benchmark::State& state, std::size_t allocationsBefore, std::size_t frames) {
    state.counters["ns_per_item"] = benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    // Shown in seconds-style units by the library; multiply by 1e9 for nanoseconds.
    state.counters["allocs_per_frame"] =
        static_cast<double>(cookbench::allocationCount() - allocationsBefore) / static_cast<double>(frames);
}

void BM_RunningActionsPerFrame(benchmark::State& state) {
    headless::HeadlessRunner runner;
    Director::getInstance()->setRenderer(nullptr);
    Scene* scene = Scene::create();
    runner.run(scene);
    for (int i = 0; i < kCount; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // Long moves: the benchmark measures running actions, not their replacement.
        n->runAction(MoveBy::create(1.0e6, Vec2(100, 0)));
    }
    runner.step(2);
    std::size_t before = cookbench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        Director::getInstance()->step(1.0 / 60.0);
        ++frames;
    }
    reportPerFrame(state, before, frames);
}
BENCHMARK(BM_RunningActionsPerFrame)->Unit(benchmark::kMicrosecond);

// The same number of nodes, each with a composite action (a repeated two-move sequence).
void BM_CompositeActionsPerFrame(benchmark::State& state) {
    headless::HeadlessRunner runner;
    Director::getInstance()->setRenderer(nullptr);
    Scene* scene = Scene::create();
    runner.run(scene);
    for (int i = 0; i < kCount; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1000.0, Vec2(1, 0)), MoveBy::create(1000.0, Vec2(-1, 0))})));
    }
    runner.step(2);
    std::size_t before = cookbench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        Director::getInstance()->step(1.0 / 60.0);
        ++frames;
    }
    reportPerFrame(state, before, frames);
}
BENCHMARK(BM_CompositeActionsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_TimersPerFrame(benchmark::State& state) {
    headless::HeadlessRunner runner;
    Director::getInstance()->setRenderer(nullptr);
    Scene* scene = Scene::create();
    runner.run(scene);
    long fired = 0;
    for (int i = 0; i < kCount; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // Spread over the second so that a few fire in every frame, as game timers do.
        n->schedule([&fired](float) { ++fired; }, 1.0f, Scheduler::kRepeatForever,
                    static_cast<float>(i % 60) / 60.0f + 0.01f, "tick");
    }
    runner.step(2);
    std::size_t before = cookbench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        Director::getInstance()->step(1.0 / 60.0);
        ++frames;
    }
    benchmark::DoNotOptimize(fired);
    reportPerFrame(state, before, frames);
}
BENCHMARK(BM_TimersPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
