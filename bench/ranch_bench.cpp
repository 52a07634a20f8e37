// The ranch page: one idle frame of a full pen (12 animals wandering, 11 piles on the ground,
// feed in the trough, the rocks and both figures animating), drawn by the software renderer as
// the battle page's own idle frame is (compare BM_battle_page_idle_frame); and one idle frame
// of each ranch dialog open over that page: the animal merchant's shop, the feed picker, the
// ranch backpack and the butcher.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"

#include "scripts/cultivation_db.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"

namespace {

// Boots past the first-play cards with the ranch open and full, then shows the ranch page and
// lets the animals start wandering.
orvane::Main* boot_on_ranch(bench_support::BenchGame& game, engine::Harness& h) {
    orvane::Main* m = game.boot(h, {"no_persistence"});
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::CultivationState& wallet = *m->cultivation;
    wallet.third_scene_unlocked = true;
    const char* types[] = {"chick", "cow", "pig", "sheep"};
    for (std::size_t i = 0; i < orvane::RanchDB::MAX_ANIMALS; ++i) {
        wallet.coins = 1000;
        wallet.buy_ranch_animal(types[i % 4]);
    }
    wallet.ranch_animals[0].type = "chicken";
    wallet.ranch_animals[0].variant = "white";
    wallet.ranch_animals[4].type = "chicken";
    wallet.ranch_animals[4].variant = "golden";
    wallet.coins = 480;
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) wallet.produce[std::string(crop)] = 30;
    wallet.ranch_feed_units = 500;
    for (std::size_t i = 0; i < 11; ++i) {
        const std::string item(orvane::RanchDB::ITEM_IDS[i % orvane::RanchDB::ITEM_IDS.size()]);
        wallet._add_ranch_output(item, std::int64_t(i % 3) + 1, wallet.ranch_animals[i].id, false);
        wallet.ranch_inventory[item] = std::int64_t(i * 2);  // the backpack shows counts
    }
    m->_discover_codex_entries("regions", {"farm", "ranch"}, false);
    m->_set_world_page("third");
    h.step_seconds(4.0);  // the animals have left their first rest
    return m;
}

void BM_ranch_page_idle_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_ranch_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    boot_on_ranch(game, h);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_ranch_page_idle_frame)->Unit(benchmark::kMillisecond);

template <typename Open>
void idle_frame_over_ranch(benchmark::State& state, Open open) {
    bench_support::BenchGame game("orvane_ranch_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = boot_on_ranch(game, h);
    open(*m->ranch_page);
    h.step(3);
    if (!m->overlay_open()) state.SkipWithError("the dialog did not open");
    for (auto _ : state) h.step();
}

void BM_ranch_shop_idle_frame(benchmark::State& state) {
    idle_frame_over_ranch(state, [](orvane::RanchPage& page) { page._show_ranch_merchant(); });
}
BENCHMARK(BM_ranch_shop_idle_frame)->Unit(benchmark::kMillisecond);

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
