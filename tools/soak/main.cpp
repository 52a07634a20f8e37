// Plays the root screen headless for a simulated span on a fake wall clock at 60 frames a
// second: spins, page moves (battle, farm, ranch, town, station), every overlay opened and
// closed, auto-fusing, fusing full stacks and auto-equipping, harvesting, planting, ranch pickups and feeding, a tap at a seeded random point now
// and then, and every simulated hour a pause, an offline gap and a resume. Frames are stepped
// without drawing.
//
//   soak <data folder> [--hours H] [--seed N] [--gap-minutes M]
//
// Prints one line per simulated hour and a last "done" line:
//   hour <h> frames <n> spins <n> saves <n> save_failures <n> rss_kb <n> peak_rss_kb <n> heap_bytes <n>
//   nodes <n> tweens <n> tasks <n> textures <n> text_textures <n> save_bytes <n>
// Heap in use is mallinfo2's, where the allocator keeps it (0 under a sanitizer's allocator).
// Exit status 1 when a save failed, 0 otherwise.
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/equipment_inventory.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/main.hpp"
#include "tools/sim_common/run_step.hpp"

namespace {

constexpr double START = 1'800'000'000.0;
constexpr int FPS = 60;
constexpr int ACTION_FRAMES = 20;  // one action every third of a second

// A "Vm...:" figure of /proc/self/status in kB, 0 when absent.
long long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + key.size());
    }
    return 0;
}

long long heap_in_use() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// Nodes in the tree under `node`, itself included.
long long node_count(const engine::Node& node) {
    long long n = 1;
    for (const auto& child : node.children()) n += node_count(*child);
    return n;
}

struct Counts {
    long long frames = 0;
    long long spins = 0;
    long long save_failures = 0;
    std::int64_t last_spin_count = 0;
};

// The run waits for a choice, is over or cannot spin: answer it the way the overlays would.
void unblock_run(orvane::Main& m) {
    const sim_common::RunStep step = sim_common::answer_run(*m.model);
    if (step == sim_common::RunStep::CanSpin) return;
    m._clear_overlay(false);
    if (step == sim_common::RunStep::NeedsNewRun) m._restart();
}

// To `page` by the move a player would make from the page shown (the farm lies between the
// battle and the ranch, the town and the station open from anywhere), else as the station's
// routes move: straight there.
void go(orvane::Main& m, const std::string& page) {
    if (m.overlay_open()) m._clear_overlay(false);
    const std::string from = m.active_scene;
    if (from == page) return;
    if (page == "farm") {
        if (from == "battle") m._go_to_farm();
        else if (from == "third") m._return_to_farm();
    } else if (page == "battle") {
        if (from == "farm") m._return_to_battle();
        else if (from == "town") m._return_from_town();
    } else if (page == "third") {
        if (from == "farm") m._go_to_third_scene();
    } else if (page == "town") {
        m._go_to_town();
    } else if (page == "purification") {
        m._open_purification("project");
    }
    if (m.active_scene != page) m._set_world_page(page);
}

void spin(orvane::Main& m) {
    go(m, "battle");
    if (m.busy) return;  // the last spin still plays
    unblock_run(m);
    if (m.overlay_open()) m._clear_overlay(false);
    m._on_spin_pressed();
}

void tend_farm(orvane::Main& m) {
    orvane::CultivationState& farm = *m.cultivation;
    farm.harvest_all();
    bool holds_seeds = false;
    for (const auto& [crop, count] : farm.seeds) holds_seeds = holds_seeds || count > 0;
    if (!holds_seeds) farm.add_random_seed_drop();  // what the battle's drops would bring
    farm.plant_all();
    m._refresh_farm_scene();
}

void tend_ranch(orvane::Main& m) {
    orvane::CultivationState& farm = *m.cultivation;
    const std::vector<orvane::GroundOutput> outputs = farm.ranch_ground_outputs;
    for (const auto& output : outputs) farm.collect_ranch_output(output.id);
    farm.add_ranch_feed_batch(10);
    if (farm.ranch_animals.size() < 4) farm.buy_ranch_animal("chick");
    m._refresh_ranch_scene();
}

