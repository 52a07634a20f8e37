// The merchant orders: one idle frame of the open screen (every crop in stock, so every order
// sellable) over the battle page, drawn by the software renderer as the battle page's own idle
// frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"

namespace {

void BM_merchant_orders_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_merchant_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) m->cultivation->produce[std::string(crop)] = 40;
    if (m->overlay_open()) m->_clear_overlay(false);
    m->_show_merchant_orders();
    h.step(3);
    if (!m->overlay_layer->find_child("MerchantOrders", true)) state.SkipWithError("the screen did not open");
    for (auto _ : state) h.step();
}
BENCHMARK(BM_merchant_orders_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
