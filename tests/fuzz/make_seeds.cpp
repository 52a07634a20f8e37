// Writes the seed corpora of the fuzz targets from saves the game itself makes: a new player, a
// run in progress with charms and equipment, and a late world (station complete, every beaver,
// the ranch). Each save is the root screen's own document; the run and the model sections are
// cut from it for the other targets (a section's input is its index byte, then its JSON).
//   fuzz_make_seeds CORPUS_FOLDER   (tests/fuzz/corpus)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/record.hpp"
#include "engine/platform/host_bridge.hpp"
#include "scripts/main/main.hpp"
#include "tests/fuzz/fuzz_checks.hpp"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::unique_ptr<orvane::Main> screen(engine::HostBridge& host) {
    orvane::MainOptions options;
    options.clock = &fuzz::clock();
    options.host = &host;
    auto m = std::make_unique<orvane::Main>(std::move(options));
    m->model = std::make_unique<orvane::BattleModel>(31);
    m->equipment = std::make_unique<orvane::EquipmentInventory>(32);
    m->cultivation = std::make_unique<orvane::CultivationState>(33, fuzz::clock());
    m->beaver_state = std::make_unique<orvane::BeaverState>(-1.0, fuzz::clock());
    m->purification = std::make_unique<orvane::PurificationState>(fuzz::clock());
    return m;
}

// Plays `spins` spins, taking the first charm offered and an icon upgrade for each level up.
void play(orvane::BattleModel& model, int spins) {
    for (std::size_t i = 0; int(i) < spins && model.can_spin(); ++i) {
        model.spin();
        if (model.awaiting_charm && !model.charm_choices.empty()) model.choose_charm(0);
        // Each level up upgrades the next icon in turn; an icon at its top level takes none.
        for (std::size_t k = 0; model.pending_level_ups > 0 && k < 2 * orvane::ContentDB::ICONS.size(); ++k) {
            model.choose_icon_upgrade(orvane::ContentDB::ICONS[(i + k) % orvane::ContentDB::ICONS.size()]);
        }
    }
}

void emit(const fs::path& corpus, const std::string& name, const engine::Record& doc) {
    write(corpus / "fuzz_save_file" / (name + ".save"), engine::dump_record(doc));
    if (!doc["run_state"].empty()) write(corpus / "fuzz_run_state" / (name + ".json"), engine::dump_record(doc["run_state"]));
    const char* sections[] = {"equipment", "cultivation", "beavers", "purification"};
    for (char i = 0; i < 4; ++i) {
        write(corpus / "fuzz_sections" / (name + "_" + sections[int(i)] + ".json"),
              std::string(1, i) + engine::dump_record(doc[sections[int(i)]]));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_seeds CORPUS_FOLDER\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    engine::RecordingHostBridge host;

    {  // A new player: the arrival guide and the first run, nothing played.
        auto m = screen(host);
        m->cultivation->begin_arrival();
        m->model->start_new_run(m->equipment->combat_snapshot(), 0);
        emit(corpus, "new_player", m->_save_document(false));
    }
    {  // Mid-run: equipment from drops worn, charms taken, a few stages in.
        auto m = screen(host);
        for (int stage = 1; stage <= 12; ++stage) m->equipment->add_drop(stage, stage % 4 == 0);
        m->equipment->auto_equip();
        m->equipment->add_inverse_time_cores(3);
        m->model->start_new_run(m->equipment->combat_snapshot(), 0);
        play(*m->model, 40);
        m->cultivation->add_coins(250);
        m->cultivation->add_seed("carrot", 4);
        m->cultivation->plant(0, "carrot");
        emit(corpus, "mid_run", m->_save_document(false));
    }
    {  // A late world: station complete, every beaver, the ranch with animals, debt unlocked.
        auto m = screen(host);
        for (int stage = 1; stage <= 30; ++stage) m->equipment->add_drop(stage * 2, stage % 3 == 0);
        m->equipment->auto_equip();
        m->cultivation->third_scene_unlocked = true;
        m->cultivation->fourth_scene_unlocked = true;
        m->cultivation->add_coins(50'000);
        for (auto type : orvane::RanchDB::ANIMAL_TYPES) m->cultivation->buy_ranch_animal(type);
        for (auto crop : orvane::CultivationDB::CROP_IDS) m->cultivation->add_seed(crop, 3);
        m->cultivation->plant_all();
        m->beaver_state->building_stage = 2;
        for (auto id : orvane::BeaverDB::BEAVER_ORDER) m->beaver_state->unlock_beaver(id);
        m->purification->stage = orvane::PurificationState::FINAL_STAGE;
        m->purification->supplies = 12;
        m->purification->badges = 3;
        m->max_debt_unlocked = 3;
        m->cleared_debt_levels = {1, 2};
        m->selected_debt_level = 2;
        m->unlocked_records_count = 7;
        m->model->start_new_run(m->equipment->combat_snapshot(), 2);
        play(*m->model, 15);
        emit(corpus, "late_world", m->_save_document(false));
    }
    return 0;
}
