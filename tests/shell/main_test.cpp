// The root screen, headless: start-up order, the save file and its faults, the frame loop's
// daily turn and save throttle, pause and resume.
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_container.hpp"
#include "scripts/main/main.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/files.hpp"
#include "engine/testing/harness.hpp"

namespace {

namespace fs = std::filesystem;
using orvane::Main;

// 2027-01-15 08:00 UTC. Tests measure pauses and day turns from it, and its whole seconds appear
// in the names of backup files.
constexpr double START = 1'800'000'000.0;  // a fixed wall clock for every case

class Shell : public ::testing::Test {
protected:
    // Each test gets a folder with a random name, so tests running side by side never share a save
    // file.
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("orvane_shell_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        game.reset();
        harness.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so a leftover folder
        // does not fail the test.
        fs::remove_all(dir, ec);
    }

    // Acts as a restart of the game: a new harness and Main over the same folder, clock, host and
    // audio. The save file survives, but a Main reference from an earlier boot dangles afterwards.
    Main& boot(std::vector<std::string> args = {}) {
        game.reset();
        harness.reset();
        harness = std::make_unique<engine::Harness>();
        EXPECT_TRUE(harness->ok()) << harness->error();
        orvane::MainOptions options;
        options.args = engine::UserArgs(std::move(args));
        options.clock = &clock;
        options.data_dir = dir.string();
        options.host = &host;
        options.audio = &audio;  // no sound device in tests
        game_ptr = harness->add(std::make_unique<Main>(std::move(options)));
        return *game_ptr;
    }
    std::string save_path() const { return (dir / "orvane_mini.save").string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next boot reads it. Binary mode keeps the bytes as given, and an existing file is replaced.
    void write_save(const std::string& text) { std::ofstream(save_path(), std::ios::binary) << text; }
    // A file that cannot be read gives an empty string, the same as an empty file.
    std::string read_save() const { return engine::read_file(save_path()).value_or(""); }
    // Finds the copies of damaged saves by the ".bad-" in their names, in no particular order.
    std::vector<std::string> backups() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path().string());
        }
        return out;
    }

    fs::path dir;
    engine::FakeClock clock{START, 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<int> game;  // keeps teardown order explicit
    Main* game_ptr = nullptr;
};

TEST_F(Shell, FirstStartBeginsArrivalAndNewRunAndAnnouncesDiscoveries) {
    // The folder is still empty, so this boot takes the path without a save. The discoveries it
    // makes are queued for announcement and written at once.
    Main& m = boot();
    EXPECT_FALSE(m.had_existing_save);
    EXPECT_TRUE(m.persistence_enabled);
    EXPECT_TRUE(m.cultivation->arrival.has_value());
    EXPECT_EQ(m.model->stage_number, 1);
    EXPECT_EQ(m.model->debt_level, 0);
    EXPECT_TRUE(m._codex_is_discovered("characters", "noah"));
    EXPECT_FALSE(m.pending_codex_reveals.empty());  // announced
    // Layers in their order, the battle page's top-level nodes recorded.
    ASSERT_TRUE(m.overlay_layer && m.codex_reveal_layer && m.tutorial_layer && m.toast);
    EXPECT_EQ(m.overlay_layer->z_index(), 100);
    EXPECT_EQ(m.codex_reveal_layer->z_index(), 190);
    EXPECT_EQ(m.tutorial_layer->z_index(), 200);
    EXPECT_EQ(m.tutorial_layer->name(), "TutorialLayer");
    EXPECT_EQ(m.battle_scene_nodes.size(), 9u);  // backdrop (4), header, room frame, battle area, console, effects
    EXPECT_TRUE(engine::file_exists(save_path()));  // the first discoveries saved
}

