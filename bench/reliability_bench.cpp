// A resume after a hundred years away: the root screen with a growing crop, ranch animals, the
// beavers at home and a station build, paused and resumed a hundred years later. The time away
// is divided out, so the one resume (the world step, the page refresh and its save) must stay
// under 10 ms. Each iteration starts from the same world, restored outside the timing.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"

namespace {

constexpr double HUNDRED_YEARS = 100.0 * 365.0 * 86400.0;

void BM_hundred_year_offline(benchmark::State& state) {
    bench_support::BenchGame game("orvane_bench_hundred_years");
    engine::Harness h;
    orvane::Main& m = *game.boot(h);
    orvane::CultivationState& farm = *m.cultivation;
    farm.third_scene_unlocked = true;
    farm.add_coins(100000);
    for (int i = 0; i < 6; ++i) farm.buy_ranch_animal(i % 2 ? "cow" : "chick");
    farm.ranch_feed_units = 500.0;
    farm.add_seed("carrot", 6);
    farm.plant_all();
    for (auto& [id, entry] : m.beaver_state->beavers) entry.unlocked = true;
    m.purification->construction_remaining = 3600.0;
    m._go_to_third_scene();
    const double start = game.clock.now_unix();
    const engine::Record cultivation = farm.save_data(start);
    const engine::Record beavers = m.beaver_state->save_data();
    const engine::Record station = m.purification->save_data();

    for (auto _ : state) {
        state.PauseTiming();
        game.clock.set_now(start);
        farm.restore_data(cultivation, start, false);
        m.beaver_state->restore_data(beavers, start, false);
        m.purification->restore_data(station);
        m._on_application_paused();
        game.clock.set_now(start + HUNDRED_YEARS);
        game.host.clear();
        state.ResumeTiming();
        m._on_application_resumed();
    }
    benchmark::DoNotOptimize(farm.ranch_ground_outputs.size());
}
BENCHMARK(BM_hundred_year_offline)->Unit(benchmark::kMillisecond);

}  // namespace
