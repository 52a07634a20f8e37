// The arrival guide: one idle frame of the open guide view (its goal panel with the ranch gate's
// three resource rows) over the battle page, drawn by the software renderer as the battle page's
// own idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "scripts/main/main.hpp"

namespace {

void BM_arrival_view_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_arrival_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::ArrivalFlags flags;
    flags.kit = flags.quick_plot = flags.harvest = flags.talked = true;
    flags.story_seen = true;
    m->cultivation->arrival = flags;
    m->cultivation->produce["carrot"] = 3;
    m->cultivation->produce["potato"] = 4;
    m->arrival_reward_queue.clear();
    m->_show_arrival("guide");
    h.step(3);
    if (!m->overlay_open()) state.SkipWithError("the guide did not open");
    for (auto _ : state) h.step();
}
BENCHMARK(BM_arrival_view_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