TEST_F(Shell, BootReportOnlyOnWebHostsAtFrameEndThenAfterFirstFrame) {
    boot();
    harness->step(2);
    EXPECT_EQ(host.count(engine::HostCall::Kind::boot_mark), 0u);

    // Replaced before the boot, since Main gets the host at construction. The calls of the first,
    // desktop boot are dropped with the old value.
    host = engine::RecordingHostBridge({"web"});
    boot();
    EXPECT_EQ(host.count(engine::HostCall::Kind::boot_mark), 0u);  // not before the frame ends
    harness->step(3);
    // Other host calls (the audio resume before the first-play card's sound) may come between.
    std::vector<std::string> marks;
    // Only the marks are collected, so the comparison checks their order and ignores whatever lies
    // between them.
    for (const auto& call : host.calls()) {
        if (call.kind == engine::HostCall::Kind::boot_mark) marks.push_back(call.tag);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"engine_ready", "first_frame"}));
}

TEST_F(Shell, HapticsVibrateTheDeviceAndOnWebHostsTheHostToo) {
    using Kind = engine::HostCall::Kind;
    const struct {
        std::vector<std::string> tags;
        bool strong;
        int device_ms;
        const char* host_call;  // null: no host call
    } cases[] = {
        {{}, true, 360, nullptr},
        {{}, false, 70, nullptr},
        {{"web"}, true, 360, "strong"},
        {{"web"}, false, 70, "light"},
        {{"web", "wechat"}, true, 360, "strong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tags.size() << " tags, strong " << c.strong);
        host = engine::RecordingHostBridge(c.tags);
        Main& m = boot();
        // Drops the calls made during start-up, so that index 0 is the device vibration and index
        // 1, where present, the host's own.
        host.clear();
        m._resonance_haptic(c.strong);
        ASSERT_EQ(host.count(Kind::vibrate_ms), 1u);
        EXPECT_EQ(host.calls()[0].value, c.device_ms);
        // An assertion, not an expectation: calls()[1] below must exist before it is read.
        ASSERT_EQ(host.count(Kind::vibrate_host), c.host_call ? 1u : 0u);
        if (c.host_call) {
            EXPECT_EQ(host.calls()[1].tag, c.host_call);
        }
    }
}

TEST_F(Shell, StageArgumentsAreClampedAndTheLastDecides) {
    // The range is 1 to 60, so 75 becomes 60, and 0 and -4 become 1. Text that is no number also
    // gives 1, and a number too long for 64 bits ends at 60 without wrapping round to something
    // small.
    const struct {
        std::vector<std::string> args;
        std::int64_t stage;
    } cases[] = {{{"stage=75"}, 60}, {{"stage=0"}, 1}, {{"stage=abc"}, 1}, {{"stage=3", "stage=9"}, 9},
                 {{"stage=99999999999999999999999"}, 60}, {{"stage=-4"}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        // Without this the next boot would find the run saved by the previous case, and its stage
        // could hide a wrong result.
        fs::remove(save_path());
        Main& m = boot(c.args);
        EXPECT_EQ(m.model->stage_number, c.stage);
    }
    fs::remove(save_path());
    Main& m = boot({"stage=3", "stage=9"});
    // The counter reads 2 for two arguments, although only stage 9 is left in the end.
    EXPECT_EQ(m.cultivation->daily_counters["stages_reached"], 2);
}

TEST_F(Shell, NoPersistenceNeverReadsOrWrites) {
    // A save with a recognisable value: had it been read, the record count below would not be 0.
    write_save("{\"version\":7,\"records\":9}");
    const std::string before = read_save();
    Main& m = boot({"no_persistence"});
    EXPECT_EQ(m.unlocked_records_count, 0);
    EXPECT_FALSE(m.cultivation->arrival.has_value());
    m.model->start_stage(4);
    m._on_application_paused();
    clock.advance(30);
    m._on_application_resumed();
    EXPECT_TRUE(m.grant_rewarded_ad_inverse_time_core());  // still works in memory
    m._on_run_finished(true);
    // Longer than the five seconds after which a changing world is saved, so the periodic save has
    // had its chance too.
    harness->step_seconds(6);
    EXPECT_EQ(m.save_write_count(), 0);
    EXPECT_EQ(read_save(), before);
}

TEST_F(Shell, FullSaveRoundTripReproducesEverySection) {
    {
        // The values set below differ from those of a new game, so a section lost on the way would
        // show up in the comparison.
        Main& m = boot({"stage=7"});
        m.unlocked_records_count = 1;
        m.max_debt_unlocked = 3;
        m.selected_debt_level = 2;
        m.cleared_debt_levels = {1, 2};
        m.tutorial_seen_steps = {0, 1, 4};
        m.rewarded_core_claim_day = "2027-01-14";
        m.best_scores = {{"0", {{"victory", true}, {"stage", 60}, {"hp", 12}, {"spins", 99}, {"damage", 5000}, {"level", 9}}}};
        m.best_score = m.best_scores["0"];
        m.equipment->add_drop(7, true);
        m.equipment->add_inverse_time_cores(3);
        m.cultivation->add_coins(77);
        m.cultivation->add_seed("carrot", 4);
        m._save_progress();
    }
    const auto first = engine::parse_record(read_save());
    ASSERT_TRUE(first && first->is_object());
    // Pins the number of top-level keys. A new section in the save has to be counted here.
    EXPECT_EQ(first->size(), 16u);
    EXPECT_EQ((*first)["version"], 7);

    Main& again = boot();
    EXPECT_TRUE(again.had_existing_save);
    EXPECT_TRUE(again.codex_save_present);
    EXPECT_EQ(again.model->stage_number, 7);
    EXPECT_EQ(again.selected_debt_level, 0);  // follows the restored run's debt level
    // Put back to the 2 that was saved first. Otherwise this key alone would differ, 0 against 2,
    // in the comparison below.
    again.selected_debt_level = 2;
    again._save_progress();
    const auto second = engine::parse_record(read_save());
    ASSERT_TRUE(second);
    // The fake clock has not moved between the two saves, so even stored times must match exactly.
    for (const auto& [key, value] : first->items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ((*second)[key], value);
    }
    EXPECT_FALSE(again.save_backup_pending());
    EXPECT_TRUE(backups().empty());
}

TEST_F(Shell, FixtureSaveOpensNoPathItNames) {
    // Texture-like strings in the save must never reach the screen: items rebuild from tables.
    Main& m = boot();
    m.equipment->add_drop(5, false);
    m._save_progress();
    auto doc = *engine::parse_record(read_save());
    // The document is edited as data and written back, so it still parses and the loader itself
    // has to drop the strange strings.
    doc["codex_discovered"]["monsters"] = {"../../secret.png"};
    doc["equipment"]["items"][0]["icon"] = "../../secret_icon.png";
    write_save(engine::dump_record(doc));
    Main& again = boot();
    // The comma operator saves first and reads afterwards, so the text is what the second Main
    // wrote, not the edited file.
    const std::string written = (again._save_progress(), read_save());
    EXPECT_EQ(written.find("secret.png"), std::string::npos);
    EXPECT_EQ(written.find("secret_icon.png"), std::string::npos);
}

TEST_F(Shell, OwnKeysAreMigratedAndClamped) {
    // Holds a lone "best_score", which must move to the entry for debt 0, along with values out of
    // range, unknown ids and a number where "bosses" needs a list.
    write_save(R"({"version":7,"best_score":{"victory":false,"stage":14,"hp":0,"spins":40,"damage":900,"level":4},
      "max_debt_unlocked":9,"selected_debt_level":4,"cleared_debt_levels":[0,1,6,3],"records":40,
      "codex_discovered":{"monsters":["nope","mushroom_scout","mushroom_scout"],"bosses":7},
      "codex_announced_sets":["unknown_set"]})");
    Main& m = boot();
    EXPECT_EQ(m.best_scores["0"]["stage"], 14);
    EXPECT_EQ(m.max_debt_unlocked, 5);
    EXPECT_EQ(m.selected_debt_level, 4);
    EXPECT_EQ(m.model->debt_level, 4);
    // From [0,1,6,3] the 0 and the 6 are dropped, as levels run from 1 to 5, and the rest keep
    // their order. The counts above and below are clamped instead: 9 to 5, and 40 to 12.
    EXPECT_EQ(m.cleared_debt_levels, (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(m.unlocked_records_count, 12);
    EXPECT_TRUE(m.codex_save_present);
    EXPECT_TRUE(std::find(m.codex_announced_sets.begin(), m.codex_announced_sets.end(), "unknown_set") ==
                m.codex_announced_sets.end());
    const auto& monsters = m.codex_discovered["monsters"];
    EXPECT_TRUE(std::find(monsters.begin(), monsters.end(), "nope") == monsters.end());
}

TEST_F(Shell, SelectedDebtIsClampedToUnlocked) {
    // Level 4 is a valid level but lies above the unlocked 2. The lower value must reach both the
    // menu's choice and the run itself.
    write_save(R"({"version":7,"max_debt_unlocked":2,"selected_debt_level":4})");
    Main& m = boot();
    EXPECT_EQ(m.selected_debt_level, 2);
    EXPECT_EQ(m.model->debt_level, 2);
}

TEST_F(Shell, LegacyCodexIsRebuiltSilentlyWhenTheSaveHasNone) {
    // Has progress but no codex keys. The discoveries are worked out from the records, and the
    // queue stays empty so that an old player is not shown a row of announcements.
    write_save(R"({"version":7,"records":4})");
    Main& m = boot();
    EXPECT_FALSE(m.codex_save_present);
    EXPECT_TRUE(m._codex_is_discovered("characters", "noah"));
    EXPECT_TRUE(m.pending_codex_reveals.empty());
    EXPECT_GE(m.codex_discovered["regions"].size(), 1u);
    // Stage 20 (4 records × 5) was reached: its boss is known.
    std::size_t bosses = m.codex_discovered["bosses"].size();
    EXPECT_GE(bosses, 4u);
}

TEST_F(Shell, EverySaveMomentWrites) {
    Main& m = boot();
    // One frame passes first, so that saves belonging to start-up are not credited to the first
    // moment below.
    harness->step();
    // Reads the counter afresh at each call; a copied number would never change.
    auto writes = [&] { return m.save_write_count(); };
    const struct {
        const char* moment;
        std::function<void()> act;
    } moments[] = {
        {"state_changed", [&] { m.model->start_stage(3); }},
        {"pause", [&] { m._on_application_paused(); }},
        {"run end", [&] { m._on_run_finished(false); }},
        {"advert reward", [&] { m.grant_rewarded_ad_inverse_time_core(); }},
    };
    // The moments share one Main and run in order. The pause is never resumed, so the run's end
    // and the advert reward must save even while suspended.
    for (const auto& c : moments) {
        SCOPED_TRACE(c.moment);
        const auto before = writes();
        c.act();
        EXPECT_GT(writes(), before);
    }
    // A browser keeps the folder only once the host copies it out: every write says so.
    EXPECT_EQ(std::int64_t(host.count(engine::HostCall::Kind::persist_saves)), writes());
}

TEST_F(Shell, PauseAndResume) {
    Main& m = boot();
    m.cultivation->add_seed("carrot", 1);
    // Something has to be growing, or the resume below would change nothing and have no reason to
    // save.
    ASSERT_TRUE(m.cultivation->plant(0, "carrot"));
    // A resume without a pause is ignored.
    auto before = m.save_write_count();
    m._on_application_resumed();
    EXPECT_EQ(m.save_write_count(), before);

    m._on_application_paused();
    clock.advance(20);
    m._on_application_paused();  // the first time stays; both save
    // Still START and not START + 20: a second pause must not shorten the time away.
    EXPECT_DOUBLE_EQ(m.farm_suspended_at_unix, START);
    EXPECT_EQ(m.save_write_count(), before + 2);
    // Suspended: frames do nothing.
    const double daily = m.daily_check_accumulator;
    harness->step(10);
    EXPECT_DOUBLE_EQ(m.daily_check_accumulator, daily);

    const double remaining = m.cultivation->plots[0].remaining;
    clock.advance(100);
    before = m.save_write_count();
    m._on_application_resumed();
    // -1 marks that the game is not suspended.
    EXPECT_DOUBLE_EQ(m.farm_suspended_at_unix, -1.0);
    EXPECT_LT(m.cultivation->plots[0].remaining, remaining);  // the world advanced offline
    EXPECT_EQ(m.save_write_count(), before + 1);               // a resume that changed the world saves

    // A clock set back: no time, nothing saved.
    m._on_application_paused();
    // The pause was at START + 120, so the time away comes out as -1120 seconds and must count as
    // none.
    clock.set_now(START - 1000);
    // Taken after the pause, whose own save must not be counted against the resume.
    before = m.save_write_count();
    m._on_application_resumed();
    EXPECT_EQ(m.save_write_count(), before);
}

TEST_F(Shell, DayTurnSavesOnceASecond) {
    Main& m = boot();
    harness->step(2);
    const auto before = m.save_write_count();
    // Exactly 24 hours on, which gives a new date without any frame having run.
    clock.set_now(START + 86400.0);
    harness->step(30);  // half a second: not yet checked
    const auto mid = m.save_write_count();
    // With the 30 frames before, this makes 70, past the one-second check at 60 frames a second.
    // The new day then gives one write and not one per frame.
    harness->step(40);
    EXPECT_EQ(mid, before);
    EXPECT_EQ(m.save_write_count(), before + 1);
}

TEST_F(Shell, WorldChangesSaveEveryFiveSecondsOfChangingFrames) {
    Main& m = boot();
    m.cultivation->add_seed("pumpkin", 1);
    ASSERT_TRUE(m.cultivation->plant(0, "pumpkin"));
    harness->step();
    const auto before = m.save_write_count();
    // 290 frames, about 4.83 seconds. The 20 frames that follow bring it to about 5.17 and over
    // the limit.
    harness->step(60 * 4 + 50);  // under 5 s
    EXPECT_EQ(m.save_write_count(), before);
    harness->step(20);
    EXPECT_EQ(m.save_write_count(), before + 1);
    // The counter starts again after the save, so only the fraction past five seconds may be left.
    EXPECT_LT(m.farm_save_accumulator, 1.0);
}

TEST_F(Shell, AdvertRewardOncePerLocalDate) {
    Main& m = boot();
    const auto cores = m.equipment->inverse_time_cores();
    EXPECT_TRUE(m.grant_rewarded_ad_inverse_time_core());
    // Same local date, so the second claim is refused and the core count below rises by one only.
    EXPECT_FALSE(m.grant_rewarded_ad_inverse_time_core());
    EXPECT_EQ(m.equipment->inverse_time_cores(), cores + 1);
    clock.set_now(START + 86400.0);
    // On the next day the reward comes in through the host's callback. An empty result counts as a
    // failure, so this also proves that Main had registered with the host.
    EXPECT_TRUE(host.host_grants_rewarded_ad().value_or(false));
}

TEST_F(Shell, RunResultsGrantCoresAndUnlocks) {
    Main& m = boot();
    // A first clear of debt 2, the highest one unlocked, pays one core and opens level 3. Both
    // facts appear in the message.
    m.model->debt_level = 2;
    m.max_debt_unlocked = 2;
    m.model->victory = true;
    const auto cores = m.equipment->inverse_time_cores();
    m._on_run_finished(true);
    EXPECT_EQ(m.equipment->inverse_time_cores(), cores + 1);
    EXPECT_EQ(m.max_debt_unlocked, 3);
    EXPECT_EQ(m.last_debt_unlock_message, "首次清偿 · 逆时晶核 ×1 · 解锁债务 3");
    m._on_run_finished(true);  // cleared already: nothing more
    EXPECT_EQ(m.equipment->inverse_time_cores(), cores + 1);
    EXPECT_EQ(m.last_debt_unlock_message, "");
    // The last level has nothing above it, so the message names the larger reward and leaves out
    // the unlock part.
    m.model->debt_level = 5;
    m._on_run_finished(true);
    EXPECT_EQ(m.last_debt_unlock_message, "首次清偿 · 逆时晶核 ×3");
}

TEST_F(Shell, ScoreComparison) {
    auto s = [](bool v, int stage, int hp, int spins, int dmg) {
        return engine::Record{{"victory", v}, {"stage", stage}, {"hp", hp}, {"spins", spins}, {"damage", dmg}};
    };
    // Victory decides first, then the stage: stage 12 with damage 1 beats stage 11 with damage 9.
    // Among equal victories 49 spins beat 50 in spite of lower damage, and damage settles what is
    // left. Identical scores are not better, so the comparison is strict and a tie keeps the old
    // record.
    const struct {
        engine::Record a, b;
        bool better;
    } cases[] = {{s(true, 60, 1, 90, 1), s(false, 40, 9, 9, 9), true}, {s(false, 40, 9, 9, 9), s(true, 60, 1, 90, 1), false},
                 {s(false, 12, 0, 0, 1), s(false, 11, 0, 0, 9), true},  {s(true, 60, 5, 50, 10), s(true, 60, 5, 50, 9), true},
                 {s(true, 60, 5, 50, 9), s(true, 60, 5, 50, 9), false}, {s(true, 60, 5, 49, 1), s(true, 60, 5, 50, 9), true}};
    for (const auto& c : cases) EXPECT_EQ(Main::_score_is_better(c.a, c.b), c.better) << c.a.dump();
}

TEST_F(Shell, FailedWriteLeavesTheOldFileWhole) {
    Main& m = boot();
    m._save_progress();
    const std::string before = read_save();
    // A directory now holds the name of the temporary file, so opening that file for writing fails
    // while the real save stays untouched.
    fs::create_directories(save_path() + ".tmp");  // the temporary file cannot be made
    const auto writes = m.save_write_count();
    const auto persisted = host.count(engine::HostCall::Kind::persist_saves);
    // Starting a stage triggers a save, which is the attempt that has to fail here.
    m.model->start_stage(9);
    EXPECT_EQ(m.save_write_count(), writes);
    EXPECT_EQ(host.count(engine::HostCall::Kind::persist_saves), persisted);  // nothing new to keep
    EXPECT_EQ(read_save(), before);
}

TEST_F(Shell, DamagedSavesAreCopiedAsideBeforeTheFirstOverwrite) {
    // Three kinds of damage: text that is not a record at all, a version above the current 7, and
    // a readable record in which one section is refused. Each must be treated as worth keeping.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not json", "this is not a save"},
        {"a list", "[1,2,3]"},
        {"newer version", R"({"version":8,"records":3})"},
        {"refused equipment", R"({"version":7,"equipment":{"version":99}})"},
        {"refused cultivation", R"({"version":7,"cultivation":{"version":42}})"},
        {"refused beavers", R"({"version":7,"beavers":{"version":42}})"},
        {"refused run", R"({"version":7,"run_state":{"version":999,"stage_number":"x"}})"},
        {"wrong section type", R"({"version":7,"equipment":[1,2]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies left by the previous case would spoil the count of exactly one.
        for (const auto& b : backups()) fs::remove(b);
        write_save(c.text);
        Main& m = boot();
        m._save_progress();  // start-up may already have saved: the copy was made before it
        const auto copies = backups();
        ASSERT_EQ(copies.size(), 1u);
        // The copy must hold the original bytes, not a cleaned or rewritten version of them.
        EXPECT_EQ(engine::read_file(copies[0]).value_or(""), c.text);
        EXPECT_TRUE(engine::parse_record(read_save()).has_value());
        // Later saves make no second copy.
        m._save_progress();
        EXPECT_EQ(backups().size(), 1u);
    }
}

TEST_F(Shell, AnExistingBackupIsNeverOverwritten) {
    // The same whole seconds that the game puts into the backup's name, so the file made below
    // already occupies the name it would choose.
    const std::string stamp = std::to_string(static_cast<long long>(START));
    std::ofstream(save_path() + ".bad-" + stamp) << "older backup";
    write_save("broken {");
    Main& m = boot();
    m._save_progress();
    EXPECT_EQ(engine::read_file(save_path() + ".bad-" + stamp).value_or(""), "older backup");
    // The older file plus a new one: the broken save was still copied, under another name.
    EXPECT_EQ(backups().size(), 2u);
}

TEST_F(Shell, OfflineTimeIsNeverNegativeOrNonFinite) {
    // With the clock at START, 1799999000 lies 1000 seconds back and the crop grows, while
    // 1800009000 lies ahead and gives no time. 1e308 is refused the same way. -1e308 gives a huge
    // but finite span, so the crop advances, and a string counts as no time at all.
    const struct {
        const char* saved_at;
        bool advances;
    } cases[] = {{"1799999000.0", true}, {"1800009000.0", false}, {"1e308", false}, {"-1e308", true}, {"\"x\"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved_at);
        Main& m = boot({"no_persistence"});
        m.cultivation->add_seed("pumpkin", 1);
        m.cultivation->plant(0, "pumpkin");
        // The document is taken straight from memory, because this first Main runs without
        // persistence and writes no file.
        auto doc = m._save_document(false);
        const double remaining = m.cultivation->plots[0].remaining;
        std::string text = engine::dump_record(doc);
        const std::string key = "\"saved_at_unix\":";
        // The search starts at the "cultivation" key, so that a field of the same name earlier in
        // the text is not hit.
        const auto at = text.find(key, text.find("\"cultivation\""));
        ASSERT_NE(at, std::string::npos);
        const auto end = text.find_first_of(",}", at + key.size());
        // The number is replaced as text, which lets a case put in whatever it likes, such as a
        // quoted string, exactly as written.
        text.replace(at + key.size(), end - at - key.size(), c.saved_at);
        write_save(text);
        Main& again = boot();
        EXPECT_EQ(again.cultivation->plots[0].remaining < remaining, c.advances);
    }
}

TEST_F(Shell, FuzzedSavesNeverCrashAndKeepTheOriginal) {
    Main& m = boot();
    m.equipment->add_drop(10, true);
    m._save_progress();
    const std::string good = read_save();
    std::vector<std::string> texts;
    // Cut after one byte, at a third, at half, and one byte short of the end, as an interrupted
    // write might leave it.
    for (std::size_t cut : {std::size_t(1), good.size() / 3, good.size() / 2, good.size() - 1}) texts.push_back(good.substr(0, cut));
    // Nesting 100000 levels deep, which could exhaust the stack of a parser that calls itself for
    // each level.
    texts.push_back(std::string(100000, '[') + std::string(100000, ']'));
    texts.push_back("{\"a\":" + std::string(5000, '{') + std::string(5000, '}') + "}");
    // Readable as a record, but with the wrong type in nearly every key, so each section's loader
    // has to cope on its own.
    texts.push_back(R"({"version":"7","records":"many","codex_discovered":[],"best_scores":[1],"best_score":"x",
        "max_debt_unlocked":-1e300,"selected_debt_level":1e300,"cleared_debt_levels":{"a":1},"tutorial_seen_steps":"x",
        "rewarded_core_claim_day":5,"equipment":"x","cultivation":7,"beavers":null,"purification":[],"run_state":"x"})");
    texts.push_back(R"({"version":7,"records":-99999999999999999999,"max_debt_unlocked":1e999,"cultivation":{"version":2,
        "coins":-5,"saved_at_unix":-1e300,"plots":[{"crop_id":"bogus","remaining":1e300}]},
        "purification":{"stage":99999999999,"materials":{"parts":-1e300}},"beavers":{"version":2,"beavers":{"ghost":{}}},
        "run_state":{"stage_number":1e300,"hp":-7}})");
    // The fixed seed makes the generator give the same numbers on every run, so a failing index
    // can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 12; ++i) {
        std::string mutated = good;
        // Overwrites six bytes with characters that matter to the format. The length stays the
        // same, and some results may still parse.
        for (int j = 0; j < 6; ++j) mutated[rng() % mutated.size()] = "{}[]\",:0-9eNa"[rng() % 13];
        texts.push_back(mutated);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        for (const auto& b : backups()) fs::remove(b);
        write_save(texts[i]);
        Main& again = boot();
        harness->step(3);
        again._save_progress();
        ASSERT_TRUE(engine::parse_record(read_save()).has_value());
        // A copy is demanded only for text that is not a record. Where the mutation still parses,
        // the test leaves open whether a section was refused.
        if (!engine::parse_record(texts[i]) || !engine::parse_record(texts[i])->is_object()) {
            ASSERT_EQ(backups().size(), 1u);
            EXPECT_EQ(engine::read_file(backups()[0]).value_or(""), texts[i]);
        }
    }
}

}  // namespace

