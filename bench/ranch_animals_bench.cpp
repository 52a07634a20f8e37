// The ranch animals' per-frame work with a full pen: twelve animals of every type always
// walking (their rests end at once) and one animal's detail dialog open, as the frame loop runs
// them on the ranch page (the live detail, then the wandering), without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"

namespace {

void BM_ranch_animals_frame(benchmark::State& state) {
    bench_support::BenchGame game("orvane_ranch_animals_bench");
    engine::Harness h;
    orvane::Main* m = game.boot(h);
    h.step();
    bench_support::past_the_tutorial(*m);
    orvane::CultivationState& wallet = *m->cultivation;
    wallet.third_scene_unlocked = true;
    wallet.ranch_animals.clear();
    wallet.ranch_feed_units = 40.0;
    const char* types[] = {"chick", "chicken", "cow", "pig", "sheep", "chicken"};
    const char* variants[] = {"", "white", "", "", "", "golden"};
    for (int i = 0; i < 12; ++i) {
        orvane::RanchAnimal animal;
        animal.id = "ranch_" + std::to_string(i + 1);
        animal.type = types[i % 6];
        animal.variant = variants[i % 6];
        animal.x = 0.1 + 0.8 * double(i % 4) / 3.0;
        animal.y = 0.1 + 0.8 * double(i / 4) / 2.0;
        animal.progress = 30.0 * i;
        animal.weight = 80.0 + 10.0 * i;
        animal.age = 50.0 * i;
        wallet.ranch_animals.push_back(animal);
    }
    m->_set_world_page("third");
    orvane::RanchPage& ranch = *m->ranch_page;
    ranch._show_ranch_animal_detail("ranch_4");
    h.step(3);
    if (!m->overlay_open() || ranch.ranch_animal_nodes.size() != 12) {
        state.SkipWithError("the pen or the detail did not come up");
        return;
    }
    // Walkers throughout: every rest ends as soon as it starts.
    for (auto _ : state) {
        for (auto& [id, ref] : ranch.ranch_animal_nodes) ref->set_meta("rest_until", 0.0);
        ranch._refresh_ranch_animal_detail();
        ranch._process_ranch_animals(1.0 / 60.0);
    }
}
BENCHMARK(BM_ranch_animals_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