// What a player does with a full backpack: every stack of five that the wallet can pay for is
// fused through the screen's own fuse button, pets by kind included, so the inventory stays the
// size a player keeps instead of growing with every drop.
void fuse_full_stacks(orvane::Main& m) {
    if (!m.equipment_screen || !m.equipment) return;
    namespace db = orvane::EquipmentDB;
    const auto fuse_while_full = [&](std::string_view slot, std::string_view rarity, std::string_view pet_type) {
        const std::string s(slot), r(rarity), p(pet_type);
        while (m.equipment->fusion_candidates(s, r, p).size() >= orvane::EquipmentInventory::FUSION_INPUTS &&
               m.cultivation->coins >= db::fusion_coin_cost(r) &&
               m.equipment->inverse_time_cores() >= db::fusion_core_cost(r)) {
            const std::size_t before = m.equipment->items().size();
            m.equipment_screen->_fuse_equipment(s, r, p);
            if (m.equipment->items().size() >= before) break;  // refused: nothing more to do here
        }
    };
    for (std::string_view rarity : db::RARITIES) {
        if (rarity == db::RARITIES.back()) break;  // the top rarity fuses into nothing
        for (std::string_view slot : db::ARMOR_SLOTS) fuse_while_full(slot, rarity, "");
        for (std::string_view pet_type : db::PET_TYPE_IDS) fuse_while_full(db::PET_SLOT, rarity, pet_type);
    }
    m._clear_overlay(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak <data folder> [--hours H] [--seed N] [--gap-minutes M]\n");
        return 2;
    }
    const std::string folder = argv[1];
    double hours = 1.0;
    std::uint64_t seed = 1;
    double gap_minutes = 20.0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--hours") hours = std::atof(argv[i + 1]);
        else if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--gap-minutes") gap_minutes = std::atof(argv[i + 1]);
    }
    if (!(hours > 0.0) || !std::isfinite(hours)) hours = 1.0;
    std::error_code made;
    std::filesystem::create_directories(folder, made);

    engine::FakeClock clock{START, 0};
    engine::RecordingHostBridge host;
    // Plays nothing and keeps no record of plays, which would grow with the run.
    engine::Audio audio{std::make_unique<engine::NullAudioBackend>()};
    engine::HarnessOptions harness_options;
    harness_options.step_seconds = 1.0 / FPS;
    engine::Harness harness{harness_options};
    if (!harness.ok()) {
        std::fprintf(stderr, "soak: %s\n", harness.error().c_str());
        return 2;
    }
    orvane::MainOptions options;
    options.clock = &clock;
    options.data_dir = folder;
    options.host = &host;
    options.audio = &audio;
    options.seed = seed;
    orvane::Main& m = *harness.add(std::make_unique<orvane::Main>(std::move(options)));
    // Every page open from the start, and coins to buy with.
    m.cultivation->third_scene_unlocked = true;
    m.cultivation->fourth_scene_unlocked = true;
    m.cultivation->add_coins(5000);

    Counts counts;
    std::mt19937_64 taps(seed);
    std::uniform_real_distribution<float> across(0.0f, orvane::Main::VIEW_WIDTH);
    std::uniform_real_distribution<float> down(0.0f, orvane::Main::VIEW_HEIGHT);
    const std::vector<std::function<void()>> actions = {
        [&] { spin(m); },
        [&] { spin(m); },
        [&] { go(m, "farm"); },
        [&] { tend_farm(m); },
        [&] { m._show_item_bag(); },
        [&] { m._clear_overlay(); },
        [&] { m._show_merchant_orders(); },
        [&] { m._clear_overlay(); },
        [&] { go(m, "third"); },
        [&] { tend_ranch(m); },
        [&] { m._show_daily_tasks(); },
        [&] { m._clear_overlay(); },
        [&] { spin(m); },
        [&] { go(m, "town"); },
        [&] { m._open_arrival_hub(); },
        [&] { m._clear_overlay(); },
        [&] { go(m, "purification"); },
        [&] { m._open_purification("supply"); },
        [&] { m._show_supply_info(); },
        [&] { m._clear_overlay(); },
        [&] { go(m, "battle"); },
        [&] { m._show_equipment(); },
        [&] {
            // The screen's two one-tap buttons: fuse the low rarities, equip the best.
            if (!m.equipment_screen) return;
            m.equipment_screen->_auto_fuse_equipment();
            m.equipment_screen->_auto_equip_items();
        },
        [&] { fuse_full_stacks(m); },
        [&] { m._clear_overlay(); },
        [&] { m._show_records(); },
        [&] { m._clear_overlay(); },
        [&] { m._show_rules(); },
        [&] { m._clear_overlay(); },
        [&] { m._show_resonance_tuning(); },
        [&] { m._clear_overlay(); },
        [&] { m._show_monster_detail(0); },
        [&] { m._clear_overlay(); },
        [&] { harness.tap({across(taps), down(taps)}); },
        [&] { m._clear_overlay(); },
    };

    // Besides the figures, what could grow with play: the tree's nodes, tweens and tasks, the
    // cached textures and text textures, and the size of the save.
    const auto report = [&](const char* tag, double hour) {
        std::printf("%s %.3f frames %lld spins %lld saves %lld save_failures %lld rss_kb %lld peak_rss_kb %lld heap_bytes %lld"
                    " nodes %lld tweens %zu tasks %zu textures %zu text_textures %zu save_bytes %zu\n",
                    tag, hour, counts.frames, counts.spins, static_cast<long long>(m.save_write_count()),
                    counts.save_failures, status_kb("VmRSS"), status_kb("VmHWM"), heap_in_use(),
                    node_count(harness.root()), harness.tree().running_tweens(), harness.tree().running_tasks(),
                    harness.textures().size(), harness.fonts().text_texture_count(),
                    engine::dump_record(m._save_document(false)).size());
        std::fflush(stdout);
    };
    report("start", 0.0);

    const long long total_frames = std::llround(hours * 3600.0 * FPS);
    const long long hour_frames = 3600LL * FPS;
    std::size_t next_action = 0;
    for (long long frame = 1; frame <= total_frames; ++frame) {
        clock.advance(1.0 / FPS);
        harness.step();
        ++counts.frames;
        const std::int64_t spin_count = m.model->spin_count;
        if (spin_count > counts.last_spin_count) counts.spins += spin_count - counts.last_spin_count;
        counts.last_spin_count = spin_count;

        if (frame % ACTION_FRAMES == 0) {
            actions[next_action]();
            next_action = (next_action + 1) % actions.size();
        }
        if (frame % hour_frames == 0 || frame == total_frames) {
            // The hour's pause: a save that must reach the disk, the gap, the resume.
            const std::int64_t before = m.save_write_count();
            m._on_application_paused();
            if (m.save_write_count() == before) ++counts.save_failures;
            clock.set_now(clock.now_unix() + gap_minutes * 60.0);
            m._on_application_resumed();
            host.clear();  // its record of calls grows with every save
            report(frame == total_frames ? "done" : "hour", double(frame) / double(hour_frames));
        }
    }
    return counts.save_failures == 0 ? 0 : 1;
}
