// The busiest frame of a spin's playback in the software renderer: the stage III chain show
// (full-view veil, 25 rays, 5 rings, the icon and texts) over the battle page with hits in
// flight, effects and numbers landing. The frame is drawn again and again at a frozen time, so
// every iteration draws the same picture. The argument hides one part to show what it costs:
// 0 all, 1 without the veil, 2 without the rays, 3 without the rings, 4 without the hits.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "scripts/main/battle_feedback.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/spin_playback.hpp"

namespace {

void hide_named(engine::Node& layer, const std::string& name) {
    for (const auto& child : layer.children()) {
        if (child->name() == name) child->hide();
    }
}

void BM_playback_busiest_frame(benchmark::State& state) {
    bench_support::BenchGame b("orvane_playback_bench");
    engine::Harness h(bench_support::drawing_every_frame());
    orvane::Main* m = b.boot(h, {"no_persistence"});
    h.step();
    m->model->monsters[0]["hp"] = 5000;
    m->model->monsters[0]["max_hp"] = 5000;
    m->_refresh_all();
    h.step();

    h.tree().start(*m, m->battle_feedback->_resonance_chain_feedback("vortex", 3, "万象连潮"));
    const char* kinds[] = {"blade", "fire", "frost_chain", "time", "vortex_charm", "blade_chain"};
    for (int k = 0; k < 6; ++k) m->spin_playback->_launch_damage_projectile(k % 3, 0, kinds[k], 20 + 31 * k, false);
    h.step_seconds(0.16);
    for (int k = 0; k < 6; ++k) m->spin_playback->_launch_damage_projectile(k % 3, 0, kinds[k], 20 + 31 * k, false);
    h.step_seconds(0.1);  // rays near full length, rings spreading, the first hits landing

    engine::Node* show = m->effect_layer->find_child("ResonanceChain", false);
    if (!show) {
        state.SkipWithError("no chain show");
        return;
    }
    switch (state.range(0)) {
        case 1: hide_named(*show, "Veil"); break;
        case 2: hide_named(*show, "Ray"); break;
        case 3: hide_named(*show, "Ring"); break;
        case 4:
            for (const char* name : {"Projectile", "HitEffect", "HitSpark", "DamageNumber"}) hide_named(*m->effect_layer, name);
            break;
        default: break;
    }
    for (auto _ : state) h.tree().frame(0.0);
}
BENCHMARK(BM_playback_busiest_frame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
