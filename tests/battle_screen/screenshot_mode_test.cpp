// The screenshot mode in process: what each demo stages (through stage_demo, on the models and
// the nodes), the capture delays, that no demo leaves a failed texture or a missing sound, that
// tests/visual/demos.txt lists exactly the demo table's names, that the returning fixture boots
// quietly, and that nothing reaches the data folder while the mode runs.
#include "scripts/main/screenshot_mode.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>

#include "battle_screen_fixture.hpp"
#include "engine/core/files.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/spin_playback.hpp"

namespace battle_screen_test {
namespace {

namespace fs = std::filesystem;
using orvane::Main;
using orvane::ScreenshotMode;

// Holds demos.txt and the fixtures folder with the two returning saves.
const std::string VISUAL_DIR = ORVANE_VISUAL_DIR;

// Sets the flag only once inner has run to its end, which lets stage() poll for completion from
// outside the coroutine. Taking inner by value keeps the task in this coroutine's frame while it
// is awaited.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

// Adds up all crops, since which crop a seed drop gives does not matter to the checks; an empty
// wallet gives 0.
std::int64_t seed_count(const orvane::CultivationState& wallet) {
    std::int64_t total = 0;
    for (const auto& [crop, count] : wallet.seeds) total += count;
    return total;
}

// Reads the name drawn on the card, not the model's result, so it also shows whether the page was
// refreshed. A card without the label gives an empty string, which fails the comparison instead of
// crashing.
std::string reel_name(Main& m, int reel) {
    auto* name = m.battle_page->reel_cards.at(std::size_t(reel))->get<engine::Label>("Content/Name");
    return name ? name->text() : std::string();
}

class ScreenshotDemos : public BattleScreen {
public:
    // The table's checks reach the bench through a reference.
    using BattleScreen::harness;

