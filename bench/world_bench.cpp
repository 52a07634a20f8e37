// The world's time away: a month of closed-game time for a full farm and a full ranch, applied
// in one offline advance as the load of a save does, by the wallet alone and by the world clock
// with the town and the station.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/clock.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/purification_state.hpp"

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

// The whole world's time away: 30 days closed in one world clock step, as the load of a save
// runs it. Set-up: every plot planted, a full ranch with feed for the whole span, the station
// at stage 3 with its 30 s build running (dali, 5 hearts), the red-hat (5 hearts) on the farm
// and libao (5 hearts) on the ranch. The step is cut where the build ends and where each
// worker's 40 h of capacity runs out.
namespace {

engine::Record staffed_town(double now) {
    orvane::BeaverState beavers(now);
    for (const char* id : {"libao", "dali", "redhat"}) {
        orvane::BeaverEntry& entry = beavers.beavers[id];
        entry.unlocked = true;
        entry.loyalty = orvane::BeaverDB::MAX_LOYALTY;
    }
    beavers.building_stage = 2;
    return beavers.save_data();
}

engine::Record building_station() {
    orvane::PurificationState station;
    station.stage = 3;
    for (const orvane::MaterialNeed& need : station.definition().needs) station.submitted[std::string(need.id)] = need.count;
    station.construction_remaining = station.definition().seconds;
    station.farm_worker = "redhat";
    station.ranch_worker = "libao";
    return station.save_data();
}

void BM_world_offline_30_days(benchmark::State& state) {
    engine::FakeClock clock(1700000000.0, 480);
    CultivationState wallet(1, clock);
    wallet.third_scene_unlocked = true;
    wallet.fourth_scene_unlocked = true;
    orvane::BeaverState beavers(clock.now_unix(), clock);
    orvane::PurificationState station(clock);
    const std::vector<PlotRecord> plots = full_farm();
    const std::vector<RanchAnimal> animals = full_ranch();
    const engine::Record town = staffed_town(clock.now_unix());
    const engine::Record project = building_station();
    for (auto _ : state) {
        state.PauseTiming();
        wallet.plots = plots;
        wallet.ranch_animals = animals;
        wallet.ranch_ground_outputs.clear();
        wallet.ranch_feed_units = 1e6;
        beavers.restore_data(town, clock.now_unix(), false);
        station.restore_data(project);
        station.sync_dispatch_workers(beavers);
        state.ResumeTiming();
        benchmark::DoNotOptimize(station.advance_world(kThirtyDays, true, wallet, beavers));
    }
    // What the last step did: the build done (stage 4), the crops harvested and outputs picked
    // up until the workers struck.
    state.counters["stage"] = static_cast<double>(station.stage);
    state.counters["harvested"] = static_cast<double>(station.harvest_total);
    state.counters["picked_up"] = static_cast<double>(station.pickup_total);
}
BENCHMARK(BM_world_offline_30_days)->Unit(benchmark::kMicrosecond);

}  // namespace
