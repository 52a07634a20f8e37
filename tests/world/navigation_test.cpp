// Page navigation on the booted root screen: the slides' guards, positions during and after each
// slide, the immediate switch, codex discoveries, the town's activity, and moves that cut a
// running slide short (along either axis).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/easing.hpp"
#include "engine/scene/scene_tree.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using engine::Vec2;
using Slide = void (orvane::Main::*)();

constexpr double FARM_SECONDS = orvane::WorldNavigation::FARM_SLIDE_SECONDS;
constexpr double TOWN_SECONDS = orvane::WorldNavigation::TOWN_SLIDE_SECONDS;

// Where the pages stand: the battle page as its nodes' common offset from their origins, the
// others by their top-left corners.
struct Layout {
    Vec2 battle, farm, ranch, town;
};

// Positions step by 720 across and 1280 down. A page waiting its turn stands one step to the right
// (farm, ranch) or one step below (town), and the page in view stands at the origin.
const Layout AT_BATTLE{{0, 0}, {720, 0}, {720, 0}, {0, 1280}};
const Layout AT_FARM{{-720, 0}, {0, 0}, {720, 0}, {0, 1280}};
// After a slide from the farm to the ranch, the farm has been pushed out on the left, at x = -720.
// The return slide must therefore bring it back from the left.
const Layout AT_RANCH_SLID{{-720, 0}, {-720, 0}, {0, 0}, {0, 1280}};
// An immediate switch to the ranch parks the farm on the right instead, at x = 720. The two ranch
// layouts differ only in this value, and it decides which side the farm returns from.
const Layout AT_RANCH_SWITCHED{{-720, 0}, {720, 0}, {0, 0}, {0, 1280}};
const Layout AT_TOWN{{0, -1280}, {720, 0}, {720, 0}, {0, 0}};
// None of the four pages tracked here is at the origin. The station page is not part of Layout, so
// the switch test checks it by its visibility.
const Layout AT_STATION{{-720, 0}, {720, 0}, {720, 0}, {0, 1280}};

Vec2 lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }

// t is the eased progress, not the raw share of time. Each page is interpolated on its own, so a
// page with equal endpoints is expected to stay still through the slide.
Layout lerp(const Layout& from, const Layout& to, float t) {
    return {lerp(from.battle, to.battle, t), lerp(from.farm, to.farm, t), lerp(from.ranch, to.ranch, t),
            lerp(from.town, to.town, t)};
}

// The tests share this pattern: boot_pages gives a root screen with its pages, a move is made, the
// harness advances time, and expect_layout compares where the pages stand. Tests that loop over a
// table boot again for each row, so one row's slide, page and codex do not carry into the next.
class NavigationTest : public WorldScreen {
protected:
    // The root screen with every slid page present: the stand-ins, and a farm stand-in while
    // the farm page is not built.
    orvane::Main& boot_pages(bool saving = false) {
        orvane::Main& m = boot_world(saving);
        // The log is emptied after booting, so a test sees just the activity calls that its own
        // moves cause. Exact comparisons such as {true} depend on this.
        town_active_calls.clear();
        add_stand_in_pages();
        // A built farm page is used as it is. Otherwise an empty control of view size takes its
        // place at x = 720, where AT_BATTLE expects the farm to wait. The tree owns the control,
        // and farm_screen keeps the pointer that add_child returns.
        if (!m.farm_screen) {
            auto farm = std::make_unique<engine::Control>("FarmStandIn");
            farm->set_size({orvane::Main::VIEW_WIDTH, orvane::Main::VIEW_HEIGHT});
            farm->set_position({720, 0});
            m.farm_screen = m.add_child(std::move(farm));
        }
        // battle_offset returns a default offset for an empty list, which would look like a battle
        // page at rest. This check makes that case show up as a failure.
        EXPECT_FALSE(m.battle_scene_nodes.empty());
        return m;
    }

