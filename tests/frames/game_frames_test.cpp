// The frame paths on the game itself: every frame the root screen draws, from the boot through
// each screenshot demo's staging and its capture delay, through page slides, overlays opened
// and closed, a spin's playback, opening animations and a dragged list, equals the same tree
// drawn whole into the window (frame_check.hpp).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "engine/ui/scroll_container.hpp"
#include "frame_check.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/equipment_inventory.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace {

namespace fs = std::filesystem;
using frames_test::FrameChecker;
using orvane::Main;
using orvane::ScreenshotMode;

// tests/visual beside this folder: the demo list and the saves the demos start from.
fs::path visual_dir() { return fs::path(__FILE__).parent_path().parent_path() / "visual"; }

engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

// The root screen in a harness drawing every frame, each frame checked. The wall clock, zone
// and seed are the screenshot mode's pinned ones; the data folder is a fresh one holding the
// start's save ("new": none).
class GameFrames : public ::testing::Test {
protected:
    void TearDown() override {
        if (harness && harness->ok()) {
            // The pictures compared must hold the game's art (the orvane_assets target makes it).
            EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
        }
        checker.reset();
        harness.reset();
        audio.reset();
        std::error_code ec;
        if (!data_dir.empty()) fs::remove_all(data_dir, ec);
    }

    Main& boot(const std::string& start, const std::string& context) {
        engine::HarnessOptions options;
        options.render_frames = true;
        harness = std::make_unique<engine::Harness>(options);
        EXPECT_TRUE(harness->ok()) << harness->error();
        EXPECT_TRUE(harness->renderer().can_snapshot_window());
        // First of the frame_drawn listeners: it sees each frame as drawn.
        checker = std::make_unique<FrameChecker>(*harness, context);
        audio = std::make_unique<engine::Audio>(std::make_unique<engine::RecordingAudioBackend>(32),
                                                harness->resources().asset_root());
        std::random_device rd;
        data_dir = (fs::temp_directory_path() / ("orvane_frames_" + std::to_string(rd()) + std::to_string(rd()))).string();
        fs::create_directories(data_dir);
        if (start != "new") {
            const fs::path save = visual_dir() / "fixtures" / (start + ".save");
            EXPECT_TRUE(fs::exists(save)) << save;
            fs::copy_file(save, fs::path(data_dir) / std::string(orvane::SAVE_FILE_NAME));
        }
        orvane::MainOptions main_options;
        main_options.clock = &clock;
        main_options.host = &host;
        main_options.audio = audio.get();
        main_options.data_dir = data_dir;
        main_options.seed = 1;
        main = harness->add(std::make_unique<Main>(std::move(main_options)));
        return *main;
    }

    // Steps frame by frame until `done` holds or `limit` seconds passed; false on the limit.
    template <typename Pred>
    bool step_until(Pred done, double limit = 20.0) {
        const double end = harness->tree().time() + limit;
        while (!done()) {
            if (harness->tree().time() >= end) return false;
            harness->step();
        }
        return true;
    }

    // Runs a task on the root screen to its end, frame by frame.
    bool run(engine::Task task, double limit = 20.0) {
        bool done = false;
        main->tree()->start(*main, watch(std::move(task), &done));
        return step_until([&] { return done; }, limit);
    }

    engine::FakeClock clock{1767240000.0, 480};
    engine::RecordingHostBridge host;
    std::unique_ptr<engine::Audio> audio;  // outlives the tree
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<FrameChecker> checker;
    Main* main = nullptr;
    std::string data_dir;
};

// --- The screenshot demos -----------------------------------------------------------------

struct Demo {
    std::string name;
    std::string start;  // new, returning or returning_town, as tests/visual/demos.txt says
};

void PrintTo(const Demo& d, std::ostream* os) { *os << d.name << " (" << d.start << ")"; }