namespace {

// A direct-drag list on the root screen: rows with gaps between them. A drag moves the list
// with the pointer wherever it starts, by exactly the distance dragged, and blocks clicks for a
// moment after.
TEST_F(Shell, DirectDragListsMoveWithThePointerFromARowOrAGap) {
    Main& m = boot({"no_persistence"});
    harness->step(1);
    auto* list = m.add_child(std::make_unique<engine::ScrollContainer>("DragList"));
    list->set_rect(engine::Rect2(100, 300, 400, 300));
    // Above the tutorial layer's 200, so that no layer of the screen takes the pointer before the
    // list does.
    list->set_z_index(300);
    auto* rows = list->add_child(std::make_unique<engine::VBox>("Rows"));
    // Rows of 80 with gaps of 40 repeat every 120 pixels. Twelve rows make 1400 in a view of 300,
    // so scrolling from 200 to 300 stays far from both ends.
    rows->set_separation(40);
    // Lets a press in a gap, which lands on this box and not on a button, go on to the list.
    rows->set_mouse_filter(engine::MouseFilter::Pass);
    for (int i = 0; i < 12; ++i) {
        auto* row = rows->add_child(std::make_unique<engine::Button>("row", "Row" + std::to_string(i)));
        row->set_custom_minimum_size({400, 80});
    }
    m._enable_direct_drag_scroll(*list);
    harness->step(2);
    struct Case {
        const char* start;
        engine::Vec2 from;
    };
    // At scroll 200 row 2 spans view y 40..120 (screen 340..420) and a gap follows to 460.
    const Case cases[] = {{"on a row", {300, 360}}, {"in a gap", {300, 440}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Set again for each case, since the previous drag left the list at 300.
        list->set_scroll_vertical(200);
        harness->step(1);
        // The pointer moves up by 100 pixels in 10 steps, so the content follows it and the scroll
        // value grows.
        harness->drag(c.from, c.from - engine::Vec2(0, 100), 10);
        EXPECT_EQ(list->scroll_vertical(), 300) << "100 px of drag, 100 px of scroll";
        EXPECT_TRUE(m._backpack_click_is_blocked());
        // Long enough for the block on clicks to run out, so the next case starts without it.
        harness->step_seconds(0.2);
        EXPECT_FALSE(m._backpack_click_is_blocked());
    }
}

}  // namespace