    // Every region and character known already, so a move's own saves can be counted.
    void discover_everything() {
        main->_discover_codex_entries("regions", {"farm", "ranch", "town"}, false);
        main->_discover_codex_entries("characters", {"merchant", "libao", "dali", "redhat", "aili"}, false);
        // Reveals queued by this set-up, or left over from booting, are dropped so they do not mix
        // with those of the move under test.
        main->pending_codex_reveals.clear();
    }

    // The battle page has no single node to read, so its position is worked out from its parts: a
    // node with origin (100, 300) now at (-620, 300) gives (-720, 0). The first node sets the
    // offset and the others must agree within 0.01, so a node left behind by a slide fails here
    // even if the rest moved correctly.
    Vec2 battle_offset() const {
        const auto& nodes = main->battle_scene_nodes;
        // An empty list or a null first node gives a default offset. Null nodes later in the list
        // are skipped by the loop.
        if (nodes.empty() || !nodes.front().node) return {};
        const Vec2 offset = nodes.front().node->position() - nodes.front().origin;
        for (const auto& scene_node : nodes) {
            if (!scene_node.node) continue;
            const Vec2 own = scene_node.node->position() - scene_node.origin;
            EXPECT_NEAR(own.x, offset.x, 0.01) << scene_node.node->name();
            EXPECT_NEAR(own.y, offset.y, 0.01) << scene_node.node->name();
        }
        return offset;
    }

    // The three screen pointers are read without a null check, so layout and expect_layout need
    // the pages to be present. The test for pages that are not built calls battle_offset directly
    // for this reason.
    Layout layout() const {
        return {battle_offset(), main->farm_screen->position(), main->third_screen->position(),
                main->town_screen->position()};
    }

    // The default of half a unit allows for rounding while pages are moving. Checks of pages at
    // rest pass 0.01, since a finished slide or a switch has to land on its exact position.
    void expect_layout(const Layout& want, double tolerance = 0.5) const {
        const Layout got = layout();
        auto near = [tolerance](const char* page, Vec2 g, Vec2 w) {
            EXPECT_NEAR(g.x, w.x, tolerance) << page << " x";
            EXPECT_NEAR(g.y, w.y, tolerance) << page << " y";
        };
        near("battle", got.battle, want.battle);
        near("farm", got.farm, want.farm);
        near("ranch", got.ranch, want.ranch);
        near("town", got.town, want.town);
    }

    // The guards react to a child in the overlay layer, so an empty control is enough to stand for
    // an open dialog.
    void open_dialog() { main->overlay_layer->add_child(std::make_unique<engine::Control>("TestDialog")); }

    double now() const { return harness->tree().time(); }

    // The reveals queued since `before` entries, as "category/id" ("set/id" for a set).
    std::vector<std::string> reveals_since(std::size_t before) const {
        std::vector<std::string> found;
        for (std::size_t i = before; i < main->pending_codex_reveals.size(); ++i) {
            const auto& reveal = main->pending_codex_reveals[i];
            // A set reveal is named by its type, any other by its category: a "set" entry with id
            // "green_route" becomes "set/green_route", and a "regions" entry with id "farm"
            // becomes "regions/farm".
            const std::string group = engine::get_text(reveal, "type") == "set" ? "set" : engine::get_text(reveal, "category");
            found.push_back(group + "/" + engine::get_text(reveal, "id"));
        }
        return found;
    }
};

// --- Guards ------------------------------------------------------------------------------------

enum class Blocker { None, Busy, Overlay };

// When moves is false, page_after repeats start_page, because a refused slide must leave the
// player where they were.
struct GuardCase {
    const char* name;
    const char* start_page;
    Slide slide;
    Blocker blocker;
    bool moves;
    const char* page_after;
};

