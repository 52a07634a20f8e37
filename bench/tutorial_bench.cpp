// The first-play tutorial: one idle frame of the battle page under a tutorial card (the shade,
// the card and the bobbing pointer) drawn by the software renderer into its render target, as
// BM_battle_page_idle_frame draws the page alone.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "scripts/main/main.hpp"

namespace {

void BM_tutorial_idle_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_tutorial_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = b.boot(h);
    h.step();
    if (!m->tutorial_layer->find_child("TutorialPanel")) {
        state.SkipWithError("no tutorial card");
        return;
    }
    h.step_seconds(0.5);  // the card grown in; only the pointer moves from here on
    for (auto _ : state) h.step();
}
BENCHMARK(BM_tutorial_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