// Every demo the table captures, with the start its line in demos.txt names (empty when the
// list misses it: the test then fails).
std::vector<Demo> all_demos() {
    std::vector<Demo> demos;
    std::ifstream in(visual_dir() / "demos.txt");
    std::vector<std::pair<std::string, std::string>> lines;  // demo, start
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        std::string name, start, demo;
        if (!(fields >> name) || name[0] == '#') continue;
        fields >> start >> demo;
        lines.emplace_back(demo, start);
    }
    for (const std::string& name : ScreenshotMode::known_demo_names()) {
        Demo d{name, ""};
        for (const auto& [demo, start] : lines)
            if (demo == name) d.start = start;
        demos.push_back(d);
    }
    return demos;
}

std::string demo_test_name(const ::testing::TestParamInfo<Demo>& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name.empty() ? "unnamed" : name;
}

class DemoFrames : public GameFrames, public ::testing::WithParamInterface<Demo> {};

// The screenshot mode's own steps (two frames, the staging with its waits, the capture delay,
// the drawn frame it captures), each frame checked, and a little more for what runs on.
TEST_P(DemoFrames, EveryFrameOfTheStagingAndTheDelay) {
    const Demo& demo = GetParam();
    ASSERT_FALSE(demo.start.empty()) << demo.name << " has no line in tests/visual/demos.txt";
    Main& m = boot(demo.start, "demo " + demo.name);
    harness->step(2);
    checker->set_context("staging");
    ASSERT_TRUE(run(m.screenshot_mode->stage_demo(demo.name))) << "the staging never ended";
    checker->set_context("capture delay");
    harness->step_seconds(ScreenshotMode::capture_delay(demo.name));
    harness->step();
    checker->set_context("after the capture");
    harness->step(10);
    EXPECT_EQ(checker->mismatches(), 0);
    EXPECT_GT(checker->checked(), 12);
    // A still demo's frames are skipped; a moving one's start from the snapshot.
    EXPECT_GT(checker->from_snapshot() + checker->skipped(), 0) << "the frames must reach the paths";
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoFrames, ::testing::ValuesIn(all_demos()), demo_test_name);

// --- Hand-staged pages, overlays and animations ------------------------------------------