// In this table, busy stops the slides that leave the battle page for the farm or the town, but
// not the ranch slide or the ways back to battle. An open dialog stops the slides into and out of
// the battle page, while those between farm and ranch still run. A wrong starting page stops a
// slide with no blocker at all.
TEST_F(NavigationTest, EachSlideChecksItsGuardAndFailsSilently) {
    const GuardCase cases[] = {
        {"farm while busy", "battle", &orvane::Main::_go_to_farm, Blocker::Busy, false, "battle"},
        {"farm under a dialog", "battle", &orvane::Main::_go_to_farm, Blocker::Overlay, false, "battle"},
        {"farm from the town", "town", &orvane::Main::_go_to_farm, Blocker::None, false, "town"},
        {"back to battle under a dialog", "farm", &orvane::Main::_return_to_battle, Blocker::Overlay, false, "farm"},
        {"back to battle from the ranch", "third", &orvane::Main::_return_to_battle, Blocker::None, false, "third"},
        {"back to battle while busy", "farm", &orvane::Main::_return_to_battle, Blocker::Busy, true, "battle"},
        {"ranch from the battle page", "battle", &orvane::Main::_go_to_third_scene, Blocker::None, false, "battle"},
        {"ranch from the town", "town", &orvane::Main::_go_to_third_scene, Blocker::None, false, "town"},
        {"ranch under a dialog", "farm", &orvane::Main::_go_to_third_scene, Blocker::Overlay, true, "third"},
        {"ranch while busy", "farm", &orvane::Main::_go_to_third_scene, Blocker::Busy, true, "third"},
        {"back to farm from the farm", "farm", &orvane::Main::_return_to_farm, Blocker::None, false, "farm"},
        {"back to farm from the station", "purification", &orvane::Main::_return_to_farm, Blocker::None, false,
         "purification"},
        {"back to farm under a dialog", "third", &orvane::Main::_return_to_farm, Blocker::Overlay, true, "farm"},
        {"town while busy", "battle", &orvane::Main::_go_to_town, Blocker::Busy, false, "battle"},
        {"town under a dialog", "battle", &orvane::Main::_go_to_town, Blocker::Overlay, false, "battle"},
        {"town from the farm", "farm", &orvane::Main::_go_to_town, Blocker::None, false, "farm"},
        {"up from the town under a dialog", "town", &orvane::Main::_return_from_town, Blocker::Overlay, false, "town"},
        {"up from the battle page", "battle", &orvane::Main::_return_from_town, Blocker::None, false, "battle"},
        {"up from the town while busy", "town", &orvane::Main::_return_from_town, Blocker::Busy, true, "battle"},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot_pages(true);
        discover_everything();
        m._set_world_page(c.start_page);
        harness->step(1);
        const Layout before = layout();
        // A slide that starts puts a new tween here, so an unchanged value shows that none was
        // started.
        const auto tween_before = m.world_navigation->world_page_tween;
        const auto saves_before = m.save_write_count();
        const auto town_calls_before = town_active_calls;
        // The blocker is applied after the start page is set and the counters are read, so it can
        // affect just the slide under test.
        if (c.blocker == Blocker::Busy) m.busy = true;
        if (c.blocker == Blocker::Overlay) open_dialog();

        (m.*c.slide)();

        EXPECT_EQ(m.active_scene, c.page_after);
        if (c.moves) {
            EXPECT_NE(m.world_navigation->world_page_tween, tween_before);
        } else {
            EXPECT_EQ(m.world_navigation->world_page_tween, tween_before);
            EXPECT_EQ(m.save_write_count(), saves_before);
            EXPECT_EQ(town_active_calls, town_calls_before);
            EXPECT_EQ(count_of("ranch_open"), 0u);
            // Waiting half a second catches a refused slide that left the page name alone but
            // still set something moving.
            harness->step_seconds(0.5);
            expect_layout(before, 0.01);
        }
        m.busy = false;
    }
}

// --- Slides ------------------------------------------------------------------------------------

