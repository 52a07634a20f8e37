// The ranch's dialogs: one idle frame of the feed picker, the ranch backpack and the butcher
// page, each open over the ranch page with 12 animals and 11 piles on the ground, drawn by the
// software renderer as the battle page's own idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"

namespace {

// Boots past the first-play cards onto the ranch: 12 animals of every kind, one pile of each
// of the eleven ranch items, produce and items in stock and an empty trough (so the animals
// wander but lay nothing new while measured).
orvane::Main* boot_on_ranch(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::CultivationState& wallet = *m->cultivation;
    wallet.third_scene_unlocked = true;
    wallet.coins = 900;
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) wallet.produce[std::string(crop)] = 40;
    const char* types[] = {"chicken", "chicken", "chicken", "cow", "cow", "pig",
                           "pig",     "sheep",   "sheep",   "chick", "chick", "pig"};
    const char* colours[] = {"white", "black", "golden"};
    for (int i = 0; i < 12; ++i) {
        orvane::RanchAnimal animal;
        animal.id = "ranch_" + std::to_string(wallet.next_ranch_animal_id++);
        animal.type = types[i];
        animal.variant = i < 3 ? colours[i] : "";
        animal.age = i < 9 ? 600.0 : 120.0;
        animal.weight = 50.0 + 20.0 * i;
        animal.x = 0.1 + 0.07 * i;
        animal.y = 0.15 + 0.06 * (i % 7);
        wallet.ranch_animals.push_back(animal);
    }
    for (std::size_t i = 0; i < orvane::RanchDB::ITEM_IDS.size(); ++i) {
        wallet._add_ranch_output(orvane::RanchDB::ITEM_IDS[i], 1 + std::int64_t(i % 3),
                                 wallet.ranch_animals[i].id, false);
        wallet.ranch_inventory[std::string(orvane::RanchDB::ITEM_IDS[i])] = std::int64_t(i * 2);
    }
    wallet.ranch_feed_units = 0;
    m->_discover_codex_entries("regions", {"farm", "ranch"}, false);
    m->_set_world_page("third");
    h.step_seconds(2.0);
    return m;
}

template <typename Open>
void idle_frame_over_ranch(benchmark::State& state, Open open) {
    bench_support::BenchGame game("orvane_ranch_dialogs_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_ranch(game, h);
    open(*m->ranch_page);
    h.step(3);
    if (!m->overlay_open()) state.SkipWithError("the dialog did not open");
    for (auto _ : state) h.step();
}

void BM_ranch_feed_picker_idle_frame(benchmark::State& state) {
    idle_frame_over_ranch(state, [](orvane::RanchPage& page) { page._show_ranch_feed_picker(); });
}
BENCHMARK(BM_ranch_feed_picker_idle_frame)->Unit(benchmark::kMillisecond);

void BM_ranch_backpack_idle_frame(benchmark::State& state) {
    idle_frame_over_ranch(state, [](orvane::RanchPage& page) { page._show_ranch_backpack(); });
}
BENCHMARK(BM_ranch_backpack_idle_frame)->Unit(benchmark::kMillisecond);

void BM_ranch_butcher_idle_frame(benchmark::State& state) {
    idle_frame_over_ranch(state, [](orvane::RanchPage& page) { page._show_ranch_butcher(); });
}
BENCHMARK(BM_ranch_butcher_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
