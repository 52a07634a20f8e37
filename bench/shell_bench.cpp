// The root screen's save file and boot: a full save written atomically, read back, and a boot
// to the first drawn frame, headless.
#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "engine/core/files.hpp"
#include "scripts/main/main.hpp"

namespace {

void fill(orvane::Main& m) {
    for (int i = 0; i < 40; ++i) m.equipment->add_drop(1 + i, i % 5 == 0);
    m.cultivation->add_seed("carrot", 5);
}

void BM_save_write(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    engine::Harness h;
    orvane::Main* m = b.boot(h);
    fill(*m);
    for (auto _ : state) m->_save_progress();
}
BENCHMARK(BM_save_write)->Unit(benchmark::kMillisecond);

void BM_save_load(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    engine::Harness h;
    orvane::Main* m = b.boot(h);
    fill(*m);
    m->_save_progress();
    for (auto _ : state) benchmark::DoNotOptimize(m->_load_save());
}
BENCHMARK(BM_save_load)->Unit(benchmark::kMillisecond);

void BM_boot_first_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    for (auto _ : state) {
        engine::Harness h(bench_support::drawing_every_frame());
        b.boot(h);
        h.step();
    }
}
BENCHMARK(BM_boot_first_frame)->Unit(benchmark::kMillisecond);

// One full rebuild of the battle page from the models, with the layout it dirties.
void BM_battle_page_refresh(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    engine::Harness h;
    orvane::Main* m = b.boot(h);
    h.step();
    for (auto _ : state) {
        m->_refresh_all();
        h.step();
    }
}
BENCHMARK(BM_battle_page_refresh)->Unit(benchmark::kMillisecond);

// One idle frame of the battle page drawn by the software renderer into its render target
// (no window, so no present).
void BM_battle_page_idle_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = b.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    h.step();
    for (auto _ : state) h.step();
}
BENCHMARK(BM_battle_page_idle_frame)->Unit(benchmark::kMillisecond);

// The same page when nothing changes between frames: every frame runs whole, but the tree's time
// stands still (a zero step), so no tween, sprite or timer moves anything.
void BM_battle_page_still_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_shell_bench");
    engine::HarnessOptions options = bench_support::drawing_every_frame();
    engine::Harness h(options);
    orvane::Main* m = b.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    h.step(30);
    for (auto _ : state) h.tree().frame(0.0);
}
BENCHMARK(BM_battle_page_still_frame)->Unit(benchmark::kMillisecond);

}  // namespace
