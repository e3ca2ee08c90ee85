// The estimator's plays: one seeded game after another in a warm process, as cook-estimate's
// workers play them (the launch and the main menu included, nothing drawn). Reported per benchmark:
// simulated seconds per CPU second on one core (the goal is at least 5000) and plays per CPU second.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "tools/estimate/WarmPlayer.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void warmPlays(benchmark::State& state, PlayBot::Kind bot, const char* think) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    WarmPlayer player;
    AutoplaySession::Options options;
    options.level = static_cast<int>(state.range(0));
    options.bot = true;
    options.botKind = bot;
    std::string error;
    ThinkTime::parse(think, options.think, error);
    double simulated = 0, cpu = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        PlayRecord record;
        const double start = cpuSeconds();
        if (!player.play(options, record, error)) state.SkipWithError(error.c_str());
        cpu += cpuSeconds() - start;
        simulated += record.simulatedSeconds;
    }
    state.counters["times_real_time"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["plays_per_cpu_s"] = cpu > 0 ? static_cast<double>(state.iterations()) / cpu : 0;
}

void BM_WarmPlay(benchmark::State& state) {
    warmPlays(state, PlayBot::Kind::Greedy, "0");
}
void BM_WarmPlayThinking(benchmark::State& state) {
    warmPlays(state, PlayBot::Kind::Greedy, "1.5-4s");
}
void BM_WarmPlayRandom(benchmark::State& state) {
    warmPlays(state, PlayBot::Kind::Random, "0");
}
void BM_WarmPlaySkilled(benchmark::State& state) {
    warmPlays(state, PlayBot::Kind::Skilled, "0");
}

// A collect level, a time level and a long move level with obstacles.
BENCHMARK(BM_WarmPlay)->Arg(3)->Arg(18)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WarmPlayThinking)->Arg(3)->Arg(18)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WarmPlayRandom)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WarmPlaySkilled)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
