// The town page: one idle frame of the finished town (the home built, four beavers, one of them
// striking, the pulsing water, the rocks, the ducks and the cloud), drawn by the software
// renderer as the battle page's own idle frame is (compare BM_battle_page_idle_frame); one idle
// frame with the relationship map open over it, and one opening of the map without drawing (the
// map is built from scratch at every opening).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"

#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/main.hpp"

namespace {

// Boots past the first-play cards into the finished town with every beaver in (dali striking),
// slid up and at rest.
orvane::Main* boot_on_finished_town(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::BeaverState& beavers = *m->beaver_state;
    beavers.story_seen = true;
    beavers.building_stage = 2;
    beavers.gratitude_seen = true;
    const std::int64_t hearts[] = {4, 0, 5, 3};
    for (std::size_t i = 0; i < orvane::BeaverDB::BEAVER_ORDER.size(); ++i) {
        orvane::BeaverEntry& entry = beavers.beavers[std::string(orvane::BeaverDB::BEAVER_ORDER[i])];
        entry.unlocked = true;
        entry.loyalty = hearts[i];
    }
    m->_go_to_town();
    h.step_seconds(3.0);  // the slide is over and the cloud is on its way
    return m;
}

void BM_beaver_town_view_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_finished_town(game, h);
    if (!m->town_screen || !m->town_screen->is_active()) state.SkipWithError("the town is not shown");
    if (m->town_screen) {
        m->town_screen->refresh();
        if (m->town_screen->cloud) m->town_screen->cloud->set_position({300, 126});
    }
    h.step();
    for (auto _ : state) h.step();
}
BENCHMARK(BM_beaver_town_view_idle_frame)->Unit(benchmark::kMillisecond);

void BM_relationship_map_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_map_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_finished_town(game, h);
    m->town_screen->_show_relationship_map();
    h.step(3);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_relationship_map_idle_frame)->Unit(benchmark::kMillisecond);

void BM_relationship_map_open(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_map_bench");
    engine::Harness h;
    orvane::Main* m = boot_on_finished_town(game, h);
    for (auto _ : state) {
        m->town_screen->_show_relationship_map();
        h.step();  // frees the map replaced by this opening
    }
}
BENCHMARK(BM_relationship_map_open)->Unit(benchmark::kMicrosecond);

}  // namespace