struct SlideCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the screen and the harness as arguments.
    void (*prelude)(orvane::Main&, engine::Harness&);
    Slide slide;
    double seconds;
    Layout from, to;
    const char* page_after;
    // With the codex already complete, the slides back towards the battle page write once and the
    // outward ones do not write.
    int saves;            // writes of the save file by the slide
    bool ranch_sound;     // "ranch_open" plays at the start
    // The town is switched on as soon as the slide down starts, but switched off only when the
    // slide up has ended, so it stays active while any of it can still be seen.
    std::vector<bool> town_calls_at_start, town_calls_at_end;  // calls the slide adds
};

void start_on(orvane::Main& m, engine::Harness& h, const char* page) {
    m._set_world_page(page);
    h.step(1);
}

TEST_F(NavigationTest, SlidesMoveTheirPagesWithCubicEasingAndComeToRest) {
    const SlideCase cases[] = {
        {"battle to farm", [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "battle"); },
         &orvane::Main::_go_to_farm, FARM_SECONDS, AT_BATTLE, AT_FARM, "farm", 0, false, {}, {}},
        {"farm to battle", [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "farm"); },
         &orvane::Main::_return_to_battle, FARM_SECONDS, AT_FARM, AT_BATTLE, "battle", 1, false, {}, {}},
        {"farm to ranch", [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "farm"); },
         &orvane::Main::_go_to_third_scene, FARM_SECONDS, AT_FARM, AT_RANCH_SLID, "third", 0, true, {}, {}},
        {"ranch to farm after the slide: the farm comes from the left",
         [](orvane::Main& m, engine::Harness& h) {
             // The ranch has to be reached by a real slide here, because start_on(m, h, "third")
             // would park the farm on the right. The extra 0.05 seconds carries the clock past the
             // slide's end.
             start_on(m, h, "farm");
             m._go_to_third_scene();
             h.step_seconds(FARM_SECONDS + 0.05);
         },
         &orvane::Main::_return_to_farm, FARM_SECONDS, AT_RANCH_SLID, AT_FARM, "farm", 1, false, {}, {}},
        {"ranch to farm after a switch: the farm comes from the right",
         [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "third"); }, &orvane::Main::_return_to_farm,
         FARM_SECONDS, AT_RANCH_SWITCHED, AT_FARM, "farm", 1, false, {}, {}},
        {"battle to town", [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "battle"); },
         &orvane::Main::_go_to_town, TOWN_SECONDS, AT_BATTLE, AT_TOWN, "town", 0, false, {true}, {}},
        {"town to battle after the slide",
         [](orvane::Main& m, engine::Harness& h) {
             start_on(m, h, "battle");
             m._go_to_town();
             h.step_seconds(TOWN_SECONDS + 0.05);
         },
         &orvane::Main::_return_from_town, TOWN_SECONDS, AT_TOWN, AT_BATTLE, "battle", 1, false, {}, {false}},
        {"town to battle after a switch", [](orvane::Main& m, engine::Harness& h) { start_on(m, h, "town"); },
         &orvane::Main::_return_from_town, TOWN_SECONDS, AT_TOWN, AT_BATTLE, "battle", 1, false, {}, {false}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot_pages(true);
        discover_everything();
        c.prelude(m, *harness);
        // The starting layout is checked first, since the mid-slide positions below are computed
        // from it.
        expect_layout(c.from);
        // A prelude may itself slide to the ranch and play "ranch_open". Without this clear, the
        // row that returns to the farm after such a slide would count that earlier play.
        backend->plays.clear();
        const auto saves_before = m.save_write_count();
        const auto calls_before = town_active_calls;

        (m.*c.slide)();
        const double started = now();
        EXPECT_EQ(m.active_scene, c.page_after);
        EXPECT_EQ(m.save_write_count() - saves_before, c.saves);
        EXPECT_EQ(count_of("ranch_open"), c.ranch_sound ? 1u : 0u);
        std::vector<bool> expected_calls = calls_before;
        expected_calls.insert(expected_calls.end(), c.town_calls_at_start.begin(), c.town_calls_at_start.end());
        EXPECT_EQ(town_active_calls, expected_calls);

        // The steps add up: the first check falls near 0.3 of the slide and the second near 0.9,
        // one in each half of the curve. Cubic in-out gives 0.108 and 0.996 there, so a farm
        // coming in from 720 is expected at about 642 and then about 3.
        for (const double fraction : {0.3, 0.6}) {
            harness->step_seconds(c.seconds * fraction);
            // Progress comes from the tree's clock rather than from the requested fractions, so
            // the expected position matches the time that really passed.
            const double t = (now() - started) / c.seconds;
            ASSERT_LT(t, 1.0);
            SCOPED_TRACE("mid-slide at " + std::to_string(t));
            expect_layout(lerp(c.from, c.to, float(engine::ease(engine::Trans::Cubic, engine::Ease::InOut, t))));
            // The call that turns the town off must not come while the slide is still running.
            EXPECT_EQ(town_active_calls, expected_calls);
        }
        // Another full duration takes the clock well past the end, so this also shows that the
        // pages stay put once they have arrived.
        harness->step_seconds(c.seconds);
        expect_layout(c.to, 0.01);
        expected_calls.insert(expected_calls.end(), c.town_calls_at_end.begin(), c.town_calls_at_end.end());
        EXPECT_EQ(town_active_calls, expected_calls);
    }
}