    // Stages the demo on the booted screen and steps until its staging ends; the virtual time
    // it took, or a negative number when it had not ended after 20 s.
    double stage(const std::string& name) {
        // The flag is polled by step_until, which advances the tree while it waits. Time is read
        // from the tree as well, so the result does not depend on how fast the machine runs.
        bool done = false;
        const double start = harness->tree().time();
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        if (!step_until([&] { return done; })) return -1.0;
        return harness->tree().time() - start;
    }
    bool tutorial_card_shown() const { return !main->tutorial_layer->children().empty(); }
    // With no card from the demo, the tutorial itself must be the reason: asked directly for the
    // same step on the same target, it shows none either.
    void expect_card_or_no_tutorial(int step, engine::Control* target) {
        // A fatal assertion leaves only this helper, not the test that called it; the caller's
        // later checks still run.
        ASSERT_NE(target, nullptr);
        if (tutorial_card_shown()) return;
        // Goes through the same call with the same step and target. If a card appears now, the
        // tutorial was able to show one and the demo is at fault.
        main->_show_tutorial(step, *target);
        EXPECT_FALSE(tutorial_card_shown()) << "the tutorial shows cards, but the demo asked for none";
    }
};

TEST_F(ScreenshotDemos, EachDemoStagesItsScene) {
    // A row may add a before function, which runs after the boot and ahead of the staging; check
    // runs once the staging has ended.
    struct Case {
        const char* name;
        std::function<void(ScreenshotDemos&, Main&)> check;
        std::function<void(Main&)> before = nullptr;  // what the start holds beyond a new run
    };
    const Case cases[] = {
        {"charm",
         [](ScreenshotDemos&, Main& m) {
             const auto& all = orvane::ContentDB::charms();
             // Fatal checks come before the indexing. Inside a row's lambda they end only that
             // lambda, and the loop goes on to the next row.
             ASSERT_TRUE(m.model->awaiting_charm);
             ASSERT_EQ(m.model->charm_choices.size(), 3u);
             // The three choices are fixed by their places in the charm table, 0, 4 and 7, so
             // reordering that table changes what this demo shows.
             EXPECT_EQ(m.model->charm_choices[0].id, all.at(0).id);
             EXPECT_EQ(m.model->charm_choices[1].id, all.at(4).id);
             EXPECT_EQ(m.model->charm_choices[2].id, all.at(7).id);
             EXPECT_TRUE(m.overlay_open()) << "the refresh opens the charm choice";
         }},
        {"resonance_tutorial",
         [](ScreenshotDemos& t, Main& m) {
             // This row's before function tunes to "fire", so a choice the demo failed to clear
             // would still read "fire" in the next check.
             EXPECT_EQ(m.model->all_different_streak, 3);
             // The tuning was cleared, so the refresh picked the default for three points.
             EXPECT_EQ(m.model->resonance_tuned_icon, orvane::ContentDB::ICONS[0]);
             ASSERT_TRUE(m.battle_page->resonance_choice_buttons.at("blade"));
             EXPECT_TRUE(m.battle_page->resonance_choice_buttons.at("blade")->is_visible_in_tree());
             t.expect_card_or_no_tutorial(6, m.battle_page->resonance_strip.get());
         },
         [](Main& m) { m.model->resonance_tuned_icon = "fire"; }},
        {"tutorial",
         [](ScreenshotDemos& t, Main& m) {
             EXPECT_EQ(m.model->stage_number, 2);
             EXPECT_EQ(m.battle_page->stage_label->text(), "第 02 关") << "refreshed";
             ASSERT_EQ(m.model->monsters.size(), 2u);
             // Index 1 is used for both the monster and its card, so the tutorial step points at
             // the fungus.
             EXPECT_EQ(engine::get_text(m.model->monsters[1], "id"), "medicine_fungus");
             t.expect_card_or_no_tutorial(2, m.battle_page->monster_cards.at(1).get());
         }},
        {"hit_flash",
         [](ScreenshotDemos& t, Main& m) {
             auto* image = m.battle_page->monster_cards.at(0)->get<engine::Control>("Content/MonsterImage");
             ASSERT_NE(image, nullptr);
             // No tween may be left for monster 0. The tint is compared after three further steps,
             // which shows that it holds by itself until the capture.
             EXPECT_FALSE(m.spin_playback->hit_flash_tween(0)) << "the flash is stopped";
             t.harness->step(3);  // a flash left running would fade the tint back
             EXPECT_EQ(image->modulate(), engine::Color(1.0f, 0.04f, 0.04f));
         }},
        {"icon_fire",
         [](ScreenshotDemos&, Main& m) {
             // The model's result and the drawn name are checked separately: a demo that set the
             // reel without a refresh would pass the first and fail the second.
             EXPECT_EQ(m.model->reel_result[0], "fire");
             EXPECT_EQ(reel_name(m, 0), orvane::ContentDB::icon_name("fire"));
             ASSERT_TRUE(m.overlay_open());
             auto* title = m.overlay_layer->find<engine::Label>("RulesTitle");
             ASSERT_NE(title, nullptr);
             EXPECT_EQ(title->text(), std::string(orvane::ContentDB::icon_name("fire")) + "伤害计算");
         }},
        {"icon_x",
         [](ScreenshotDemos&, Main& m) {
             // "x" is no icon, so the demo has to leave both the reel and the overlay as the boot
             // made them.
             EXPECT_EQ(m.model->reel_result[0], "blade") << "the start's reel is left";
             EXPECT_EQ(reel_name(m, 0), orvane::ContentDB::icon_name("blade"));
             EXPECT_FALSE(m.overlay_open());
         }},
        {"effects",
         [](ScreenshotDemos& t, Main& m) {
             // One counted spin shows that the triple went through the model instead of only being
             // painted on the reels.
             EXPECT_EQ(m.model->spin_count, 1);
             for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(reel_name(m, reel), orvane::ContentDB::icon_name("fire"));
             // The playback has ended: its drop toast has had its turn, the page is redrawn for
             // the stage the triple reached, and nothing later replaces the demo's toast.
             EXPECT_TRUE(m.pending_equipment_drops.empty());
             EXPECT_TRUE(m.pending_seed_drops.empty());
             EXPECT_EQ(m.battle_page->stage_label->text(), "第 02 关");
             EXPECT_EQ(m.toast->text(), "三个相同！炽焰爆发");
             EXPECT_FLOAT_EQ(m.toast->modulate().a, 1.0f);
             // Runs well past this demo's 0.25 s capture delay, so a late toast that replaced the
             // text would be noticed.
             t.harness->step_seconds(0.5);
             EXPECT_EQ(m.toast->text(), "三个相同！炽焰爆发");
         }},
        {"equipment_drop",
         [](ScreenshotDemos& t, Main& m) {
             // A second inventory with the same seed, given the same request, must produce an
             // equal item. The whole item can then be compared without writing its rolled values
             // here.
             orvane::EquipmentInventory same_seed(97);
             const orvane::EquipmentItem expected = same_seed.add_item("helmet", "purple");
             ASSERT_EQ(m.equipment->items().size(), 1u) << "a new inventory holding the helmet alone";
             EXPECT_EQ(m.equipment->items()[0], expected);
             EXPECT_EQ(engine::get_text(expected, "rarity"), "purple");
             EXPECT_EQ(engine::get_text(expected, "slot"), "helmet");
             // Enough as a check because the loop below asserts that the count was 0 before the
             // staging.
             EXPECT_GT(seed_count(*m.cultivation), 0) << "a seed drop was rolled";
             // The batch plays on its own: the fallen card collapses while nothing waits for it.
             t.harness->step_seconds(0.2);
             auto* content = m.battle_page->monster_cards.at(0)->get<engine::Control>("Content");
             ASSERT_NE(content, nullptr);
             EXPECT_LT(content->modulate().a, 0.05f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for every row keeps one demo's overlay, toast or stage out of the next.
        Main& m = boot();
        const std::int64_t seeds_before = seed_count(*m.cultivation);
        ASSERT_EQ(seeds_before, 0);
        if (c.before) c.before(m);
        // stage() gives a negative number when the time runs out. The assertion is fatal, so check
        // does not look at a half-staged scene.
        ASSERT_GE(stage(c.name), 0.0) << "the staging never ended";
        c.check(*this, m);
    }
}

TEST_F(ScreenshotDemos, TheShowsAndTheDropAreNotAwaited) {
    for (const char* name : {"resonance_burst", "resonance_chain", "lucky_triple", "equipment_fly", "spin"}) {
        SCOPED_TRACE(name);
        boot();
        // An awaited show would add its own length to the virtual time. The limit is far below
        // delays such as 0.28 s for lucky_triple and 0.84 s for equipment_fly.
        EXPECT_LT(stage(name), 0.05) << "the capture delay must catch it mid-way";
    }
}

TEST_F(ScreenshotDemos, CaptureDelays) {
    // The last two rows pin the fallback: a name without a delay of its own, even an empty one,
    // gets 0.25 s.
    const std::pair<const char*, double> delays[] = {
        {"hit_flash", 0.03},      {"equipment_drop", 0.36}, {"equipment_fly", 0.84}, {"resonance_burst", 0.32},
        {"resonance_chain", 0.28}, {"lucky_triple", 0.28},  {"effects", 0.25},       {"icon_fire", 0.25},
        {"icon_x", 0.25},         {"no_such_demo", 0.25},   {"", 0.25},
    };
    for (const auto& [name, delay] : delays) {
        EXPECT_DOUBLE_EQ(ScreenshotMode::capture_delay(name), delay) << name;
    }
}

TEST_F(ScreenshotDemos, NoDemoLeavesAFailedTextureOrAMissingSound) {
    // Takes the names from the table itself, so a demo added there is covered without a change
    // here.
    for (const std::string& name : ScreenshotMode::known_demo_names()) {
        SCOPED_TRACE(name);
        boot();
        ASSERT_GE(stage(name), 0.0);
        // Runs through the moment of capture and half a second beyond, so textures and sounds
        // asked for late count too. For hit_flash that is 0.03 + 0.5 = 0.53 s.
        harness->step_seconds(ScreenshotMode::capture_delay(name) + 0.5);
        EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
        EXPECT_EQ(audio->missing_files(), std::vector<std::string>{});
    }
}

// "name start demo" lines of the visual list, comments and blank lines skipped.
struct DemoLine {
    // A demo of "-" marks a plain start with no demo staged.
    std::string name, start, demo;
};
std::vector<DemoLine> read_demo_lines() {
    std::ifstream in(VISUAL_DIR + "/demos.txt");
    EXPECT_TRUE(in) << VISUAL_DIR << "/demos.txt";
    std::vector<DemoLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        DemoLine line;
        // Extraction skips leading spaces and fails on a blank line. The name is therefore not
        // empty when its first character is looked at.
        if (!(fields >> line.name) || line.name[0] == '#') continue;
        // A line with too few fields leaves the rest empty, and the checks on start and demo then
        // report it.
        fields >> line.start >> line.demo;
        lines.push_back(line);
    }
    return lines;
}

TEST(ScreenshotDemoList, TheVisualListAndTheTableAgree) {
    const std::vector<std::string> known = ScreenshotMode::known_demo_names();
    const std::set<std::string> known_set(known.begin(), known.end());
    // The set drops duplicates, so a repeated name makes it smaller than the list.
    EXPECT_EQ(known_set.size(), known.size()) << "a name captured twice";
    std::set<std::string> listed;
    for (const DemoLine& line : read_demo_lines()) {
        SCOPED_TRACE(line.name);
        // Plain starts have no row in the table and are left out of the comparison; the two
        // expected ones are checked at the end.
        if (line.demo == "-") continue;
        EXPECT_EQ(line.name, line.demo) << "a demo's capture carries its name";
        EXPECT_TRUE(line.start == "returning" || line.start == "returning_town") << line.start;
        EXPECT_TRUE(known_set.count(line.demo)) << "listed, but no row captures it";
        listed.insert(line.demo);
    }
    // The loop above catches listed demos the table lacks; this one catches table rows the list
    // lacks.
    for (const std::string& name : known) EXPECT_TRUE(listed.count(name)) << name << ": in the table, not in demos.txt";
    const std::vector<DemoLine> lines = read_demo_lines();
    // Joins the start and demo of the first line with that name, so "start_new new -" gives "new
    // -". A name not found gives "missing", which fails the comparison with a readable message.
    const auto starts = [&](const std::string& name) {
        for (const DemoLine& line : lines) {
            if (line.name == name) return line.start + " " + line.demo;
        }
        return std::string("missing");
    };
    EXPECT_EQ(starts("start_new"), "new -");
    EXPECT_EQ(starts("start_returning"), "returning -");
}

TEST_F(ScreenshotDemos, TheReturningFixturesBootWithNoCardRevealOrGuide) {
    for (const char* fixture : {"returning.save", "returning_town.save"}) {
        SCOPED_TRACE(fixture);
        const std::string dir = make_data_dir();
        const std::string save = dir + "/" + std::string(orvane::SAVE_FILE_NAME);
        // The fixture is copied under the game's own save name before the boot, since the boot is
        // what loads it. Working on a copy keeps the fixture unchanged.
        fs::copy_file(VISUAL_DIR + "/fixtures/" + fixture, save);
        Main& m = boot({}, dir);
        harness->step(3);
        EXPECT_TRUE(m.had_existing_save);
        EXPECT_FALSE(m.save_backup_pending()) << "every section of the fixture is accepted";
        // All six steps are marked as seen in the save, which is why no tutorial card may appear.
        EXPECT_EQ(m.tutorial_seen_steps, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_FALSE(tutorial_card_shown());
        EXPECT_TRUE(m.pending_codex_reveals.empty());
        EXPECT_TRUE(m.codex_reveal_layer->children().empty());
        EXPECT_FALSE(m.cultivation->arrival.has_value()) << "no arrival guide";
        EXPECT_EQ(m.model->stage_number, 1) << "no run: a new one at stage 1";
        EXPECT_EQ(m.model->spin_count, 0);
        EXPECT_FALSE(m.overlay_open());
        // The screen is torn down before its folder is deleted, and the next fixture starts with a
        // new harness and a new folder.
        harness.reset();
        fs::remove_all(dir);
    }
}

TEST_F(ScreenshotDemos, WhileCapturingNothingReachesTheDataFolder) {
    const std::string dir = make_data_dir();
    const std::string save = dir + "/" + std::string(orvane::SAVE_FILE_NAME);
    // A save the game refuses a section of: an ordinary start would copy it aside first.
    engine::write_file_atomic(save, R"({"version": 7, "equipment": {"version": 99}, "tutorial_seen_steps": [1]})");
    // The file as read back from disk is the reference for the comparison at the end.
    const std::string original = engine::read_file(save).value_or("");
    // The picture lies beside the data folder, not in it, so the entry count below sees only what
    // the game itself put there.
    const std::string picture = dir + "_capture.png";
    Main& m = boot({"screenshot=" + picture, "demo=tutorial"}, dir);
    ASSERT_TRUE(step_until([&] { return fs::exists(picture); }, 10.0)) << "the capture is written";
    // With the capture done, the paths that would write are called directly: saving, clearing the
    // run and the pause of the application. None of them may raise the write count or change the
    // file.
    m._save_progress();
    m._clear_run_progress();
    m._on_application_paused();
    EXPECT_EQ(m.save_write_count(), 0);
    EXPECT_EQ(engine::read_file(save).value_or(""), original);
    // The one entry is the save written above; a copy set aside would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no backup copy";
    EXPECT_EQ(host.count(engine::HostCall::Kind::persist_saves), 0u);
    // Being outside the data folder, the picture has to be removed separately.
    fs::remove(picture);
}

}  // namespace
}  // namespace battle_screen_test
