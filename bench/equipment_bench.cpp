// Equipment over a well-used backpack of 500 items: a monster drop (every death), auto-equip
// (a button press) and the combat snapshot (every run start and item comparison).
#include <benchmark/benchmark.h>

#include "scripts/equipment_inventory.hpp"

namespace {

constexpr int BACKPACK_SIZE = 500;

void fill_backpack(orvane::EquipmentInventory& inventory) {
    for (int n = 0; n < BACKPACK_SIZE; ++n) inventory.add_drop(1 + n % 60, n % 5 == 0);
}

void BM_add_drop(benchmark::State& state) {
    orvane::EquipmentInventory inventory(101);
    fill_backpack(inventory);
    const engine::Record full = inventory.save_data();
    int since_reset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inventory.add_drop(45, since_reset % 7 == 0));
        // Keep the backpack between 500 and 1000 items.
        if (++since_reset == BACKPACK_SIZE) {
            state.PauseTiming();
            inventory.restore_data(full);
            since_reset = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_add_drop);

void BM_auto_equip_500(benchmark::State& state) {
    orvane::EquipmentInventory inventory(202);
    fill_backpack(inventory);
    for (auto _ : state) benchmark::DoNotOptimize(inventory.auto_equip());
}
BENCHMARK(BM_auto_equip_500);

void BM_combat_snapshot(benchmark::State& state) {
    orvane::EquipmentInventory inventory(303);
    fill_backpack(inventory);
    inventory.auto_equip();
    for (auto _ : state) {
        engine::Record snapshot = inventory.combat_snapshot();
        benchmark::DoNotOptimize(snapshot.size());
    }
}
BENCHMARK(BM_combat_snapshot);

}  // namespace
