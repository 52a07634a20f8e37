// The first-play tutorial, headless with fixed steps and a fake clock: which step the page
// offers and when it offers none, where the pointer and the card go, the card blocking the page
// until "知道了", the seen steps across a new run and a reboot from the save, the card's
// animations and sounds, and a capture of each of the six steps as a player meets it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_screen_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/tutorial.hpp"

namespace battle_screen_test {
namespace {

using orvane::Tutorial;

// One fixed step of the harness in seconds; advance_to() uses half of it as its rounding margin.
constexpr double FRAME = 1.0 / 60.0;

class TutorialBench : public BattleScreen {
protected:
    // Boots with saving on in a fresh folder and confirms the card a new player gets at the
    // first refresh, then forgets it again: the page is left with no card and no step seen.
    orvane::Main& start() {
        // The old harness goes before its save folder is deleted. Tests call this once per table
        // row, so each row gets a new folder and a new page.
        harness.reset();
        if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
        orvane::Main& m = boot({}, make_data_dir());
        if (card()) {
            // This is an EXPECT because gtest's ASSERT macros return void from the enclosing
            // function, and this one returns a reference.
            EXPECT_TRUE(harness->press("TutorialConfirm"));
        }
        harness->step(1);
        // Confirming the card put its step in this list. Emptied here, the list lets step 1 come
        // up again, but not before the next refresh, so a test can first set up its own state.
        m.tutorial_seen_steps.clear();
        return m;
    }
    // Looks the card up by name on every call and gives null when none is up. Don't keep the
    // result across a refresh or a confirmation, which can replace or remove the card.
    engine::Control* card() { return main->tutorial_layer->find<engine::Control>("TutorialPanel"); }
    engine::Control* pointer() { return main->tutorial_layer->find<engine::Control>("TutorialPointer"); }
    // The step whose card is up, by its body text; 0 without a card.
    int shown_step() {
        // The body label exists only as part of a card, so its absence stands for no card at all.
        auto* body = main->tutorial_layer->find<engine::Label>("TutorialBody");
        if (!body) return 0;
        for (const auto& step : Tutorial::STEPS) {
            if (body->text() == step.body) return step.number;
        }
        // A card with a text that matches no step gives -1, which differs from both "none" (0) and
        // every step number, so the test fails instead of reading it as no card.
        return -1;
    }
    // Counts every panel in the layer. card() yields a single match and would hide a second card
    // stacked on the first.
    std::size_t panels() {
        std::size_t count = 0;
        main->tutorial_layer->for_each<engine::Control>([&](engine::Control& c) { count += c.name() == "TutorialPanel"; });
        return count;
    }
    // A full refresh of the battle page and the frame that runs its deferred check.
    void refresh() {
        main->_refresh_all();
        harness->step(1);
    }
    // An empty control is enough here: the overlay cases depend on the layer having a child, not
    // on what the dialog shows.
    void open_modal() { main->overlay_layer->add_child(std::make_unique<engine::Control>("Modal")); }
    // Puts the model where a charm is owed at stage 5. With level_ups at 1 the level-up dialog
    // comes first and the charm choice after it; with 0 the next refresh opens the charm choice
    // directly. The offers are the first three base charms, so no random draw is involved.
    void stage_charm_choice(std::int64_t level_ups) {
        orvane::BattleModel& model = *main->model;
        model.start_stage(5);
        model.pending_level_ups = level_ups;
        model.awaiting_charm = true;
        model.charm_choices.clear();
        for (std::size_t i = 0; i < 3; ++i) model.charm_choices.push_back(orvane::ContentDB::base_charms()[i]);
    }
    // The layout is brought up to date first, since a control that a refresh has just built has no
    // final rectangle until then.
    engine::Vec2 centre_of(engine::Control& control) {
        harness->tree().update_layout();
        return control.global_rect().center();
    }
    // Steps until `seconds` have passed since `since` (to the nearest frame).
    void advance_to(double since, double seconds) {
        while (harness->tree().time() - since < seconds - FRAME * 0.5) harness->step(1);
    }
};

// The four empty classes share one bench and differ only in name, which gives each group of tests
// its own suite to run or filter.
class TutorialChoice : public TutorialBench {};
class TutorialPlacement : public TutorialBench {};
class TutorialCard : public TutorialBench {};
class TutorialCaptures : public TutorialBench {};

// --- Which step, and when none -----------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    // True boots through start() with a save folder, false through a plain boot() without one.
    bool saving;
    std::int64_t stage;
    // Runs after the stage has started and before the refresh, so it can change monsters, flags or
    // the seen list that the refresh will look at.
    std::function<void(orvane::Main&)> setup;
    int shown;  // the step shown at the refresh after `setup`; 0: none
    // Lifts the reason; the step then shows at the next refresh. Null: nothing more to check.
    std::function<void(orvane::Main&)> lift;
    // Read only when `lift` is set; rows without one carry 0 as filler.
    int shown_after_lift;
};

TEST_F(TutorialChoice, OffersTheDueStepOrNothing) {
    auto nothing = [](orvane::Main&) {};
    auto modal = [this](orvane::Main&) { open_modal(); };
    auto close_modal = [](orvane::Main& m) { m._clear_overlay(false); };
    // A streak of 3 is what makes step 6 due in these cases.
    auto resonance = [](orvane::Main& m) { m.model->all_different_streak = 3; };
    // Each reason is tested twice where it can be lifted: it must hold the card back, and once
    // gone it must not have used the step up. "Busy" at stage 1, for example, shows 0, then 1
    // after busy is cleared and the page refreshed.
    const std::vector<ChoiceCase> cases = {
        {"a new player at stage 1", true, 1, nothing, 1, nullptr, 0},
        {"saving off", false, 1, nothing, 0, nullptr, 0},
        {"saving off at stage 2", false, 2, nothing, 0, nullptr, 0},
        {"a card up", true, 2, [](orvane::Main& m) { m._show_tutorial(1, *m.battle_page->spin_button); }, 1,
         [](orvane::Main& m) { m._dismiss_tutorial(1); }, 2},
        {"another page", true, 1, [](orvane::Main& m) { m.active_scene = "farm"; }, 0,
         [](orvane::Main& m) { m.active_scene = "battle"; }, 1},
        {"busy", true, 1, [](orvane::Main& m) { m.busy = true; }, 0, [](orvane::Main& m) { m.busy = false; }, 1},
        {"a weekly action", true, 3, [](orvane::Main& m) { m.purification->action_active = true; }, 0,
         [](orvane::Main& m) { m.purification->action_active = false; }, 3},
        {"an overlay at stage 1", true, 1, modal, 0, close_modal, 1},
        {"an overlay at stage 2", true, 2, modal, 0, close_modal, 2},
        {"an overlay at stage 3", true, 3, modal, 0, close_modal, 3},
        {"an overlay at stage 4", true, 4, modal, 0, close_modal, 4},
        {"the stage's step already seen", true, 3, [](orvane::Main& m) { m.tutorial_seen_steps = {3}; }, 0, nullptr, 0},
        {"stage 5 with no charm choice", true, 5, nothing, 0, nullptr, 0},
        {"a stage past 5", true, 6, nothing, 0, nullptr, 0},
        {"stage 2, medicine fungus dead", true, 2, [](orvane::Main& m) { m.model->monsters[1]["alive"] = false; }, 0,
         [](orvane::Main& m) { m.model->monsters[1]["alive"] = true; }, 2},
        {"step 6 due under an overlay: nothing at all", true, 1,
         [&](orvane::Main& m) {
             resonance(m);
             open_modal();
         },
         0, close_modal, 6},
        {"step 6 due, strip hidden: nothing at all", true, 2,
         [&](orvane::Main& m) {
             resonance(m);
             m.battle_page->resonance_strip->hide();
         },
         0, [](orvane::Main& m) { m.battle_page->resonance_strip->show(); }, 6},
        {"step 6 seen, resonance on: the stage's step", true, 4,
         [&](orvane::Main& m) {
             resonance(m);
             m.tutorial_seen_steps = {6};
         },
         4, nullptr, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without saving no card comes up at boot, so there is nothing for start() to confirm and
        // a plain boot() will do.
        orvane::Main& m = c.saving ? start() : boot();
        if (c.stage != 1) m.model->start_stage(c.stage);
        c.setup(m);
        // Copied after `setup`, because some rows fill the seen list themselves; the check below
        // then measures the refresh alone.
        const std::vector<std::int64_t> seen = m.tutorial_seen_steps;
        refresh();
        EXPECT_EQ(shown_step(), c.shown);
        EXPECT_LE(panels(), 1u) << "one card at a time";
        EXPECT_EQ(m.tutorial_seen_steps, seen) << "only a confirmation makes a step seen";
        // With no card up the layer must let input through, or an invisible layer would swallow
        // each tap meant for the page.
        if (c.shown == 0) {
            EXPECT_EQ(m.tutorial_layer->mouse_filter(), engine::MouseFilter::Ignore);
        }
        // A std::function built from nullptr is empty and tests as false, so rows with nothing to
        // lift end here.
        if (!c.lift) continue;
        c.lift(m);
        refresh();
        EXPECT_EQ(shown_step(), c.shown_after_lift) << "at the next refresh";
    }
}

// Two steps are due at once: stage 2 brings step 2 and the streak of 3 brings step 6. The test
// fixes their order and that each needs a refresh of its own.
TEST_F(TutorialChoice, ResonanceStepGoesFirstAndTheStageStepFollowsAtALaterRefresh) {
    orvane::Main& m = start();
    m.model->start_stage(2);
    m.model->all_different_streak = 3;
    refresh();
    ASSERT_EQ(shown_step(), 6);
    const engine::Vec2 strip = centre_of(*m.battle_page->resonance_strip);
    // The pointer is 56 wide, so its left edge sits 28 left of the target's centre.
    EXPECT_FLOAT_EQ(pointer()->position().x, strip.x - 28.0f) << "on the strip";

    ASSERT_TRUE(harness->press("TutorialConfirm"));
    // Gives any check deferred by the confirmation a frame to run, so the 0 below is not just a
    // card that had no time to appear.
    harness->step(1);
    EXPECT_EQ(shown_step(), 0) << "confirming shows nothing by itself";
    refresh();
    EXPECT_EQ(shown_step(), 2);
    // Step 2 is on screen by now but unconfirmed, so the list still holds 6 alone.
    EXPECT_EQ(m.tutorial_seen_steps, std::vector<std::int64_t>{6});
}

TEST_F(TutorialChoice, CharmStepShowsOverTheCharmChoiceNotTheLevelUpBeforeIt) {
    orvane::Main& m = start();
    // One pending level-up puts its dialog in front of the charm choice, so step 5 has an overlay
    // to wait behind.
    stage_charm_choice(1);
    refresh();
    ASSERT_TRUE(m.overlay_layer->find_child("LevelUpDialog"));
    EXPECT_EQ(shown_step(), 0) << "over the level-up";

    ASSERT_TRUE(harness->press("UpgradeConfirm"));
    // One frame is not enough to rely on: the charm choice has to open first, and its own deferred
    // check then brings up the card.
    harness->step(2);
    auto* offer = m.overlay_layer->find<engine::Control>("CharmChoice0");
    ASSERT_TRUE(offer) << "the charm choice follows the level-up";
    ASSERT_EQ(shown_step(), 5);
    const engine::Vec2 at = centre_of(*offer);
    EXPECT_FLOAT_EQ(pointer()->position().x, at.x - 28.0f) << "on the first offer";

    // The card lies above the charm choice: the offer cannot be taken until it is confirmed.
    harness->tap(at);
    // Both are checked, since a tap that got through would end the wait and add a charm.
    EXPECT_TRUE(m.model->awaiting_charm);
    EXPECT_TRUE(m.model->charms.empty());
    ASSERT_TRUE(harness->press("TutorialConfirm"));
    harness->step(1);
    // The same offer that ignored the tap now works, which shows that the card was what blocked
    // it.
    ASSERT_TRUE(harness->press("CharmChoice0"));
    harness->step(1);
    EXPECT_FALSE(m.model->awaiting_charm);
    EXPECT_EQ(m.model->charms.size(), 1u);
}

// --- Where the pointer and the card go ---------------------------------------------------------

TEST_F(TutorialPlacement, PointerIsClampedAndTheCardTakesTheOtherHalf) {
    struct Case {
        const char* name;
        engine::Rect2 target;
        engine::Vec2 pointer;
        // Only the height varies. The card's left edge stays at 55, which centres its width of 610
        // on a page 720 wide.
        float card_y;
    };
    // The pointer wants x = target centre - 28 and y = target top - 72, kept within 12 to 652 and
    // 20 to 1190. In the open that gives 150 - 28 = 122 and 200 - 72 = 128; at the left edge 10 -
    // 28 = -18 becomes 12. The last two rows pin the switch: a target centred at y 703 puts the
    // card low, at 735, and one at 704 puts it high, at 165.
    const Case cases[] = {
        {"in the open", {100, 200, 100, 50}, {122, 128}, 735},
        {"at the left edge", {0, 400, 20, 20}, {12, 328}, 735},
        {"at the right edge", {700, 400, 20, 20}, {652, 328}, 735},
        {"at the top", {300, 30, 40, 40}, {292, 20}, 735},
        {"at the bottom", {300, 1270, 40, 10}, {292, 1190}, 165},
        {"centre at y 703", {300, 693, 40, 20}, {292, 621}, 735},
        {"centre at y 704", {300, 694, 40, 20}, {292, 622}, 165},
    };
    orvane::Main& m = start();
    auto* target = harness->add(std::make_unique<engine::Control>("Target"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->set_rect(c.target);
        // Called directly, past the choice of a step, so any rectangle can serve as the target. No
        // frame is stepped before the checks, so the pointer is still at rest and not yet bobbing.
        m._show_tutorial(1, *target);
        ASSERT_TRUE(card() && pointer());
        EXPECT_EQ(panels(), 1u) << "a new card replaces the old";
        EXPECT_EQ(pointer()->position(), c.pointer);
        EXPECT_EQ(pointer()->size(), engine::Vec2(56, 70));
        EXPECT_EQ(card()->position(), engine::Vec2(55, c.card_y));
        EXPECT_EQ(card()->size(), engine::Vec2(610, 310));
    }
}

TEST_F(TutorialPlacement, PointsAtTheMonsterCardsTheRefreshJustRebuilt) {
    struct Case {
        std::int64_t stage;
        std::size_t card;  // the first monster of the step's id
    };
    for (const Case c : {Case{2, 1}, Case{3, 0}, Case{4, 2}}) {
        SCOPED_TRACE(c.stage);
        orvane::Main& m = start();
        m.model->start_stage(c.stage);
        refresh();
        ASSERT_EQ(shown_step(), c.stage);
        // Fetched after the refresh, because the refresh rebuilds the cards and a reference taken
        // earlier would point at an old one.
        engine::Control& target = *m.battle_page->monster_cards.at(c.card);
        const engine::Rect2 rect = target.global_rect();
        // Guards the two checks below, which could otherwise agree on an empty rectangle that was
        // never laid out.
        ASSERT_GT(rect.size.x, 0.0f);
        EXPECT_FLOAT_EQ(pointer()->position().x, rect.center().x - 28.0f);
        // The 72 is the pointer's height of 70 and a gap of 2.
        EXPECT_FLOAT_EQ(pointer()->position().y, rect.position.y - 72.0f);
    }
}

// --- The card ----------------------------------------------------------------------------------

TEST_F(TutorialCard, BlocksThePageUntilConfirmedAndIsStoredOnce) {
    // Boots directly and not through start(), which would confirm the very card this test is
    // about.
    orvane::Main& m = boot({}, make_data_dir());
    ASSERT_EQ(shown_step(), 1) << "a new player sees step 1 at the first refresh";
    EXPECT_EQ(m.tutorial_layer->mouse_filter(), engine::MouseFilter::Stop);
    const engine::Vec2 spin = centre_of(*m.battle_page->spin_button);
    EXPECT_FLOAT_EQ(pointer()->position().x, spin.x - 28.0f);

    // Taps where the spin button lies under the card's layer; two frames then leave time for a
    // spin to start if the tap got through.
    harness->tap(spin);
    harness->step(2);
    EXPECT_EQ(m.model->spin_count, 0) << "the tap stopped at the card";
    EXPECT_EQ(count_of("reel_spin"), 0u);
    EXPECT_EQ(shown_step(), 1);

    // Taken right before the press, so the difference of one is the write made by the confirmation
    // and not by the boot.
    const std::int64_t writes = m.save_write_count();
    ASSERT_TRUE(harness->press("TutorialConfirm"));
    EXPECT_EQ(m.tutorial_seen_steps, std::vector<std::int64_t>{1});
    EXPECT_EQ(m.save_write_count(), writes + 1);
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    // Panel and pointer must both be gone, not merely hidden, because the lookups in this file
    // take their presence as a card being up.
    EXPECT_EQ(m.tutorial_layer->child_count(), 0u);
    EXPECT_EQ(m.tutorial_layer->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_FALSE(m.tutorial->tutorial_tween) << "no bobbing without a card";

    harness->tap(spin);
    EXPECT_EQ(m.model->spin_count, 1) << "taps reach the page again";
    // The spin that just began keeps the page busy. Its playback has to end before the card is
    // shown a second time.
    ASSERT_TRUE(step_until([&] { return !m.busy; }));
    harness->step(2);

    // The same step confirmed again is stored once.
    m._show_tutorial(1, *m.battle_page->spin_button);
    // Step 1 is in the list already, so this confirmation has to leave it at one entry.
    ASSERT_TRUE(harness->press("TutorialConfirm"));
    EXPECT_EQ(m.tutorial_seen_steps, std::vector<std::int64_t>{1});
}

TEST_F(TutorialCard, ConfirmedStepStaysSeenAfterANewRunAndAReboot) {
    orvane::Main& m = boot({}, make_data_dir());
    ASSERT_EQ(shown_step(), 1);
    ASSERT_TRUE(harness->press("TutorialConfirm"));
    harness->step(1);

    // A restart resets the run, here back to stage 1 where step 1 would be due, but must leave the
    // seen steps alone.
    m._restart();
    harness->step(2);
    EXPECT_EQ(m.model->stage_number, 1);
    EXPECT_EQ(shown_step(), 0) << "a new run";

    // Boots from the same folder and not from a new one, so the seen step can come only from the
    // save. From here on the test reads `again` and no longer `m`.
    orvane::Main& again = boot({}, data_dir);
    EXPECT_EQ(again.tutorial_seen_steps, std::vector<std::int64_t>{1});
    EXPECT_EQ(again.model->stage_number, 1);
    EXPECT_EQ(shown_step(), 0) << "a reboot from the save";
    EXPECT_EQ(count_of("tutorial_ping"), 0u);
}

TEST_F(TutorialCard, PointerBobsWithoutEndAndTheCardGrowsIn) {
    orvane::Main& m = boot({}, make_data_dir());
    ASSERT_EQ(shown_step(), 1);
    const auto pings = plays_of("tutorial_ping");
    ASSERT_EQ(pings.size(), 1u) << "the card plays its sound";
    // The moment of the sound is the zero point for all samples below; the next check confirms
    // that no frame has passed since.
    const double shown_at = pings[0].time;
    EXPECT_DOUBLE_EQ(harness->tree().time(), shown_at);

    engine::Control& card_node = *card();
    engine::Control& hand = *pointer();
    // Read before any frame is stepped, so it is the position that the bobbing starts from and
    // returns to.
    const engine::Vec2 rest = hand.position();
    struct Sample {
        double at;
        float pointer_y;  // above the rest position
        float scale_min, scale_max, alpha;
    };
    // Each half of the bob lasts 0.42 s: the pointer is 12 up at 0.42 and 1.26 and at rest at 0.84
    // and 1.68. Two full rounds are sampled to show that it repeats. The card starts at 0.82 of
    // its size, may pass 1.0 on the way and has settled by 0.28.
    const Sample samples[] = {
        {0.0, 0, 0.82f, 0.82f, 0},
        {0.18, 0, 1.0f, 1.1f, 1},  // the overshoot, faded in
        {0.28, 0, 1.0f, 1.0f, 1},
        {0.42, 12, 1, 1, 1},
        {0.84, 0, 1, 1, 1},
        {1.26, 12, 1, 1, 1},
        {1.68, 0, 1, 1, 1},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Stops at the frame nearest the sample time: for 0.18 s that is frame 11, at about 0.183
        // s.
        advance_to(shown_at, s.at);
        // At 0.18 and 0.28 the pointer is still on its way up, so only the upper bound of 12 is
        // checked and the row's pointer_y goes unread.
        if (s.at < 0.42 && s.at > 0.0) {
            EXPECT_LT(rest.y - hand.position().y, 12.0f);
        } else {
            EXPECT_NEAR(rest.y - hand.position().y, s.pointer_y, 0.05f);
        }
        EXPECT_EQ(hand.position().x, rest.x);
        EXPECT_GE(card_node.scale().x, s.scale_min - 1e-4f);
        EXPECT_LE(card_node.scale().x, s.scale_max + 1e-4f);
        EXPECT_EQ(card_node.scale().x, card_node.scale().y);
        EXPECT_NEAR(card_node.modulate().a, s.alpha, 1e-4f);
    }
    // Still one after two rounds of bobbing: the sound belongs to the card's appearance, not to
    // the animation.
    EXPECT_EQ(count_of("tutorial_ping"), 1u);
    EXPECT_EQ(card_node.pivot(), engine::Vec2(305, 155)) << "grows about its centre";
    EXPECT_EQ(m.tutorial_layer->mouse_filter(), engine::MouseFilter::Stop);
}

// --- The six steps as a player meets them ------------------------------------------------------

TEST_F(TutorialCaptures, EachStepOverThePageItExplains) {
    const char* env = std::getenv("ORVANE_CAPTURE_DIR");
    // An unset or empty variable both fall back to the system's temporary folder.
    const std::filesystem::path folder = env && *env ? env : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(folder);
    struct Case {
        int step;
        std::function<engine::Control*(orvane::Main&)> stage;  // stages the run, gives the target
    };
    // The inner lambda copies `index`, so it stays valid after monster() has returned. The card
    // itself is looked up when the case runs, once the refresh has built it.
    auto monster = [](std::size_t index) { return [index](orvane::Main& m) { return m.battle_page->monster_cards.at(index).get(); }; };
    const Case cases[] = {
        {1, [](orvane::Main& m) { return m.battle_page->spin_button.get(); }},
        {2, monster(1)},
        {3, monster(0)},
        {4, monster(2)},
        {5, [](orvane::Main& m) { return m.overlay_layer->find<engine::Control>("CharmChoice0"); }},
        {6, [](orvane::Main& m) { return m.battle_page->resonance_strip.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        orvane::Main& m = start();
        // Steps 2 to 4 belong to the stage of the same number; step 1 needs nothing, as a run
        // starts at stage 1.
        if (c.step >= 2 && c.step <= 4) m.model->start_stage(c.step);
        if (c.step == 5) stage_charm_choice(0);
        if (c.step == 6) {
            // A stage past 5 has no step of its own, so step 6 is the only one due.
            m.model->start_stage(7);
            m.model->all_different_streak = 3;
        }
        refresh();
        harness->step(2);  // the charm choice's own deferred check
        ASSERT_EQ(shown_step(), c.step);
        engine::Control* target = c.stage(m);
        ASSERT_TRUE(target);
        // At 0.5 s the card has reached full size (by 0.28 s) and the pointer has passed its peak
        // (at 0.42 s).
        harness->step_seconds(0.5);  // grown in; the pointer on its way back down

        const engine::Rect2 aim = target->global_rect();
        const engine::Rect2 hand = pointer()->global_rect();
        const engine::Rect2 panel = card()->global_rect();
        EXPECT_EQ(card()->size(), engine::Vec2(610, 310)) << "the texts fit the card";
        EXPECT_FALSE(panel.intersects(aim)) << "the card leaves its target in view";
        EXPECT_FALSE(panel.intersects(hand)) << "and the pointer";
        // At rest there are 2 units between the pointer's lower edge and the target, and the bob
        // only moves it further up.
        EXPECT_LE(hand.end().y, aim.position.y) << "the pointer stays above its target";
        auto* body = m.tutorial_layer->find<engine::Control>("TutorialBody");
        auto* margin = m.tutorial_layer->find<engine::Control>("TutorialBodyMargin");
        ASSERT_TRUE(body && margin);
        EXPECT_LE(body->size().x, margin->size().x - 64.0f) << "two lines, unwrapped, inside the side margins";
        auto* confirm = m.tutorial_layer->find<engine::Button>("TutorialConfirm");
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->text(), "知道了");
        // The overlap of panel and button equals the whole button only if no part of it sticks
        // out.
        EXPECT_TRUE(panel.intersection(confirm->global_rect()) == confirm->global_rect())
            << "the button lies inside the card";

        const std::string path = (folder / ("tutorial_step_" + std::to_string(c.step) + ".png")).string();
        EXPECT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
    }
}

}  // namespace
}  // namespace battle_screen_test