TEST_F(NavigationTest, BattlePageArrowsStartTheirSlidesThroughThePickPath) {
    orvane::Main& m = boot_pages();
    ASSERT_TRUE(harness->press("BuildSceneArrow"));
    EXPECT_EQ(m.active_scene, "farm");
    harness->step_seconds(FARM_SECONDS + 0.05);
    expect_layout(AT_FARM, 0.01);

    // The town can only be entered from the battle page, so the test goes back and lets that slide
    // finish before pressing the second arrow.
    m._return_to_battle();
    harness->step_seconds(FARM_SECONDS + 0.05);
    ASSERT_TRUE(harness->press("TownSceneArrow"));
    EXPECT_EQ(m.active_scene, "town");
    harness->step_seconds(TOWN_SECONDS + 0.05);
    expect_layout(AT_TOWN, 0.01);
    // A single entry for the whole trip shows that the farm slides made no activity call.
    EXPECT_EQ(town_active_calls, std::vector<bool>{true});
}

TEST_F(NavigationTest, ReturnToBattleMidSlideStartsWhereTheNodesStand) {
    orvane::Main& m = boot_pages();
    m._go_to_farm();
    harness->step_seconds(FARM_SECONDS * 0.5);
    const Layout stood = layout();
    // These bounds prove the slide was really cut midway. Had the farm been at either end, the
    // checks below would pass without testing a start from between the two.
    ASSERT_GT(stood.farm.x, 1.0f);
    ASSERT_LT(stood.farm.x, 719.0f);

    m._return_to_battle();
    const double started = now();
    EXPECT_EQ(m.active_scene, "battle");
    expect_layout(stood, 0.01);
    // The return runs its full length from the stood point: after one frame it has barely left.
    harness->step(1);
    const Layout first = layout();
    EXPECT_GE(first.farm.x, stood.farm.x);
    EXPECT_LT(first.farm.x - stood.farm.x, 5.0f);
    harness->step_seconds(FARM_SECONDS * 0.5);
    // The expected path runs from the stood point, not from 0: if the farm stood at 360, an eased
    // progress of 0.5 puts it at 360 + (720 - 360) * 0.5 = 540.
    const float t = float(engine::ease(engine::Trans::Cubic, engine::Ease::InOut, (now() - started) / FARM_SECONDS));
    EXPECT_NEAR(m.farm_screen->position().x, stood.farm.x + (720.0f - stood.farm.x) * t, 1.0);
    harness->step_seconds(FARM_SECONDS);
    expect_layout(AT_BATTLE, 0.01);
}

// --- Immediate switch --------------------------------------------------------------------------

