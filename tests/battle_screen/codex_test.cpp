// The exploration codex, headless with fixed steps and a fake clock: discovery and its queue of
// reveal cards (what a card shows, how long, when it hides and pauses), the abilities of
// completed sets, suspended-run stage numbers from save data, and the codex screens (tabs,
// cards, entry pages, sets), with captures of them as a player sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_screen_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/codex_reveal_card.hpp"
#include "scripts/main/codex_screen.hpp"

namespace battle_screen_test {
namespace {

using orvane::ExplorationCodexDB::entry;

// Used to turn the steps spent around a blocked card into seconds and to size the timing
// tolerance.
constexpr double FRAME = 1.0 / 60.0;
// How long a reveal card runs from its start until the running flag drops, with blocked time left
// out.
constexpr double CARD_SECONDS = 1.95;

// Shared by the four suites below, which differ only in name. It makes the harness and the node
// lookup public because the screenshot checks are free lambdas that receive the bench as a
// parameter and could not reach protected members.
class CodexBench : public BattleScreen {
public:
    using BattleScreen::harness;
    using BattleScreen::node;

    // Saving on, past the first-play cards, the start-up cards played out.
    orvane::Main& start() {
        // Boots anew, so tests may call this once per row and get a new player each time.
        // References and node pointers from an earlier call are dead afterwards.
        orvane::Main& m = boot({}, make_data_dir());
        skip_tutorial();
        // A new player's four discoveries queue cards of their own. Waiting for both the queue and
        // the running flag keeps a waiting or still showing card out of the test; four cards of
        // 1.95 s take about 7.8 s, within the default limit of 20 s.
        EXPECT_TRUE(step_until([&] { return !m.codex_reveal_running && m.pending_codex_reveals.empty(); }));
        // The start-up cards played their sounds after the tutorial helper had cleared the list,
        // so it is cleared again to let tests count from zero.
        backend->plays.clear();
        return m;
    }

    // "entry:<id>" or "set:<id>" for each queued reveal.
    std::vector<std::string> queued() const {
        // Keeps the queue's order and makes one text per record, so positions in the result match
        // positions in the queue itself.
        std::vector<std::string> out;
        for (const auto& r : main->pending_codex_reveals) {
            out.push_back(engine::get_text(r, "type") + ":" + engine::get_text(r, "id"));
        }
        return out;
    }

public:
    // Null when no card is shown. The card is freed after its time, so look it up afresh instead
    // of keeping the pointer across steps.
    engine::Control* card() { return main->codex_reveal_layer->find<engine::Control>("CodexRevealCard"); }

    // The false turns the reveals off: progress and sets count as usual, but no card is queued to
    // cover a screen or upset a queue check.
    void discover_silently(const std::string& category, const std::vector<std::string>& ids) {
        main->_discover_codex_entries(category, ids, false);
    }

    std::vector<std::string> members(const std::string& set_id) {
        return orvane::ExplorationCodexDB::set_by_id(set_id).members;
    }

