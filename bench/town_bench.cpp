// The town page: one idle frame of the finished town (the home built, four beavers, one of them
// striking, the pulsing water, the rocks, the ducks and the cloud), drawn by the software
// renderer as the battle page's own idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"

#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/main.hpp"

namespace {

void BM_beaver_town_view_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_town_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::BeaverState& beavers = *m->beaver_state;
    beavers.story_seen = true;
    beavers.building_stage = 2;
    beavers.gratitude_seen = true;
    const std::int64_t hearts[] = {4, 0, 5, 3};  // dali strikes
    for (std::size_t i = 0; i < orvane::BeaverDB::BEAVER_ORDER.size(); ++i) {
        orvane::BeaverEntry& entry = beavers.beavers[std::string(orvane::BeaverDB::BEAVER_ORDER[i])];
        entry.unlocked = true;
        entry.loyalty = hearts[i];
    }
    m->_go_to_town();
    h.step_seconds(3.0);  // the slide is over and the cloud is on its way
    if (!m->town_screen || !m->town_screen->is_active()) state.SkipWithError("the town is not shown");
    if (m->town_screen) {
        m->town_screen->refresh();
        if (m->town_screen->cloud) m->town_screen->cloud->set_position({300, 126});
    }
    h.step();
    for (auto _ : state) h.step();
}
BENCHMARK(BM_beaver_town_view_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
