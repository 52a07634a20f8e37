// The exploration codex: one idle frame of the open codex over the battle page, drawn by the
// software renderer as the battle page's own idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/main.hpp"

namespace {

// The monsters tab mid-game (a third discovered), open over the page, its start-up cards over.
void BM_codex_idle_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_codex_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = b.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    for (int stage = 1; stage <= 20; ++stage) m->_sync_stage_codex(stage, false);
    m->pending_codex_reveals.clear();
    h.step_seconds(2.5);
    m->_show_records();
    h.step(2);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_codex_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