    void capture(const std::string& name) {
        // An empty variable is treated like an unset one, and the pictures then go to the system's
        // temporary folder.
        const char* env = std::getenv("ORVANE_CAPTURE_DIR");
        const std::filesystem::path folder = env && *env ? env : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(folder);
        const std::string path = (folder / ("codex_" + name + ".png")).string();
        // A failure here leaves this helper only; the calling test goes on and can still take its
        // remaining captures.
        ASSERT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
    }
};

using CodexProgress = CodexBench;
using CodexReveal = CodexBench;
using CodexScreens = CodexBench;
using CodexCaptures = CodexBench;

// --- Progress ----------------------------------------------------------------------------------

TEST_F(CodexProgress, NewPlayerHasFourEntriesAndFourCardsWaitingBehindTheTutorial) {
    // Boots directly, because start() would play out the very cards this test wants to see
    // waiting.
    orvane::Main& m = boot({}, make_data_dir());
    harness->step(2);
    EXPECT_EQ(m._codex_total_discovered(), 4);
    EXPECT_EQ(m._codex_total_entries(), 65);
    // In the order of the category table: one monster, no boss, one region and two characters,
    // adding up to the 4 checked above.
    const std::int64_t counts[] = {1, 0, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m._codex_discovered_count(orvane::ExplorationCodexDB::CATEGORY_ORDER[i]), counts[i]) << i;
    }
    // A category the codex does not have counts as empty and is not an error.
    EXPECT_EQ(m._codex_discovered_count("weapons"), 0);
    ASSERT_FALSE(m.tutorial_layer->children().empty()) << "the first tutorial card shows first";
    EXPECT_FALSE(m.codex_reveal_running);
    // The cards wait in this order, which the titles collected below must repeat.
    EXPECT_EQ(queued(), (std::vector<std::string>{"entry:noah", "entry:zone_01", "entry:red_fungus", "entry:libao"}));
    skip_tutorial();
    harness->step(1);
    ASSERT_TRUE(card());
    EXPECT_EQ(m.codex_reveal_layer->find<engine::Label>("Title")->text(), "诺伊");
    std::vector<std::string> titles;
    // The predicate runs on every frame and notes a title when it differs from the last one noted.
    // A skipped, repeated or reordered card therefore shows in the list, and the first card is
    // noted before any further step.
    ASSERT_TRUE(step_until([&] {
        if (engine::Control* c = card()) {
            const std::string t = c->find<engine::Label>("Title")->text();
            if (titles.empty() || titles.back() != t) titles.push_back(t);
        }
        return !m.codex_reveal_running && m.pending_codex_reveals.empty();
    }));
    EXPECT_EQ(titles, (std::vector<std::string>{"诺伊", "菌穴前哨", "赤帽菌", "狸宝"}));
}

TEST_F(CodexProgress, DiscoveryRecordsOnlyNewListedIdsAndSavesAndQueuesOnlyThen) {
    struct Case {
        const char* what;
        std::string category;
        std::vector<std::string> ids;
        bool result;
        std::size_t added;
    };
    // No row completes a set: the set that echo and nest belong to needs four members. The queue
    // therefore grows by exactly one card for each new id. In the row with a repeated id, the
    // second mention finds the first already recorded.
    const Case cases[] = {
        {"already known", "monsters", {"red_fungus"}, false, 0},
        {"not listed", "monsters", {"no_such_monster"}, false, 0},
        {"category outside the order", "weapons", {"echo"}, false, 0},
        {"listed by another category", "bosses", {"echo"}, false, 0},
        {"twice in one call", "monsters", {"echo", "echo"}, true, 1},
        {"new beside known", "monsters", {"red_fungus", "nest"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh player per row, so what one row discovers cannot count as known in the next.
        orvane::Main& m = start();
        // Booting and the first discoveries have already written saves, so only writes after this
        // point are compared.
        const std::int64_t writes = m.save_write_count();
        const std::int64_t before = m._codex_discovered_count(c.category);
        EXPECT_EQ(m._discover_codex_entries(c.category, c.ids, true), c.result);
        EXPECT_EQ(m._codex_discovered_count(c.category), before + std::int64_t(c.added));
        EXPECT_EQ(m.pending_codex_reveals.size(), c.added);
        // The write has to come with the discovery itself, without a step in between, and a call
        // that adds nothing must not write.
        EXPECT_EQ(m.save_write_count() > writes, c.result);
    }
}

TEST_F(CodexProgress, SetsCompletedSilentlyNeverGetACard) {
    orvane::Main& m = start();
    // These are the members of the set, so it is complete from here on without having been
    // announced.
    discover_silently("monsters", members("sewer_watch"));
    EXPECT_TRUE(m._codex_has_set("sewer_watch"));
    EXPECT_TRUE(queued().empty());
    // The lizard is in no set. A check that looked for complete sets with no card yet would
    // wrongly queue the older set here; only sets completed by the current call may be announced.
    m._discover_codex_entries("monsters", {"lizard"}, true);
    EXPECT_EQ(queued(), (std::vector<std::string>{"entry:lizard"}));
}

TEST_F(CodexProgress, ACompletedSetQueuesRightAfterTheEntriesThatCompletedIt) {
    {
        SCOPED_TRACE("the twelfth zone");
        orvane::Main& m = start();
        std::vector<std::string> zones;
        // A zone spans five stages, so z * 5 is the last stage of zone z: stage 5 is still zone 1
        // and stage 55 is zone 11. The twelfth zone is left out for the call that follows.
        for (int z = 1; z <= 11; ++z) zones.push_back(orvane::ExplorationCodexDB::zone_id_for_stage(z * 5));
        discover_silently("regions", zones);
        m._discover_codex_entries("regions", {"zone_12"}, true);
        EXPECT_EQ(queued(), (std::vector<std::string>{"entry:zone_12", "set:all_regions"}));
    }
    {
        SCOPED_TRACE("nest_b at stage 18");
        orvane::Main& m = start();
        // Three of the set's four members; nest_b is the one that stage 18 has to supply.
        discover_silently("monsters", {"echo", "nest", "echo_b"});
        // Syncing a stage records its zone, its monsters and its boss in one go, so this checks
        // where the set's card lands among several groups of entries.
        m._sync_stage_codex(18, true);
        const std::vector<std::string> q = queued();
        const auto nest_b = std::find(q.begin(), q.end(), "entry:nest_b");
        const auto set = std::find(q.begin(), q.end(), "set:sewer_watch");
        // Both positions must be real before they are compared, and the loop below runs up to
        // `set`.
        ASSERT_NE(nest_b, q.end());
        ASSERT_NE(set, q.end());
        EXPECT_LT(nest_b, set);
        EXPECT_EQ(q.front(), "entry:zone_04") << "the zone comes first";
        for (auto it = q.begin(); it != set; ++it) {
            // The index works because queued() makes one text per waiting record. The category is
            // read from the record itself, as the short text carries only type and id.
            const engine::Record& r = m.pending_codex_reveals[std::size_t(it - q.begin())];
            EXPECT_NE(engine::get_text(r, "category"), "bosses") << "the set follows the monsters, before any boss";
        }
    }
}

TEST_F(CodexProgress, SuspendedRunStageOutsideTheTableDiscoversNothing) {
    // Just below and just above the 60 stages of the table, a negative number, and one too large
    // for an integer type. The last needs its range checked while it is still a double, since
    // converting an out-of-range double to an integer is undefined in C++.
    const double numbers[] = {0, 61, -5, 1e300};
    for (double number : numbers) {
        SCOPED_TRACE(number);
        orvane::Main& m = start();
        const std::int64_t regions = m._codex_discovered_count("regions");
        const std::int64_t monsters = m._codex_discovered_count("monsters");
        const std::int64_t bosses = m._codex_discovered_count("bosses");
        // Builds the state by hand as a loaded save would leave it: an action under way with a
        // suspended run that carries the stage number as a plain number.
        m.purification->action_active = true;
        m.purification->suspended_run = engine::Record::object();
        m.purification->suspended_run["stage_number"] = number;
        m._sync_current_codex(true);
        EXPECT_EQ(m._codex_discovered_count("regions"), regions);
        EXPECT_EQ(m._codex_discovered_count("monsters"), monsters);
        EXPECT_EQ(m._codex_discovered_count("bosses"), bosses);
        EXPECT_FALSE(m._codex_is_discovered("bosses", "mainframe"));
        m.purification->action_active = false;
    }
}

TEST_F(CodexProgress, WithoutSavingDiscoveriesCountButNothingIsWrittenOrQueued) {
    // Without a data folder the fixture adds the argument that turns saving off.
    orvane::Main& m = boot();
    harness->step(2);
    EXPECT_EQ(m._codex_total_discovered(), 4);
    EXPECT_TRUE(m.pending_codex_reveals.empty());
    // Passes the screen's own saving flag as the reveal argument, which is false here. The result
    // is still true because the discovery is recorded in memory.
    EXPECT_TRUE(m._discover_codex_entries("monsters", {"echo"}, m.persistence_enabled));
    EXPECT_TRUE(m.pending_codex_reveals.empty());
    EXPECT_EQ(m.save_write_count(), 0);
}

TEST_F(CodexProgress, BossMemoryCompletedOnItsBossStageGrantsOnePointAndOneToastOnce) {
    orvane::Main& m = start();
    // Leaves the crystal boss as the missing member, so the set becomes complete by entering that
    // boss's stage.
    discover_silently("bosses", {"fungus_king", "echo_boss"});
    const int stage = orvane::ExplorationCodexDB::first_stage_for_monster("crystal_boss");
    // Bosses stand on multiples of five. If the tables moved this one elsewhere, the rest of the
    // test would no longer be about a boss stage.
    ASSERT_EQ(stage % 5, 0);
    // Set to zero so that the 1 found below can come only from the set's ability.
    m.model->all_different_streak = 0;
    m.model->start_stage(stage);
    // Refreshing brings the codex up to the new stage. The set is completed and its ability takes
    // effect on the same boss stage, not first on the next one.
    m._refresh_all();
    harness->step(2);
    EXPECT_TRUE(m._codex_has_set("boss_memory"));
    EXPECT_EQ(m.model->all_different_streak, 1);
    EXPECT_EQ(m.toast->text(), "档案能力 · 首领战获得 1 格共鸣");
    // The text stays on the label after a toast has faded, so the opacity is what shows that the
    // player can see it.
    EXPECT_GT(m.toast->modulate().a, 0.5f);

    // Both traces of the first grant are wiped, so a second grant would be visible in either.
    m.toast->set_text("");
    m.model->all_different_streak = 0;
    // The next multiple of five, which is again a boss stage, but within the same run.
    m.model->start_stage(stage + 5);
    m._refresh_all();
    harness->step(2);
    EXPECT_EQ(m.model->all_different_streak, 0) << "once per run";
    EXPECT_EQ(m.toast->text(), "");
}

TEST_F(CodexProgress, BeaverFamilyLengthensTheWorkAndAnUnlockedBeaverQueuesItsCard) {
    orvane::Main& m = start();
    EXPECT_DOUBLE_EQ(m.beaver_state->codex_work_duration_bonus, 0.0);
    // Unlocking alone has to reach the codex: the card is expected right away, without a refresh
    // or a step.
    ASSERT_TRUE(m.beaver_state->unlock_beaver("dali"));
    EXPECT_EQ(queued(), (std::vector<std::string>{"entry:dali"}));
    discover_silently("characters", members("beaver_family"));
    // The bonus goes from 0 to 0.1 as soon as the family is complete; a silent completion grants
    // the ability too and leaves out only the card.
    EXPECT_DOUBLE_EQ(m.beaver_state->codex_work_duration_bonus, 0.1);
}

// --- Reveal cards ------------------------------------------------------------------------------

TEST_F(CodexReveal, CardTextsAccentsTintsAndSound) {
    struct Case {
        engine::Record reveal;
        std::string kicker, title, subtitle;
        std::string accent, before, after;
        double pitch;
        bool has_picture = true;
    };
    // An entry starts as a dark shape and takes on its own colours in the flip, since white leaves
    // a picture unchanged. A set keeps its accent tint before and after, and its sound is lower,
    // 0.96 against 1.05. The last row uses an id with no entry, so its title falls back to the id.
    const Case cases[] = {
        {{{"type", "entry"}, {"category", "monsters"}, {"id", "echo"}}, "◆ 发现记录 ◆", entry("monsters", "echo").name,
         "怪物档案 · 首次发现", "#79d6bd", "#071019", "#ffffff", 1.05},
        {{{"type", "entry"}, {"category", "characters"}, {"id", "noah"}}, "◆ 发现记录 ◆", "诺伊", "角色档案 · 首次发现",
         "#ffe08a", "#071019", "#ffffff", 1.05},
        {{{"type", "set"}, {"id", "sewer_watch"}}, "◆ 成套完成 ◆", "回声管网", "成套能力解锁 · 时耗预警", "#ffe18a",
         "#ffe18a", "#ffe18a", 0.96},
        // No art to load: no picture, the texts stay.
        {{{"type", "entry"}, {"category", "bosses"}, {"id", "lost_boss"}}, "◆ 发现记录 ◆", "lost_boss",
         "Boss档案 · 首次发现", "#ff9a76", "#071019", "#ffffff", 1.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        orvane::Main& m = start();
        // Placed straight into the queue, past the discovery checks, which would refuse the
        // unknown boss.
        m.pending_codex_reveals.push_back(c.reveal);
        harness->step(1);
        ASSERT_TRUE(card());
        auto text = [&](const char* name) { return card()->find<engine::Label>(name); };
        EXPECT_EQ(text("Kicker")->text(), c.kicker);
        EXPECT_EQ(text("Title")->text(), c.title);
        EXPECT_EQ(text("Subtitle")->text(), c.subtitle);
        EXPECT_EQ(text("Kicker")->theme_color("font_color"), engine::Color::hex(c.accent));
        EXPECT_EQ(text("Subtitle")->theme_color("font_color"), engine::Color::hex(c.accent));
        auto* picture = card()->find<engine::TextureRect>("Picture");
        // The picture node is there in every row; without art it simply holds no texture.
        EXPECT_EQ(bool(picture->texture().texture), c.has_picture);
        EXPECT_EQ(picture->self_modulate(), engine::Color::hex(c.before));
        // The card lies over the page but must not swallow presses meant for what is below it.
        EXPECT_EQ(card()->mouse_filter(), engine::MouseFilter::Ignore);
        ASSERT_EQ(count_of("codex_discovery"), 1u);
        EXPECT_DOUBLE_EQ(plays_of("codex_discovery")[0].pitch, c.pitch);
        // Half a second is past the flip but well inside the card's 1.95 s, so the picture still
        // exists when it is read again.
        harness->step_seconds(0.5);
        EXPECT_EQ(picture->self_modulate(), engine::Color::hex(c.after)) << "after the flip";
    }
}

TEST_F(CodexReveal, ShowsForItsTimeAndHidesPausedWhileBlocked) {
    struct Case {
        const char* what;
        std::function<void(orvane::Main&, bool)> block;
    };
    // Each function switches one kind of block on or off. The first row blocks nothing and gives
    // the plain running time that the others must match once their blocked time is taken away.
    const Case cases[] = {
        {"none", [](orvane::Main&, bool) {}},
        {"a spin plays", [](orvane::Main& m, bool on) { m.busy = on; }},
        {"an overlay", [](orvane::Main& m, bool on) {
             // Whatever sits on the overlay layer counts as an overlay, so a bare control with a
             // made-up name is enough.
             if (on) m.overlay_layer->add_child(std::make_unique<engine::Control>("AnyModal"));
             else m._clear_overlay(false);
         }},
        {"a tutorial card", [](orvane::Main& m, bool on) {
             if (on) m.tutorial_layer->add_child(std::make_unique<engine::Control>("AnyCard"));
             else m.tutorial_layer->free_children();
         }},
        {"its stage not shown yet", [](orvane::Main& m, bool on) {
             // The model can be at a stage that the page does not show yet. Making the two numbers
             // differ stands for that, and setting them equal ends the block.
             m.codex_visible_stage = on ? m.model->stage_number + 1 : m.model->stage_number;
         }},
    };
    constexpr double BLOCKED = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvane::Main& m = start();
        m.pending_codex_reveals.push_back({{"type", "entry"}, {"category", "monsters"}, {"id", "echo"}});
        harness->step(1);
        ASSERT_TRUE(m.codex_reveal_running);
        const double shown_at = harness->tree().time();
        // Lets the card get going first, so the block interrupts a running animation rather than
        // delaying the start.
        harness->step_seconds(0.3);
        c.block(m, true);
        harness->step(2);
        const bool blocking = std::string(c.what) != "none";
        if (blocking) {
            EXPECT_FALSE(m.codex_reveal_layer->is_visible());
            ASSERT_TRUE(m.codex_reveal_tween);
            // The animation has to be paused and kept. Dropping it would leave nothing to continue
            // from once the block ends.
            EXPECT_TRUE(m.codex_reveal_tween->is_paused());
            harness->step_seconds(BLOCKED);
            EXPECT_TRUE(m.codex_reveal_running) << "a paused card waits";
            c.block(m, false);
        }
        ASSERT_TRUE(step_until([&] { return !m.codex_reveal_running; }, 5.0));
        EXPECT_TRUE(m.codex_reveal_layer->is_visible() || !blocking);
        // Takes off the two steps and the half second spent blocked. A card that ran on while
        // hidden would end after 1.95 s in all and come out here at about 1.42 s, far outside the
        // tolerance of four frames, or 0.067 s.
        const double shown_for = harness->tree().time() - shown_at - (blocking ? BLOCKED + 2 * FRAME : 0.0);
        EXPECT_NEAR(shown_for, CARD_SECONDS, 4 * FRAME);
        // The running flag drops first; the card itself needs to be gone one step later.
        harness->step(1);
        EXPECT_FALSE(card()) << "the card is freed";
    }
}

TEST_F(CodexReveal, StageClearWithALevelUpShowsItsCardsAfterTheLevelUp) {
    orvane::Main& m = start();
    // Set before the stage starts, so the same refresh finds both the level-up and the new
    // discoveries and has to put them in order.
    m.model->pending_level_ups = 1;
    m.model->start_stage(6);  // zone 2: a new zone and new monsters
    m._refresh_all();
    harness->step(2);
    ASSERT_TRUE(m.overlay_open()) << "the level-up opens first";
    // The discoveries are queued at once and only their showing waits, so nothing is lost while
    // the overlay is open.
    EXPECT_FALSE(queued().empty());
    EXPECT_EQ(queued().front(), "entry:zone_02");
    EXPECT_FALSE(m.codex_reveal_running);
    // Cleared before the overlay closes; otherwise the pending level-up could open again and keep
    // the cards waiting.
    m.model->pending_level_ups = 0;
    m._clear_overlay(false);
    harness->step(2);
    EXPECT_TRUE(m.codex_reveal_running);
    EXPECT_EQ(card()->find<engine::Label>("Title")->text(), entry("regions", "zone_02").name);
}

// --- Screens -----------------------------------------------------------------------------------

namespace codex_theme = orvane::exploration_codex_theme;

// Accepts a null parent and returns a marker text, so a lookup can be passed in directly and a
// missing node shows up as a readable mismatch instead of a crash.
std::string label_text(engine::Node* parent, const char* name) {
    auto* label = parent ? parent->find<engine::Label>(name) : nullptr;
    return label ? label->text() : std::string("<missing>");
}

TEST_F(CodexScreens, NewPlayerCodexReadsItsCountsAndSilhouettesOpenNothing) {
    orvane::Main& m = start();
    ASSERT_TRUE(harness->press("ExplorationCodexButton"));
    harness->step(1);
    ASSERT_TRUE(node("CodexBoard"));
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    // The total is the sum of the tabs below: 31 + 13 + 15 + 6 gives 65, and 1 + 0 + 1 + 2 gives
    // the 4 found.
    EXPECT_EQ(node<engine::Label>("CodexTotal")->text(), "4 / 65");
    const char* tabs[][2] = {{"CodexTab_monsters", "怪物\n1/31"}, {"CodexTab_bosses", "Boss\n0/13"},
                             {"CodexTab_regions", "区域\n1/15"}, {"CodexTab_characters", "角色\n2/6"}};
    for (auto& tab : tabs) EXPECT_EQ(node<engine::Button>(tab[0])->text(), tab[1]);
    EXPECT_TRUE(node<engine::Button>("CodexTab_monsters")->is_pressed());
    EXPECT_FALSE(node<engine::Button>("CodexTab_bosses")->is_pressed());

    int coloured = 0;
    for (const std::string& id : orvane::ExplorationCodexDB::ids("monsters")) {
        engine::Node* card = node("CodexCard_" + id);
        ASSERT_TRUE(card) << id;
        const bool known = id == "red_fungus";
        auto* picture = card->find<engine::TextureRect>("Picture");
        // The tint multiplies the picture's colours, so the dark value turns it into a silhouette
        // while white shows it as drawn.
        EXPECT_EQ(picture->self_modulate(), known ? engine::Color::white() : engine::Color::hex("#302c21")) << id;
        // The pixel-sharp filter belongs to the picture alone; the card around it is checked for
        // smooth filtering after the loop.
        EXPECT_EQ(picture->texture_filter_in_tree(), engine::TextureFilter::Nearest);
        EXPECT_EQ(label_text(card, "Name"), known ? "赤帽菌" : "未发现") << id;
        EXPECT_EQ(label_text(card, "Hint"), known ? "点击查看档案" : "继续探索") << id;
        coloured += known;
    }
    // The loop would also pass if the list lacked red_fungus altogether. The count proves that the
    // one known card was really among those checked.
    EXPECT_EQ(coloured, 1);
    EXPECT_EQ(node("CodexCard_red_fungus")->texture_filter_in_tree(), engine::TextureFilter::Linear);

    // The press itself succeeds, so it is the silhouette card that ignores it and not a button
    // that could not be reached.
    ASSERT_TRUE(harness->press("CodexCard_medicine_fungus"));
    harness->step(1);
    EXPECT_FALSE(node("CodexDetail")) << "a silhouette opens nothing";
    EXPECT_TRUE(node("CodexBoard"));
    ASSERT_TRUE(harness->press("CodexCard_red_fungus"));
    harness->step(1);
    EXPECT_TRUE(node("CodexDetail"));
    // The entry page takes the place of the board instead of lying on top of it.
    EXPECT_FALSE(node("CodexBoard"));
    (void)m;
}

TEST_F(CodexScreens, SetSummaryPerTab) {
    orvane::Main& m = start();
    struct Case {
        std::string tab;
        // Despite the name these are whole titles, compared in full; a tab's titles may match them
        // in any order.
        std::vector<std::string> title_starts;
    };
    // The starting entries already count. The first zone gives 1 of 12 in one region set and
    // nothing in the other, libao gives 1 of 4 in the family, and red_fungus belongs to no set
    // shown here.
    const Case cases[] = {
        {"monsters", {"回声管网  0/4  ·  收集中"}},
        {"regions", {"河湾生息  0/3  ·  收集中", "十二区同步  1/12  ·  收集中"}},
        {"characters", {"河狸一家  1/4  ·  收集中"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // A screen opened earlier is still on the overlay, and lookups by name could find its
        // nodes instead of the new ones.
        m._clear_overlay(false);
        m.codex_screen->_show_codex(c.tab, false);
        engine::Node* summary = node("CodexSummary");
        ASSERT_TRUE(summary);
        for (const auto& set : orvane::ExplorationCodexDB::sets_for_category(c.tab)) {
            SCOPED_TRACE(set.id);
            auto* title = summary->find<engine::Label>("SetTitle_" + set.id);
            ASSERT_TRUE(title);
            EXPECT_NE(std::find(c.title_starts.begin(), c.title_starts.end(), title->text()), c.title_starts.end())
                << title->text();
            EXPECT_EQ(title->theme_color("font_color"), codex_theme::INK);
        }
    }
    // The monsters' ability line breaks after 周期加费.
    m._clear_overlay(false);
    m.codex_screen->_show_codex("monsters", false);
    const std::string desc = node<engine::Label>("SetDesc_sewer_watch")->text();
    EXPECT_NE(desc.find("周期加费\n距离"), std::string::npos) << desc;
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(desc.rfind("时耗预警：", 0), 0u);
    // Complete: the other colour and state.
    discover_silently("monsters", members("sewer_watch"));
    m._clear_overlay(false);
    m.codex_screen->_show_codex("monsters", false);
    auto* title = node<engine::Label>("SetTitle_sewer_watch");
    EXPECT_EQ(title->text(), "回声管网  4/4  ·  能力已生效");
    EXPECT_EQ(title->theme_color("font_color"), engine::Color::hex("#ffe18a"));
    // A tab without sets.
    m._clear_overlay(false);
    m.codex_screen->_show_codex("bosses", false);
    const auto bosses_sets = orvane::ExplorationCodexDB::sets_for_category("bosses");
    if (bosses_sets.empty()) {
        EXPECT_EQ(label_text(node("CodexSummary"), "NoSets"), "本页收集用于补完世界档案。");
    }
    // The regions' summary is the taller one.
    const float one_set = node<engine::Control>("CodexSummary")->size().y;
    m._clear_overlay(false);
    m.codex_screen->_show_codex("regions", false);
    EXPECT_GT(node<engine::Control>("CodexSummary")->size().y, one_set);
}

TEST_F(CodexScreens, DetailSectionsFollowTheCategory) {
    struct Case {
        std::string category, id;
        std::vector<std::string> sections;
    };
    // Drops are expected for monsters and bosses alone, and the set section only for entries that
    // belong to a set, which lizard and noah do not.
    const Case cases[] = {
        {"monsters", "echo", {"place", "ability", "drop", "story", "sets"}},
        {"monsters", "lizard", {"place", "ability", "drop", "story"}},
        {"bosses", "fungus_king", {"place", "ability", "drop", "story", "sets"}},
        {"regions", "zone_01", {"place", "ability", "story", "sets"}},
        {"regions", "farm", {"place", "ability", "story", "sets"}},
        {"characters", "noah", {"place", "ability", "story"}},
        {"characters", "libao", {"place", "ability", "story", "sets"}},
    };
    // Every known section is checked in every row, so one that appears where it should not fails
    // just like one that is missing.
    const std::string all[] = {"place", "ability", "drop", "story", "sets"};
    orvane::Main& m = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        discover_silently(c.category, {c.id});
        m._clear_overlay(false);
        m.codex_screen->_show_codex_detail(c.category, c.id);
        ASSERT_TRUE(node("CodexDetail"));
        const orvane::CodexEntry e = entry(c.category, c.id);
        EXPECT_EQ(node<engine::Label>("CodexDetailTitle")->text(), e.name);
        EXPECT_EQ(node<engine::Label>("CodexDetailTitle")->theme_color("font_color"),
                  engine::Color::hex(orvane::ExplorationCodexDB::category_color(c.category)));
        for (const std::string& key : all) {
            const bool wanted = std::find(c.sections.begin(), c.sections.end(), key) != c.sections.end();
            EXPECT_EQ(node("CodexSection_" + key) != nullptr, wanted) << key;
        }
        const std::string place = label_text(node("CodexSection_place"), "Body");
        // For a region the place section lists its stages; other entries use their place text
        // under the same heading.
        EXPECT_EQ(place, c.category == "regions" ? e.stages : e.place);
        if (c.category == "regions") {
            EXPECT_EQ(label_text(node("CodexSection_ability"), "Body"), "区域档案已记录。");
        }
        EXPECT_EQ(label_text(node("CodexSection_place"), "Heading"), "出现地点");
    }
    m._clear_overlay(false);
    // Echo is already known from the first row, so nest is what raises the set to 2 of 4. The
    // whole body is compared, which also shows that echo is in this one set only.
    discover_silently("monsters", {"echo", "nest"});
    m.codex_screen->_show_codex_detail("monsters", "echo");
    EXPECT_EQ(label_text(node("CodexSection_sets"), "Body"), "回声管网 2/4");
}

TEST_F(CodexScreens, PicturesCropMonstersAndCharacterPagesButNeverRegions) {
    orvane::Main& m = start();
    discover_silently("regions", {"zone_01"});
    // Returns the texture region by value, since the node it came from is freed when the next
    // screen is opened.
    auto card_picture = [&](const std::string& category, const std::string& id) {
        m._clear_overlay(false);
        m.codex_screen->_show_codex(category, false);
        return node("CodexCard_" + id)->find<engine::TextureRect>("Picture")->texture();
    };
    auto detail_picture = [&](const std::string& category, const std::string& id) {
        m._clear_overlay(false);
        m.codex_screen->_show_codex_detail(category, id);
        return node<engine::TextureRect>("CodexDetailPicture")->texture();
    };
    const orvane::CodexEntry noah = entry("characters", "noah");
    // The region is optional and is read just below, so an entry without one has to stop the test
    // here.
    ASSERT_TRUE(noah.region);
    const engine::Rect2 frame(float(noah.region->x), float(noah.region->y), float(noah.region->width),
                              float(noah.region->height));
    EXPECT_EQ(card_picture("characters", "noah").source_rect(), frame) << "the whole frame of the sheet";
    const engine::Rect2 noah_page = detail_picture("characters", "noah").source_rect();
    // An overlap equal to the page's rectangle means the page lies wholly inside the frame.
    // Together with the smaller area below, this proves a real trim that takes in no neighbouring
    // frame of the sheet.
    EXPECT_TRUE(frame.intersection(noah_page) == noah_page);
    EXPECT_LT(noah_page.size.x * noah_page.size.y, frame.size.x * frame.size.y) << "trimmed to its used part";

    const engine::TextureRegion zone = detail_picture("regions", "zone_01");
    ASSERT_TRUE(zone.texture);
    // Regions are shown uncropped, so the source must be the full texture on the page and, as
    // compared next, on the card.
    EXPECT_EQ(zone.source_rect(), engine::Rect2(0, 0, float(zone.texture->width()), float(zone.texture->height())));
    const engine::TextureRegion zone_card = card_picture("regions", "zone_01");
    EXPECT_EQ(zone_card.source_rect(), zone.source_rect());

    const engine::TextureRegion fungus_card = card_picture("monsters", "red_fungus");
    const engine::TextureRegion fungus_page = detail_picture("monsters", "red_fungus");
    ASSERT_TRUE(fungus_card.texture);
    const engine::Rect2 whole(0, 0, float(fungus_card.texture->width()), float(fungus_card.texture->height()));
    // Shows that a crop really happens; without it the comparison of card and page below would
    // also hold for two untrimmed pictures.
    EXPECT_NE(fungus_card.source_rect(), whole);
    EXPECT_EQ(fungus_page.source_rect(), fungus_card.source_rect());

    // A copy with only the art path changed, so a missing file is the one difference. The result
    // has to be empty, because the card and the page rely on that to leave the picture out.
    orvane::CodexEntry missing = entry("monsters", "red_fungus");
    missing.art = "assets/monsters/no_such_picture.png";
    EXPECT_FALSE(m.codex_screen->_codex_entry_texture(missing).texture) << "no picture, not the fallback";
}

TEST_F(CodexScreens, RemembersTheTabAndReturnsToItAtTheTop) {
    orvane::Main& m = start();
    std::vector<std::string> zones;
    for (int z = 1; z <= 12; ++z) zones.push_back(orvane::ExplorationCodexDB::zone_id_for_stage(z * 5));
    // Undiscovered cards open nothing, so the zones are made known to let whichever card ends up
    // in view be pressed.
    discover_silently("regions", zones);
    m._show_records();
    ASSERT_TRUE(harness->press("CodexTab_regions"));
    harness->step(1);
    EXPECT_EQ(m.codex_screen->codex_active_tab, "regions");
    EXPECT_TRUE(node<engine::Button>("CodexTab_regions")->is_pressed());
    auto* scroll = node<engine::ScrollContainer>("CodexScroll");
    // If the content fitted the view, the drag below would have nothing to move.
    ASSERT_GT(scroll->max_scroll_vertical(), 0);
    const engine::Rect2 view = scroll->global_rect();
    // Dragging upwards, from 40 above the bottom edge to 140 below the top edge, moves the content
    // up and so scrolls down.
    harness->drag(view.position + engine::Vec2(100, view.size.y - 40), view.position + engine::Vec2(100, 140));
    EXPECT_GT(scroll->scroll_vertical(), 0);
    // Presses on cards are ignored for a moment after a drag, so this waits it out before pressing
    // one.
    harness->step_seconds(0.3);
    // A card that the scrolled grid shows whole.
    std::string shown;
    for (const std::string& id : zones) {
        const engine::Rect2 r = node<engine::Control>("CodexCard_" + id)->global_rect();
        // The overlap equals the card's rectangle only when the card is entirely inside the view.
        // A partly hidden card could take the press outside the visible area.
        if (shown.empty() && view.intersection(r) == r) shown = id;
    }
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(harness->press("CodexCard_" + shown));
    harness->step(1);
    ASSERT_TRUE(harness->press("CodexDetailReturn"));
    harness->step(1);
    EXPECT_TRUE(node<engine::Button>("CodexTab_regions")->is_pressed());
    // The tab survives the visit to the entry page but the scroll position does not; the grid
    // starts at the top again.
    EXPECT_EQ(node<engine::ScrollContainer>("CodexScroll")->scroll_vertical(), 0);
    ASSERT_TRUE(harness->press("CodexReturn"));
    harness->step(1);
    EXPECT_FALSE(m.overlay_open());
    // Closing the codex altogether must not forget the tab either.
    m._show_records();
    EXPECT_TRUE(node<engine::Button>("CodexTab_regions")->is_pressed()) << "the tab last used";
}

TEST_F(CodexScreens, ACardPressedRightAfterADragOpensNothing) {
    orvane::Main& m = start();
    m._show_records();
    harness->step(1);
    auto* scroll = node<engine::ScrollContainer>("CodexScroll");
    const engine::Rect2 view = scroll->global_rect();
    harness->drag(view.position + engine::Vec2(100, view.size.y - 40), view.position + engine::Vec2(100, 200));
    ASSERT_GT(scroll->scroll_vertical(), 0);
    // Brings the first card back into view without letting any time pass, so the press still falls
    // right after the drag.
    scroll->set_scroll_vertical(0);
    ASSERT_TRUE(harness->press("CodexCard_red_fungus"));
    harness->step(1);
    EXPECT_FALSE(node("CodexDetail"));
    // The same press works 0.2 s later, which sets the upper limit for how long cards may stay
    // deaf after a drag.
    harness->step_seconds(0.2);
    ASSERT_TRUE(harness->press("CodexCard_red_fungus"));
    harness->step(1);
    EXPECT_TRUE(node("CodexDetail"));
}

TEST_F(CodexScreens, TheHeaderButtonDoesNothingWhileBusyOrUnderAnOverlay) {
    orvane::Main& m = start();
    // Both guards are tried separately: first a running spin with no overlay, then an overlay with
    // no spin.
    m.busy = true;
    m._show_records();
    EXPECT_FALSE(m.overlay_open());
    m.busy = false;
    m._show_rules();
    ASSERT_TRUE(m.overlay_open());
    m._show_records();
    EXPECT_FALSE(node("CodexBoard"));
    // The overlay that was there first has to stay; the refused call must not clear it either.
    EXPECT_TRUE(node("RulesModal"));
}

// --- Screenshot rows ---------------------------------------------------------------------------

TEST_F(CodexScreens, ScreenshotRowsStageTheirScenes) {
    struct Case {
        std::string name;
        double delay;
        // Receives the bench because the table is built from lambdas that do not capture the test
        // object.
        std::function<void(orvane::Main&, CodexBench&)> check;
    };
    // Makes a check for one entry. The ids are captured by value because the returned function is
    // called long after these parameters are gone.
    auto detail_title = [](std::string category, std::string id) {
        return [category, id](orvane::Main&, CodexBench& b) {
            auto* title = b.node<engine::Label>("CodexDetailTitle");
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), entry(category, id).name);
        };
    };
    const Case cases[] = {
        {"records", 0.25, [](orvane::Main& m, CodexBench& b) {
             ASSERT_TRUE(b.node("CodexBoard"));
             EXPECT_EQ(m._codex_total_discovered(), 15);
             EXPECT_TRUE(b.node<engine::Button>("CodexTab_monsters")->is_pressed());
         }},
        {"codex_regions", 0.25, [](orvane::Main& m, CodexBench& b) {
             EXPECT_EQ(m._codex_discovered_count("regions"), 15);
             ASSERT_TRUE(b.node("CodexTab_regions"));
             EXPECT_TRUE(b.node<engine::Button>("CodexTab_regions")->is_pressed());
         }},
        {"codex_region_zone_01", 0.25, detail_title("regions", "zone_01")},
        {"codex_region_zone_12", 0.25, detail_title("regions", "zone_12")},
        {"codex_region_farm", 0.25, detail_title("regions", "farm")},
        {"codex_detail", 0.25, detail_title("monsters", "echo")},
        {"codex_reveal", 0.55, [](orvane::Main& m, CodexBench& b) {
             b.harness->step(1);
             ASSERT_TRUE(m.codex_reveal_running);
             EXPECT_EQ(label_text(b.card(), "Title"), entry("monsters", "echo").name);
         }},
    };
    const std::vector<orvane::DemoRow> rows = orvane::codex_demo_rows();
    std::vector<std::string> names;
    // Gathers the capture names that the rows announce, so a name that a row could stage but no
    // row lists is caught as well.
    for (const orvane::DemoRow& row : rows) {
        names.insert(names.end(), row.captures.begin(), row.captures.end());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end());
        orvane::Main& m = start();
        const orvane::DemoRow* found = nullptr;
        for (const orvane::DemoRow& row : rows) {
            // A prefix row serves every name that begins with its own name, other rows need an
            // exact match, and the first row that fits wins.
            if (!found && (row.prefix ? c.name.rfind(row.name, 0) == 0 : row.name == c.name)) found = &row;
            if (found) {
                EXPECT_DOUBLE_EQ(row.delay, c.delay);
                bool done = false;
                // Wraps the staging so that its end can be seen from outside. It captures nothing
                // and takes everything as parameters, because a coroutine keeps its parameters
                // alive across waits, while captures live in the lambda object, which is gone by
                // the time the task resumes.
                auto run = [](orvane::DemoRow::Staging stage, orvane::Main& main, std::string name, bool* flag) -> engine::Task {
                    co_await stage(main, std::move(name));
                    *flag = true;
                };
                m.tree()->start(m, run(row.stage, m, c.name, &done));
                // Staging is a task that may take several frames, so the check must wait until it
                // has finished.
                ASSERT_TRUE(step_until([&] { return done; }, 2.0));
                break;
            }
        }
        ASSERT_TRUE(found);
        c.check(m, *this);
    }
}

// --- Captures ----------------------------------------------------------------------------------

TEST_F(CodexCaptures, TabsMidGameACharacterPageAndARevealMidFlip) {
    orvane::Main& m = start();
    // Walks through the stages as play would, but silently, so no reveal card lies over the
    // captures that follow.
    for (int stage = 1; stage <= 23; ++stage) m._sync_stage_codex(stage, false);
    // Adds entries by hand to fill out the tabs beyond what the stage walk gives.
    discover_silently("regions", {"farm", "town"});
    discover_silently("characters", {"merchant", "dali"});
    m.codex_screen->_show_codex("monsters", false);
    harness->step(2);
    capture("monsters_mid_game");
    m._clear_overlay(false);
    m.codex_screen->_show_codex("regions", false);
    harness->step(2);
    capture("regions_mid_game");
    m._clear_overlay(false);
    m.codex_screen->_show_codex_detail("characters", "noah");
    harness->step(2);
    capture("noah_page");
    m._clear_overlay(false);
    m.codex_screen->_show_codex_detail("monsters", "echo");
    harness->step(2);
    capture("echo_page");
    // The overlay has to go before the card is queued, since a reveal waits while an overlay is
    // open.
    m._clear_overlay(false);
    harness->step(1);
    m.pending_codex_reveals.push_back({{"type", "entry"}, {"category", "bosses"}, {"id", "echo_boss"}});
    harness->step(1);
    // Early enough to catch the card in the middle of its flip; the capture after the next wait,
    // at about 0.7 s, has the flip behind it and is well before the card's end at 1.95 s.
    harness->step_seconds(0.2);
    capture("reveal_mid_flip");
    harness->step_seconds(0.5);
    capture("reveal_shown");
}

}  // namespace
}  // namespace battle_screen_test
