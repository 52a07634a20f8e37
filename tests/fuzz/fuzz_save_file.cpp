// The bytes are the whole save file. The root screen's own load path reads it from a private
// temporary folder into fresh models, headless: the screen is never put in a tree, so no page,
// window or sound device is made. After each input: a text that is not a JSON object leaves the
// backup pending; the models hold only valid values; the document the game would save next
// reads back, into fresh models, to the same document.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/platform/host_bridge.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/main/main.hpp"
#include "tests/fuzz/fuzz_checks.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of this process under the system's temporary folder, removed at exit.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "orvane_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path sub(const char* name) const {
        fs::create_directories(path / name);
        return path / name;
    }
};

engine::RecordingHostBridge& host() {
    static engine::RecordingHostBridge bridge;
    return bridge;
}

void write_bytes(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

// The root screen with the models start-up makes (fixed seeds), before its load step.
std::unique_ptr<orvane::Main> fresh_screen(const fs::path& dir) {
    orvane::MainOptions options;
    options.clock = &fuzz::clock();
    options.data_dir = dir.string();
    options.host = &host();
    auto m = std::make_unique<orvane::Main>(std::move(options));
    m->model = std::make_unique<orvane::BattleModel>(101);
    m->equipment = std::make_unique<orvane::EquipmentInventory>(102);
    m->cultivation = std::make_unique<orvane::CultivationState>(103, fuzz::clock());
    m->beaver_state = std::make_unique<orvane::BeaverState>(-1.0, fuzz::clock());
    m->purification = std::make_unique<orvane::PurificationState>(fuzz::clock());
    return m;
}

// Loads the folder's file; without a restored run, starts the new run start-up would start.
bool load(orvane::Main& m) {
    const bool restored = m._load_save();
    if (!restored) m.model->start_new_run(m.equipment->combat_snapshot(), m.selected_debt_level);
    return restored;
}

void check_screen(const orvane::Main& m) {
    fuzz::check_battle(*m.model);
    fuzz::check_equipment(*m.equipment);
    fuzz::check_wallet(*m.cultivation);
    fuzz::check_beavers(*m.beaver_state);
    fuzz::check_station(*m.purification);
    FUZZ_CHECK(m.unlocked_records_count >= 0 && m.unlocked_records_count <= 12, std::to_string(m.unlocked_records_count));
    FUZZ_CHECK(m.max_debt_unlocked >= 0 && m.max_debt_unlocked <= orvane::BattleModel::MAX_DEBT_LEVEL, "");
    FUZZ_CHECK(m.selected_debt_level >= 0 && m.selected_debt_level <= orvane::BattleModel::MAX_DEBT_LEVEL, "");
    for (auto level : m.cleared_debt_levels) FUZZ_CHECK(level >= 1 && level <= 5, std::to_string(level));
    for (const auto& [category, ids] : m.codex_discovered) {
        const auto known = orvane::ExplorationCodexDB::ids(category);
        for (const auto& id : ids) FUZZ_CHECK(std::find(known.begin(), known.end(), id) != known.end(), category + " " + id);
    }
    for (const auto& id : m.codex_announced_sets) FUZZ_CHECK(!orvane::ExplorationCodexDB::set_by_id(id).empty(), id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    static const fs::path first_dir = folder.sub("first");
    static const fs::path second_dir = folder.sub("second");
    const char* text = reinterpret_cast<const char*>(data);
    write_bytes(first_dir / orvane::SAVE_FILE_NAME, text, size);

    auto first = fresh_screen(first_dir);
    const bool restored = load(*first);
    const auto parsed = engine::Record::parse(text, text + size, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        FUZZ_CHECK(first->save_backup_pending(), "a file that is not a JSON object is kept aside");
        FUZZ_CHECK(!restored, "no run from a file that is not an object");
    } else {
        // A newer file, or a model section that is not an object, is refused and kept aside too.
        const auto version = parsed.find("version");
        bool refused = version != parsed.end() && !(version->is_number() && version->get<double>() <= 7.0);
        for (const char* key : {"equipment", "cultivation", "beavers", "purification", "run_state"}) {
            const auto it = parsed.find(key);
            if (it != parsed.end() && !it->is_null() && !it->is_object()) refused = true;
        }
        if (refused) FUZZ_CHECK(first->save_backup_pending(), "a refused file is kept aside");
    }
    check_screen(*first);

    // Round trip: what the game would save now reads back whole, to the same document.
    const engine::Record saved = first->_save_document(false);
    const std::string saved_text = engine::dump_record(saved);
    write_bytes(second_dir / orvane::SAVE_FILE_NAME, saved_text.data(), saved_text.size());
    auto second = fresh_screen(second_dir);
    const bool restored_again = load(*second);
    FUZZ_CHECK(!second->save_backup_pending(), "the game's own save is accepted whole: " + saved_text);
    FUZZ_CHECK(restored_again == !saved["run_state"].empty(), saved["run_state"].dump());
    check_screen(*second);
    fuzz::check_same(saved, second->_save_document(false), "save round trip");
    return 0;
}
