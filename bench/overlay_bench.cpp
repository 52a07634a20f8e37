// The battle page's level-up overlay: building and laying out the dialog (textures, fonts and
// glyphs already loaded), and one idle frame of the battle page under the open dialog drawn by
// the software renderer into its render target, as BM_battle_page_idle_frame draws the page.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "scripts/main/main.hpp"

namespace {

// Saving is off in these: no first-play card over the page, so the figures are the dialog's.

// A level-up waiting, its dialog open at the refresh; icons at mixed levels, one of them maxed.
void open_level_up(orvane::Main& m) {
    m.model->player_level = 4;
    m.model->icon_levels["blade"] = orvane::BattleModel::ICON_MAX_LEVEL;
    m.model->icon_levels["time"] = 3;
    m.model->pending_level_ups = 2;
    m._refresh_all();
}

void BM_level_up_open(benchmark::State& state) {
    bench_support::BenchGame b("orvane_overlay_bench");
    engine::Harness h;
    orvane::Main* m = b.boot(h, {"no_persistence"});
    h.step();
    open_level_up(*m);  // loads the dialog's images and glyphs once
    h.step();
    if (!m->overlay_layer->find_child("LevelUpDialog")) {
        state.SkipWithError("no level-up dialog");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        m->_clear_overlay(false);
        h.step();  // frees the closed dialog
        state.ResumeTiming();
        m->_show_level_up();
        h.tree().update_layout();
    }
}
BENCHMARK(BM_level_up_open)->Unit(benchmark::kMillisecond);

void BM_level_up_idle_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_overlay_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = b.boot(h, {"no_persistence"});
    h.step();
    open_level_up(*m);
    h.step();
    if (!m->overlay_layer->find_child("LevelUpDialog")) {
        state.SkipWithError("no level-up dialog");
        return;
    }
    for (auto _ : state) h.step();
}
BENCHMARK(BM_level_up_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
