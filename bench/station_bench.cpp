// The station page: one idle frame at stage 3 with a build running and motion on (water moving,
// three loops, the builder bobbing), drawn by the software renderer as the battle page's own
// idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/main/main.hpp"
#include "scripts/purification_view.hpp"

namespace {

void BM_purification_view_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_station_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    m->cultivation->fourth_scene_unlocked = true;
    for (auto& [id, entry] : m->beaver_state->beavers) {
        entry.unlocked = true;
        entry.loyalty = 5;
    }
    orvane::PurificationState& project = *m->purification;
    project.stage = 3;
    project.reduced_motion = false;
    for (const orvane::MaterialNeed& need : project.definition().needs)
        project.submitted[std::string(need.id)] = need.count;
    project.construction_remaining = 1.0e6;  // stays running through the whole measurement
    m->_set_world_page("purification");
    orvane::PurificationView* page = m->purification_screen.get();
    if (!page || !page->frame_built()) {
        state.SkipWithError("the station page was not built");
        return;
    }
    page->reduced_motion = false;
    page->refresh();
    h.step_seconds(1.0);  // past the page's fade-in
    if (!page->is_visible_in_tree() || !page->builder_sprite || !page->builder_sprite->is_visible())
        state.SkipWithError("the station page is not showing a build");
    for (auto _ : state) h.step();
}
BENCHMARK(BM_purification_view_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
