// The first byte chooses a model section of the save file (equipment, cultivation, beavers,
// purification); the rest is that section's JSON. The section is restored into fresh models,
// must save back to a section that restores to the same one, and then the world plays one step:
// a spin of a run with the equipment's loadout, 60 s of the world, a harvest of every plot.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_checks.hpp"

namespace {

struct World {
    orvane::EquipmentInventory equipment{21};
    orvane::CultivationState wallet{22, fuzz::clock()};
    orvane::BeaverState beavers{-1.0, fuzz::clock()};
    orvane::PurificationState station{fuzz::clock()};

    // Restores section `which` (0..3); the model's own answer.
    bool restore(int which, const engine::Record& saved) {
        switch (which) {
            case 0: return equipment.restore_data(saved);
            case 1: return wallet.restore_data(saved, fuzz::NOW, false);
            case 2: return beavers.restore_data(saved, fuzz::NOW, false);
            default: station.restore_data(saved); return true;
        }
    }
    engine::Record save(int which) const {
        switch (which) {
            case 0: return equipment.save_data();
            case 1: return wallet.save_data(fuzz::NOW);
            case 2: return beavers.save_data();
            default: return station.save_data();
        }
    }
    void check() const {
        fuzz::check_equipment(equipment);
        fuzz::check_wallet(wallet);
        fuzz::check_beavers(beavers);
        fuzz::check_station(station);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 4;
    const auto saved = engine::parse_record(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!saved) return 0;

    World world;
    if (!world.restore(which, *saved)) return 0;
    world.station.sync_dispatch_workers(world.beavers);
    world.check();

    const engine::Record section = world.save(which);
    World again;
    FUZZ_CHECK(again.restore(which, section), section.dump());
    again.station.sync_dispatch_workers(again.beavers);
    fuzz::check_same(section, again.save(which), "section round trip");

    orvane::BattleModel battle(23);
    battle.start_new_run(world.equipment.combat_snapshot(), 0);
    if (world.station.auto_pack) world.station.pack_supply(battle);
    if (battle.can_spin()) battle.spin();
    fuzz::check_battle(battle);
    world.station.advance_world(60.0, false, world.wallet, world.beavers);
    world.wallet.harvest_all();
    world.check();
    return 0;
}