TEST_F(NavigationTest, SetWorldPagePutsEveryPageAtRestAtOnceAndStopsTheSlide) {
    struct Case {
        const char* page;
        Layout rest;
        bool station_shown;
    };
    const Case cases[] = {
        {"battle", AT_BATTLE, false}, {"farm", AT_FARM, false},          {"third", AT_RANCH_SWITCHED, false},
        {"town", AT_TOWN, false},     {"purification", AT_STATION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        orvane::Main& m = boot_pages(true);
        discover_everything();
        // A slide is left running so that each switch has something to stop, including the switch
        // to the farm, which that slide was already heading for.
        m._go_to_farm();
        harness->step_seconds(0.1);
        const auto saves_before = m.save_write_count();
        backend->plays.clear();

        m._set_world_page(c.page);
        EXPECT_EQ(m.active_scene, c.page);
        expect_layout(c.rest, 0.01);
        EXPECT_EQ(m.purification_screen->is_visible(), c.station_shown);
        ASSERT_FALSE(town_active_calls.empty());
        // Only the last call is compared, so repeated calls with the same value are allowed. The
        // page name is turned into a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(town_active_calls.back(), std::string(c.page) == "town");
        // A switch is silent: it writes no save and plays no sound, unlike the slides.
        EXPECT_EQ(m.save_write_count(), saves_before);
        EXPECT_TRUE(backend->plays.empty());
        // The killed slide does not go on.
        harness->step_seconds(0.5);
        expect_layout(c.rest, 0.01);
    }
}

TEST_F(NavigationTest, SetWorldPageIgnoresUnknownPages) {
    orvane::Main& m = boot_pages();
    m._set_world_page("farm");
    m._set_world_page("moon");
    EXPECT_EQ(m.active_scene, "farm");
    expect_layout(AT_FARM, 0.01);
}

// --- Codex -------------------------------------------------------------------------------------

TEST_F(NavigationTest, VisitsDiscoverTheirEntriesInOrderAndAnnounceOnlyWithSaving) {
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "saving on" : "saving off");
        orvane::Main& m = boot_pages(saving);
        // redhat and aili live in the town before the first visit, dali not yet.
        m.beaver_state->beavers["redhat"].unlocked = true;
        m.beaver_state->beavers["aili"].unlocked = true;
        m.pending_codex_reveals.clear();
        // This is a reference into the live codex, so the size and index checks further down see
        // what the visits add.
        auto& characters = m.codex_discovered["characters"];
        // Both ids are removed in case booting had already recorded them. Otherwise the town visit
        // would have nothing new to find.
        characters.erase(std::remove_if(characters.begin(), characters.end(),
                                        [](const std::string& id) { return id == "redhat" || id == "aili"; }),
                         characters.end());
        // With saving off the queue must stay empty, yet the entries are still recorded, which the
        // _codex_is_discovered checks confirm in both passes.
        auto announced = [saving](std::vector<std::string> reveals) {
            return saving ? reveals : std::vector<std::string>{};
        };

        std::size_t queued = m.pending_codex_reveals.size();
        m._go_to_farm();
        EXPECT_EQ(reveals_since(queued), announced({"regions/farm", "characters/merchant"}));
        EXPECT_TRUE(m._codex_is_discovered("regions", "farm"));
        EXPECT_TRUE(m._codex_is_discovered("characters", "merchant"));
        // Each slide is given time to finish before the next one starts, so the walk from farm to
        // ranch and back to battle tests plain visits and not cut slides.
        harness->step_seconds(FARM_SECONDS + 0.05);
        m._go_to_third_scene();
        harness->step_seconds(FARM_SECONDS + 0.05);
        EXPECT_TRUE(m._codex_is_discovered("regions", "ranch"));
        m._return_to_farm();
        harness->step_seconds(FARM_SECONDS + 0.05);
        m._return_to_battle();
        harness->step_seconds(FARM_SECONDS + 0.05);

        // A second visit records nothing.
        const auto discovered_before = m.codex_discovered;
        queued = m.pending_codex_reveals.size();
        m._go_to_farm();
        EXPECT_EQ(reveals_since(queued), std::vector<std::string>{});
        EXPECT_EQ(m.codex_discovered, discovered_before);
        harness->step_seconds(FARM_SECONDS + 0.05);
        m._return_to_battle();
        harness->step_seconds(FARM_SECONDS + 0.05);

        queued = m.pending_codex_reveals.size();
        // New ids are appended, so the old size is the index of the first one found: redhat lands
        // at known and aili at known + 1.
        const std::size_t known = characters.size();
        m._go_to_town();
        EXPECT_EQ(reveals_since(queued), announced({"regions/town", "set/green_route", "characters/redhat", "characters/aili"}));
        EXPECT_TRUE(m._codex_is_discovered("regions", "town"));
        ASSERT_EQ(characters.size(), known + 2);
        EXPECT_EQ(characters[known], "redhat");
        EXPECT_EQ(characters[known + 1], "aili");
        EXPECT_FALSE(m._codex_is_discovered("characters", "dali"));
        harness->step_seconds(TOWN_SECONDS + 0.05);
        m._return_from_town();
        harness->step_seconds(TOWN_SECONDS + 0.05);

        // dali arrives later and is found on the next visit.
        m.beaver_state->beavers["dali"].unlocked = true;
        queued = m.pending_codex_reveals.size();
        m._go_to_town();
        const auto reveals = reveals_since(queued);
        if (saving) {
            ASSERT_FALSE(reveals.empty());
            // Only the first reveal is compared, so this visit may queue others after dali.
            EXPECT_EQ(reveals.front(), "characters/dali");
        } else {
            EXPECT_TRUE(reveals.empty());
        }
        EXPECT_TRUE(m._codex_is_discovered("characters", "dali"));
    }
}

