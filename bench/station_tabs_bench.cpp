// The station page's project tab at stage 2: one rebuild of the content (three material rows,
// the status line, the construction and route buttons), forced by clearing the page's
// fingerprint, and the end-of-frame step that frees the rows it replaced.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"

#include "scripts/purification_view.hpp"

namespace {

void BM_purification_tab_rebuild(benchmark::State& state) {
    bench_support::BenchGame game("orvane_station_tabs_bench");
    engine::Harness h;
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    m->cultivation->fourth_scene_unlocked = true;
    m->cultivation->coins = 12;
    m->purification->stage = 2;
    m->purification->materials["parts"] = 4;
    m->_set_world_page("purification");
    h.step(3);
    orvane::PurificationView* page = m->purification_screen.get();
    if (!page || !page->content) {
        state.SkipWithError("the station page is not built");
        return;
    }
    page->active_tab = "project";
    for (auto _ : state) {
        page->last_refresh_hash = 0;
        page->refresh();
        h.step();
    }
    if (!page->find<engine::Button>("Submit_wool")) state.SkipWithError("the project tab was not rebuilt");
}
BENCHMARK(BM_purification_tab_rebuild)->Unit(benchmark::kMillisecond);

}  // namespace
