// The item bag: one idle frame of the open bag's produce tab (a pet equipped, every crop in
// stock) over the battle page, drawn by the software renderer as the battle page's own idle
// frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"

namespace {

void BM_item_bag_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_item_bag_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    const std::string pet = engine::get_text(m->equipment->add_item("pet", "purple", "moss_mouse"), "id");
    m->equipment->equip(pet);
    m->cultivation->pet_progress[pet] = orvane::PetEntry{12, 30};
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) m->cultivation->produce[std::string(crop)] = 25;
    m->_refresh_pet_companion();
    m->inventory_tab = "produce";
    m->_show_item_bag();
    h.step(3);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_item_bag_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