// --- The town's activity and cut-short slides --------------------------------------------------

TEST_F(NavigationTest, TownTurnsOffOnlyWhenItsReturnRunsToTheEnd) {
    orvane::Main& m = boot_pages();
    m._go_to_town();
    harness->step_seconds(TOWN_SECONDS + 0.05);
    m._return_from_town();
    harness->step_seconds(TOWN_SECONDS * 0.5);
    // Halfway up there is still just the call from the way down, so starting the return does not
    // turn the town off.
    EXPECT_EQ(town_active_calls, std::vector<bool>{true});
    // Back down before the return ends: the town stays on, now and once the killed return's
    // time has passed.
    m._go_to_town();
    // Twice the slide's length outlasts the half that the killed return had left, so an "off" call
    // still pending from it would appear in the log.
    harness->step_seconds(TOWN_SECONDS * 2);
    EXPECT_EQ(town_active_calls, (std::vector<bool>{true, true}));
    expect_layout(AT_TOWN, 0.01);

    m._return_from_town();
    harness->step_seconds(TOWN_SECONDS + 0.05);
    EXPECT_EQ(town_active_calls, (std::vector<bool>{true, true, false}));
    // The extra second shows that the town is turned off once and not again.
    harness->step_seconds(1.0);
    EXPECT_EQ(town_active_calls, (std::vector<bool>{true, true, false}));
}

struct CutCase {
    const char* name;
    const char* start_page;
    Slide first;
    double cut_after;
    void (*second)(orvane::Main&);
    bool second_slides;  // false: an immediate switch
    Layout rest;
    const char* page_after;
    // The first entry comes from the switch to start_page, which reports false for any page but
    // the town. In the first row, true is that switch and false comes from the farm slide that
    // cuts the return.
    std::vector<bool> town_calls;  // from the start page on
};

