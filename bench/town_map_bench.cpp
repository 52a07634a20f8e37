// The town's relationship map: one idle frame with the map open over the finished town (all four
// beavers in colour, ropes, plates) drawn by the software renderer, and one opening of the map
// without drawing (the map is built from scratch at every opening).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"

#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"

namespace {

// Boots past the first-play cards into a finished town with every beaver in, slid up and at rest.
orvane::Main* boot_on_town(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::BeaverState& beavers = *m->beaver_state;
    beavers.story_seen = true;
    beavers.building_stage = 2;
    beavers.gratitude_seen = true;
    for (std::string_view id : orvane::BeaverDB::BEAVER_ORDER) beavers.beavers[std::string(id)].unlocked = true;
    m->_go_to_town();
    h.step_seconds(1.0);
    return m;
}

void BM_relationship_map_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_map_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_town(game, h);
    m->town_screen->_show_relationship_map();
    h.step(3);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_relationship_map_idle_frame)->Unit(benchmark::kMillisecond);

void BM_relationship_map_open(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_map_bench");
    engine::Harness h;
    orvane::Main* m = boot_on_town(game, h);
    for (auto _ : state) {
        m->town_screen->_show_relationship_map();
        h.step();  // frees the map replaced by this opening
    }
}
BENCHMARK(BM_relationship_map_open)->Unit(benchmark::kMicrosecond);

}  // namespace
