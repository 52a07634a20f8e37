// The farm page: one idle frame of the farm with all 20 plots planted, the pulsing water, the
// rocks, a cloud crossing and the red-hat at work, drawn by the software renderer; one idle
// frame with the seed picker open over it; and one refresh of the page without drawing (the
// plot and pet rebuild the world clock asks for once a second).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"

#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/seed_picker.hpp"

namespace {

// Boots past the first-play cards with 20 growing plots (a few ripe), a pet, the ranch and the
// station's supply open and the red-hat watering; then slides to the farm and lets it settle.
orvane::Main* boot_on_farm(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    auto& plots = m->cultivation->plots;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const auto crop = orvane::CultivationDB::CROP_IDS[i % orvane::CultivationDB::CROP_IDS.size()];
        plots[i] = orvane::PlotRecord{std::string(crop), i % 5 == 0 ? 0.0 : 600.0 + 90.0 * double(i)};
    }
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) m->cultivation->seeds[std::string(crop)] = 4;
    m->cultivation->third_scene_unlocked = true;
    m->purification->stage = 2;
    m->purification->supplies = 3;
    m->beaver_state->watering_active = true;
    const auto pet = m->equipment->add_item("pet", "purple", "rain_sparrow");
    m->equipment->equip(engine::get_text(pet, "id"));
    m->_discover_codex_entries("regions", {"farm", "ranch", "town"}, false);
    m->_discover_codex_entries("characters", {"merchant"}, false);
    m->_go_to_farm();
    h.step_seconds(3.0);  // the slide is over and the first cloud is on its way
    return m;
}

void BM_farm_page_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_farm_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    boot_on_farm(game, h);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_farm_page_idle_frame)->Unit(benchmark::kMillisecond);

void BM_seed_picker_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_farm_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_farm(game, h);
    m->cultivation->plots[3] = orvane::PlotRecord{};
    m->farm_page->seed_picker->_show_seed_picker(3);
    h.step(3);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_seed_picker_idle_frame)->Unit(benchmark::kMillisecond);

void BM_farm_refresh(benchmark::State& state) {
    bench_support::BenchGame game("orvane_farm_bench");
    engine::Harness h;
    orvane::Main* m = boot_on_farm(game, h);
    for (auto _ : state) {
        m->_refresh_farm_scene();
        // The replaced buttons are destroyed at the end of a frame, outside the figure.
        state.PauseTiming();
        h.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_farm_refresh)->Unit(benchmark::kMicrosecond);

}  // namespace