// The hard part is a page caught partway along one axis when the next move runs along the other.
// At 0.4 of the return from the town the eased progress is 0.256, so the battle page stands near y
// = -952 and the town near y = 328. The farm slide must then bring the battle page to (-720, 0)
// and the town back down to y = 1280, not just move things sideways.
TEST_F(NavigationTest, MovesThatCutASlideShortBringEveryPageToRest) {
    const CutCase cases[] = {
        {"town's return cut by the farm slide", "town", &orvane::Main::_return_from_town, TOWN_SECONDS * 0.4,
         [](orvane::Main& m) { m._go_to_farm(); }, true, AT_FARM, "farm", {true, false}},
        {"farm's return cut by the town slide", "farm", &orvane::Main::_return_to_battle, FARM_SECONDS * 0.4,
         [](orvane::Main& m) { m._go_to_town(); }, true, AT_TOWN, "town", {false, true}},
        {"farm slide cut by the ranch slide", "battle", &orvane::Main::_go_to_farm, FARM_SECONDS * 0.3,
         [](orvane::Main& m) { m._go_to_third_scene(); }, true, AT_RANCH_SLID, "third", {false}},
        {"town's return cut by a switch to the farm", "town", &orvane::Main::_return_from_town, TOWN_SECONDS * 0.4,
         [](orvane::Main& m) { m._set_world_page("farm"); }, false, AT_FARM, "farm", {true, false}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot_pages();
        m._set_world_page(c.start_page);
        harness->step(1);
        (m.*c.first)();
        harness->step_seconds(c.cut_after);
        const Layout stood = layout();

        c.second(m);
        EXPECT_EQ(m.active_scene, c.page_after);
        // The same list is expected now and after the wait. The second move makes its activity
        // call at once, and the slide it killed adds none later.
        EXPECT_EQ(town_active_calls, c.town_calls);
        // A slide starts where the pages stand: nothing jumps.
        if (c.second_slides) expect_layout(stood, 0.01);
        // The wait has to outlast whichever slide the second move started, as well as what was
        // left of the first.
        harness->step_seconds(TOWN_SECONDS + 0.1);
        expect_layout(c.rest, 0.01);
        EXPECT_EQ(town_active_calls, c.town_calls);
    }
}

// --- Pages that are not built ------------------------------------------------------------------

TEST_F(NavigationTest, AMoveToAPageNotBuiltDoesNothing) {
    orvane::Main& m = boot_world();
    m.third_screen = nullptr;
    m.town_screen = nullptr;
    m.purification_screen = nullptr;
    // The callback is set by hand so that a refused move to the town would still show up in the
    // log if it reported any activity.
    m.world_navigation->town_set_active = [this](bool active) { town_active_calls.push_back(active); };

    m._go_to_town();
    harness->step_seconds(TOWN_SECONDS + 0.05);
    EXPECT_EQ(m.active_scene, "battle");
    EXPECT_NEAR(battle_offset().y, 0.0f, 0.01) << "the battle page stays in view";
    EXPECT_TRUE(town_active_calls.empty());

    m._go_to_farm();
    harness->step_seconds(FARM_SECONDS + 0.05);
    // This is an ASSERT because the rest of the test starts from the farm and reads farm_screen.
    ASSERT_EQ(m.active_scene, "farm");
    m._go_to_third_scene();
    harness->step_seconds(FARM_SECONDS + 0.05);
    EXPECT_EQ(m.active_scene, "farm");
    EXPECT_EQ(m.farm_screen->position(), engine::Vec2(0, 0));

    // A known page that is not built is treated like an unknown name: the switch leaves both the
    // current page and its position alone.
    for (const char* page : {"purification", "third", "town"}) {
        m._set_world_page(page);
        EXPECT_EQ(m.active_scene, "farm") << page;
    }
    EXPECT_EQ(m.farm_screen->position(), engine::Vec2(0, 0));
    // The refused moves must not leave navigation stuck, so a switch to a page that does exist
    // still has to work.
    m._set_world_page("battle");
    EXPECT_EQ(m.active_scene, "battle");
    EXPECT_NEAR(battle_offset().x, 0.0f, 0.01);
}

}  // namespace
}  // namespace world_test
