// The wallet's time away: a month of closed-game time for a full farm and a full ranch, applied
// in one offline advance as the load of a save does.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/clock.hpp"
#include "scripts/cultivation_state.hpp"

namespace {

using orvane::CultivationState;
using orvane::PlotRecord;
using orvane::RanchAnimal;

constexpr double kThirtyDays = 30.0 * 86400.0;

std::vector<PlotRecord> full_farm() {
    std::vector<PlotRecord> plots;
    for (std::size_t i = 0; i < CultivationState::PLOT_COUNT; ++i) {
        const orvane::CropRecord& crop = orvane::CultivationDB::CROPS[i % orvane::CultivationDB::CROPS.size()];
        plots.push_back(PlotRecord{std::string(crop.id), crop.grow_seconds});
    }
    return plots;
}

std::vector<RanchAnimal> full_ranch() {
    const char* types[] = {"chick", "chicken", "cow", "pig", "sheep", "chick"};
    std::vector<RanchAnimal> animals;
    for (std::size_t i = 0; i < orvane::RanchDB::MAX_ANIMALS; ++i) {
        RanchAnimal animal;
        animal.id = "ranch_" + std::to_string(i + 1);
        animal.type = types[i % std::size(types)];
        animal.age = animal.type == "chicken" ? 600.0 : 0.0;
        animal.x = 0.2 + 0.05 * static_cast<double>(i);
        animals.push_back(animal);
    }
    return animals;
}

void BM_wallet_offline_30_days(benchmark::State& state) {
    engine::FakeClock clock(1700000000.0, 480);
    CultivationState wallet(1, clock);
    wallet.third_scene_unlocked = true;
    const std::vector<PlotRecord> plots = full_farm();
    const std::vector<RanchAnimal> animals = full_ranch();
    for (auto _ : state) {
        state.PauseTiming();
        wallet.plots = plots;
        wallet.ranch_animals = animals;
        wallet.ranch_ground_outputs.clear();
        wallet.ranch_feed_units = 1e6;
        state.ResumeTiming();
        benchmark::DoNotOptimize(wallet.advance_offline(kThirtyDays, 1.2));
    }
}
BENCHMARK(BM_wallet_offline_30_days)->Unit(benchmark::kMicrosecond);

}  // namespace
