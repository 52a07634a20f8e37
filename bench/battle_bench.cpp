// The battle model's speed: one spin, and one whole seeded run played by the fixed policy.
#include <benchmark/benchmark.h>

#include "scripts/battle_model.hpp"
#include "tools/battle_sim/run_checker.hpp"

namespace {

// One spin of a run played on by the fixed policy; its decisions and the restart after a run
// ends (once in some 260 spins) are timed with it rather than paused around, because pausing
// costs more than a spin.
void BM_spin(benchmark::State& state) {
    orvane::BattleModel model(42);
    for (auto _ : state) {
        while (!model.can_spin())
            if (!battle_sim::decide(model)) model.start_new_run();
        benchmark::DoNotOptimize(model.spin());
    }
}
BENCHMARK(BM_spin);

// A whole run from stage 1 to its end, spinning and deciding as battle_sim does.
void BM_whole_run(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        orvane::BattleModel model(seed++);
        while (!model.game_over && !model.victory) {
            if (battle_sim::decide(model)) continue;
            if (!model.can_spin()) break;
            benchmark::DoNotOptimize(model.spin());
        }
        benchmark::DoNotOptimize(model.spin_count);
    }
}
BENCHMARK(BM_whole_run)->Unit(benchmark::kMillisecond);

}  // namespace
