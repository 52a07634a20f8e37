// The equipment screen with a 500-item backpack: one idle frame with the screen open, drawn by
// the software renderer, and one opening of the backpack view (built, laid out and drawn) with
// the textures already loaded.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_game.hpp"

#include "scripts/main/main.hpp"

namespace {

constexpr int BACKPACK_ITEMS = 500;

// Boots past the first-play cards with a seeded backpack of 500 drops, the best of them worn.
orvane::Main* boot_with_backpack(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    m->equipment = std::make_unique<orvane::EquipmentInventory>(29);
    for (int i = 0; i < BACKPACK_ITEMS; ++i) m->equipment->add_drop(1 + i % 60, i % 7 == 0);
    m->equipment->auto_equip();
    h.step();
    return m;
}

void BM_equipment_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_equipment_screen_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_with_backpack(game, h);
    m->_show_equipment();
    h.step(3);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_equipment_idle_frame)->Unit(benchmark::kMillisecond);

void BM_equipment_open(benchmark::State& state) {
    bench_support::BenchGame game("orvane_equipment_screen_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_with_backpack(game, h);
    // A first opening loads every icon and skin image.
    m->_show_equipment();
    h.step(2);
    for (auto _ : state) {
        state.PauseTiming();
        m->_clear_overlay(false);
        h.step();
        state.ResumeTiming();
        m->_show_equipment();
        h.step();
    }
}
BENCHMARK(BM_equipment_open)->Unit(benchmark::kMillisecond);

}  // namespace
