// The daily commissions board: one idle frame of the open board over the battle page, drawn by
// the software renderer (compare BM_battle_page_idle_frame), and the silent rebuild after a
// counter has changed underneath it, with its layout and the old board's free but no drawing
// (compare BM_battle_page_refresh).
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/main/main.hpp"

namespace {

// A mid-day board: one commission done and claimed, one half way, the swap used.
void stage_board(orvane::Main& m) {
    orvane::CultivationState& wallet = *m.cultivation;
    wallet.ensure_daily();
    const orvane::DailyTask first = wallet.daily_tasks[0];
    wallet.record_daily_event(first.counter, first.target);
    wallet.claim_daily_stage(1);
    wallet.record_daily_event(wallet.daily_tasks[1].counter, 1);
    wallet.refresh_daily_task(2);
    wallet.produce["carrot"] = 1;
}

void BM_daily_board_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_daily_board_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    stage_board(*m);
    m->_show_daily_tasks(false);
    h.step(3);
    if (!m->_daily_board_open()) state.SkipWithError("the board did not open");
    for (auto _ : state) h.step();
}
BENCHMARK(BM_daily_board_idle_frame)->Unit(benchmark::kMillisecond);

void BM_daily_board_rebuild(benchmark::State& state) {
    bench_support::BenchGame game("orvane_daily_board_bench");
    engine::Harness h;
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    stage_board(*m);
    m->_show_daily_tasks(false);
    h.step(2);
    if (!m->_daily_board_open()) state.SkipWithError("the board did not open");
    for (auto _ : state) {
        // What a worker's harvest does: a counter moves, so the signature differs.
        m->cultivation->record_daily_event("crops_harvested", 1);
        m->_refresh_daily_board_if_needed();
        h.step();
    }
    if (!m->_daily_board_open()) state.SkipWithError("the board closed");
}
BENCHMARK(BM_daily_board_rebuild)->Unit(benchmark::kMillisecond);

}  // namespace