struct Scenario {
    const char* name;
    const char* start;
    std::function<void(GameFrames&, Main&)> play;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Lets a page or overlay settle, each frame checked.
void settle(GameFrames&, engine::Harness& h, double seconds = 0.5) { h.step_seconds(seconds); }

class ScenarioFrames : public GameFrames, public ::testing::WithParamInterface<Scenario> {
public:
    using GameFrames::harness;
    using GameFrames::checker;
    using GameFrames::step_until;
};

using Steps = std::vector<std::pair<const char*, std::function<void()>>>;

// Each step in turn, named in the checker's reports, then the frames of `seconds` to settle.
void play_steps(ScenarioFrames& t, engine::Harness& h, const Steps& steps, double seconds) {
    for (const auto& [what, step] : steps) {
        t.checker->set_context(what);
        step();
        settle(t, h, seconds);
    }
}

// An overlay opened (its first frames growing in) and closed again; `must_open`: it shows as
// the root screen's overlay while open.
void open_and_close(ScenarioFrames& t, engine::Harness& h, Main& m, const std::string& what,
                    const std::function<void()>& open, bool must_open = false) {
    t.checker->set_context(what + " opening");
    open();
    h.step(6);
    if (must_open) {
        EXPECT_TRUE(m.overlay_open()) << what;
    }
    t.checker->set_context(what + " closing");
    m._clear_overlay();
    h.step(4);
}

// Every page open and coins to buy with, as a player far into the game has them.
void open_every_page(Main& m) {
    m.cultivation->third_scene_unlocked = true;
    m.cultivation->fourth_scene_unlocked = true;
    m.cultivation->add_coins(5000);
}

const Scenario SCENARIOS[] = {
    {"slides_battle_farm_ranch", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         open_every_page(m);
         m._refresh_all();
         settle(g, h);
         play_steps(t, h, {
             {"battle to farm", [&] { m._go_to_farm(); }},
             {"farm to ranch", [&] { m._go_to_third_scene(); }},
             {"ranch to farm", [&] { m._return_to_farm(); }},
             {"farm to battle", [&] { m._return_to_battle(); }},
             // A move that cuts a running slide short.
             {"battle to farm, cut short", [&] {
                  m._go_to_farm();
                  h.step(6);
                  m._return_to_battle();
              }},
         }, 0.6);
     }},
    {"slides_town_and_station", "returning_town",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         open_every_page(m);
         m._refresh_all();
         settle(g, h);
         play_steps(t, h, {
             {"battle to town", [&] { m._go_to_town(); }},
             {"town to battle", [&] { m._return_from_town(); }},
             {"to the station", [&] { m._open_purification("project"); }},
             {"station supply tab", [&] { m._open_purification("supply"); }},
             {"station to battle", [&] { m._set_world_page("battle"); }},
             {"battle to farm to town", [&] {
                  m._go_to_farm();
                  h.step(4);
                  m._go_to_town();
              }},
         }, 0.7);
     }},
    {"overlays_on_the_battle_page", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         settle(g, h);
         const std::pair<const char*, std::function<void()>> overlays[] = {
             {"item bag", [&] { m._show_item_bag(); }},
             {"records", [&] { m._show_records(); }},
             {"codex", [&] { m.codex_screen->_show_codex("monsters"); }},
             {"rules", [&] { m._show_rules(); }},
             {"resonance tuning", [&] { m._show_resonance_tuning(); }},
             {"monster detail", [&] { m._show_monster_detail(0); }},
             {"equipment", [&] { m._show_equipment(); }},
             {"daily tasks", [&] { m._show_daily_tasks(); }},
             {"level-up dialog", [&] {
                  m.model->player_level = 4;
                  m.model->pending_level_ups = 2;
                  m._refresh_all();
              }},
         };
         for (const auto& [what, open] : overlays) open_and_close(t, h, m, what, open, true);
     }},
    {"overlays_on_the_farm_and_ranch", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         open_every_page(m);
         m._go_to_farm();
         settle(g, h);
         const std::pair<const char*, std::function<void()>> overlays[] = {
             {"merchant orders", [&] { m._show_merchant_orders(); }},
             {"item bag on the farm", [&] { m._show_item_bag(); }},
             {"daily tasks on the farm", [&] { m._show_daily_tasks(); }},
         };
         for (const auto& [what, open] : overlays) open_and_close(t, h, m, what, open);
         t.checker->set_context("ranch");
         m._go_to_third_scene();
         settle(g, h, 0.6);
         open_and_close(t, h, m, "ranch feed picker", [&] { m._show_ranch_feed_picker(); });
     }},
    {"overlays_in_the_town_and_station", "returning_town",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         open_every_page(m);
         m._go_to_town();
         settle(g, h, 0.6);
         open_and_close(t, h, m, "arrival hub", [&] { m._open_arrival_hub(); });
         t.checker->set_context("station supply");
         m._open_purification("supply");
         settle(g, h, 0.3);
         open_and_close(t, h, m, "supply info", [&] { m._show_supply_info(); });
     }},
    {"a_spin_and_its_playback", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         settle(g, h);
         for (int spin = 0; spin < 2; ++spin) {
             t.checker->set_context("spin " + std::to_string(spin + 1));
             // The first playback frame by frame; the second, with its drops, every other frame.
             if (spin == 1) t.checker->set_stride(10, 2);
             if (m.overlay_open()) m._clear_overlay(false);
             m._on_spin_pressed();
             h.step();
             EXPECT_TRUE(m.busy) << "the playback runs";
             EXPECT_TRUE(t.step_until([&] { return !m.busy; })) << "the playback ends";
             settle(g, h, 0.3);
         }
     }},
    {"a_long_list_dragged", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         settle(g, h, 0.2);
         namespace db = orvane::EquipmentDB;
         for (std::size_t i = 0; i < 40; ++i)
             m.equipment->add_item(db::ARMOR_SLOTS[i % db::ARMOR_SLOTS.size()], db::RARITIES[(i / 5) % 4]);
         t.checker->set_context("equipment opening");
         m._show_equipment();
         h.step(3);
         auto* list = h.find<engine::ScrollContainer>("EquipmentList");
         ASSERT_NE(list, nullptr);
         const engine::Rect2 area = list->global_rect();
         const engine::Vec2 at = area.position + engine::Vec2(area.size.x * 0.5f, area.size.y * 0.8f);
         t.checker->set_context("dragged up");
         h.drag(at, at - engine::Vec2(0, area.size.y * 0.6f), 16);
         EXPECT_GT(list->scroll_vertical(), 0) << "the drag scrolled the list";
         settle(g, h, 0.3);
         t.checker->set_context("dragged back down");
         h.drag(at - engine::Vec2(0, area.size.y * 0.5f), at, 12);
         settle(g, h, 0.3);
         t.checker->set_context("scrolled by the pointer in small moves");
         h.press_at(at);
         h.step();
         for (int i = 1; i <= 20; ++i) {
             h.move_to(at - engine::Vec2(0, 7.0f * float(i)));
             h.step();
         }
         h.release_at(at - engine::Vec2(0, 140));
         h.step(3);
         m._clear_overlay();
         h.step(3);
     }},
    {"the_first_cards_growing_in", "new",
     [](GameFrames& g, Main&) {
         // A new player's first refresh shows the first-play card, growing in.
         auto& t = static_cast<ScenarioFrames&>(g);
         t.checker->set_context("first card");
         settle(g, *t.harness, 1.0);
         t.checker->set_context("confirmed");
         for (int i = 0; i < 3 && t.harness->press("TutorialConfirm"); ++i) settle(g, *t.harness, 0.6);
     }},
    {"letterboxed_spin_slide_and_overlay", "returning",
     [](GameFrames& g, Main& m) {
         // A window of another shape than the view: everything is scaled into a letterbox.
         auto& t = static_cast<ScenarioFrames&>(g);
         engine::Harness& h = *t.harness;
         SDL_SetWindowSize(SDL_RenderGetWindow(h.renderer().sdl()), 600, 1000);
         SDL_PumpEvents();
         h.tree().invalidate_picture();
         settle(g, h, 0.2);
         EXPECT_EQ(h.renderer().output_size(), engine::Vec2(600, 1000));
         t.checker->set_context("spin");
         m._on_spin_pressed();
         h.step();
         EXPECT_TRUE(t.step_until([&] { return !m.busy; })) << "the playback ends";
         open_every_page(m);
         t.checker->set_context("to the farm");
         m._go_to_farm();
         settle(g, h, 0.5);
         t.checker->set_context("item bag");
         m._show_item_bag();
         h.step(5);
         m._clear_overlay();
         h.step(4);
     }},
    {"a_codex_reveal_card", "returning",
     [](GameFrames& g, Main& m) {
         auto& t = static_cast<ScenarioFrames&>(g);
         settle(g, *t.harness, 0.2);
         t.checker->set_context("reveals");
         for (int stage = 1; stage <= 6; ++stage) m._sync_stage_codex(stage, true);
         // One card's whole animation; the demo "codex_reveal" catches another mid-way.
         ASSERT_FALSE(m.pending_codex_reveals.empty());
         m.pending_codex_reveals.resize(1);
         m._update_codex_reveal_queue();
         EXPECT_TRUE(t.step_until([&] { return m.pending_codex_reveals.empty() && !m.codex_reveal_running; }, 15.0));
         settle(g, *t.harness, 0.3);
     }},
};

std::string scenario_test_name(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

TEST_P(ScenarioFrames, EveryFrameEqualsTheWholeRedraw) {
    const Scenario& s = GetParam();
    Main& m = boot(s.start, s.name);
    harness->step(3);
    s.play(*this, m);
    EXPECT_EQ(checker->mismatches(), 0);
    EXPECT_GT(checker->from_snapshot(), 0) << "the frames must reach the snapshot paths";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioFrames, ::testing::ValuesIn(SCENARIOS), scenario_test_name);

}  // namespace
