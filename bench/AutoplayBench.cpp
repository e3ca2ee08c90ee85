// Headless autoplay: the greedy bot plays shipped levels to their end. Reported per level: simulated
// seconds per wall second on one core (the goal is at least 2000) and the process's peak resident
// memory (the goal is under 100 MB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/bot/AutoplaySession.h"

namespace {

AutoplaySession::Report playOnce(int level, std::uint64_t seed) {
    engine::KeyValueStore::setDatabasePath(":memory:");
    AutoplaySession::Report report;
    {
        engine::headless::HeadlessRunner runner(1.0 / 60.0, seed);
        AutoplaySession::Options options;
        options.level = level;
        options.seed = seed;
        options.bot = true;
        AutoplaySession session(runner, options);
        session.run(report);
    }
    // A fresh game for the next run: nothing carried over but the loaded art's registry.
    if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
    CookTutorialManager::destroyInstance();
    CookUserData::destroyInstance();
    CookSoundController::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    CookConfigData::resetClassValues();
    CookLevelData::destroyInstance();
    return report;
}

void BM_AutoplayLevel(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const AutoplaySession::Report report = playOnce(level, seed++ % 3 + 1);
        simulated += report.simulatedSeconds;
        wall += report.wallMs / 1000.0;
        using Result = AutoplaySession::Result;
        if (report.result != Result::Win && report.result != Result::Lose)
            state.SkipWithError("the bot got stuck");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A collect level, a time level and the longest move level.
BENCHMARK(BM_AutoplayLevel)->Arg(3)->Arg(18)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
