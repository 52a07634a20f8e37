// A spin's playback, headless with fixed steps: the press and its refusals, the reel timeline,
// the feedback show chosen by the roll, ordinary and boss clears, the pet's chase, the events'
// toasts and waits, hits and their numbers, the drop batch and its toast, and the pet beside
// the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_screen_fixture.hpp"
#include "engine/core/rng.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/spin_playback.hpp"

namespace battle_screen_test {
namespace {

using orvane::SpinPlayback;

// One sixtieth of a second, used as the tolerance of the timing checks. A wait is observed in
// whole steps, so it can end up to a step later than its nominal length.
constexpr double FRAME = 1.0 / 60.0;

// Scans stages 1 to 60 in order and returns the first that lists at least two monsters. With no
// match it falls back to stage 1, where a caller can no longer count on target 1 existing.
std::int64_t stage_with_two_monsters() {
    for (int number = 1; number <= 60; ++number) {
        if (orvane::ContentDB::stage(number).monsters.size() >= 2) return number;
    }
    return 1;
}

// Wraps a task so that a test can see it end: the flag turns true after the inner task has run
// out. The task is taken by value and so lives in this coroutine's frame, but the flag is the
// caller's and has to outlive the run. Callers therefore step until it is true before leaving
// their scope.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

// Adds control over chance to the battle screen fixture. Call boot_page first, then set up
// monsters, pet and roll, then press; the helpers below work on whatever the latest boot created.
class Playback : public BattleScreen {
protected:
    // Boots a new screen and swaps in generators with fixed seeds, so a test can be repeated
    // exactly. It has to run before any other helper here, since they go through main or script.
    orvane::Main& boot_page(std::vector<std::string> args = {}) {
        orvane::Main& m = boot(std::move(args));
        EXPECT_TRUE(m.spin_playback);
        auto rng = std::make_unique<engine::ScriptedRng>(7);
        // Taken before the move below, which leaves the unique_ptr empty; the model then owns the
        // generator and this pointer just borrows it.
        script = rng.get();
        m.model->set_rng(std::move(rng));
        // The playback draws from a generator of its own, so fixing the model's alone would leave
        // the effects unfixed.
        m.spin_playback->random = engine::EffectRandom(11);
        return m;
    }
    SpinPlayback& playback() { return *main->spin_playback; }
    orvane::BattlePage& page() { return *main->battle_page; }

    // The next roll: "different", "pair" or "lucky".
    void roll(const std::string& kind) {
        // A lucky roll needs one queued value. The other kinds queue 0.99 first to miss the lucky
        // result, then a second value that decides: 0.999 gives a pair and 0.0 gives three
        // different icons. The order of the two matters, because the queue is used up front to
        // back.
        if (kind == "lucky") {
            script->queue_real(0.0);
        } else {
            script->queue_real(0.99);
            script->queue_real(kind == "pair" ? 0.999 : 0.0);
        }
    }
    // Every monster far out of reach of one spin.
    void make_tough() {
        // Both values are raised together so that the health bar starts full. With 100000 HP a
        // spin cannot clear the stage, which would otherwise add a clear to the timeline being
        // measured.
        for (auto& mob : main->model->monsters) {
            mob["hp"] = 100000;
            mob["max_hp"] = 100000;
        }
        // The records were changed directly in the model, so the cards have to be refreshed before
        // a test reads a bar's value from them.
        main->_refresh_all();
    }
    // Only monster 0 left, at 1 HP.
    void leave_one_weak() {
        auto& mobs = main->model->monsters;
        for (std::size_t i = 0; i < mobs.size(); ++i) {
            // A monster counts as gone when its flag is off and its HP is 0, so both are set
            // together. Monster 0 keeps 1 HP and falls to the first hit that gets through.
            mobs[i]["alive"] = i == 0;
            mobs[i]["hp"] = i == 0 ? 1 : 0;
        }
        // The selection may have pointed at a monster that was just removed; it is moved to the
        // survivor.
        main->model->selected_target = 0;
        main->_refresh_all();
    }
    // Adds a purple pet item, equips it and sets its level directly, with no need to earn
    // progress. Tests use 9 and 10, the two sides of the level at which the companion appears.
    void equip_pet(std::int64_t level) {
        const auto item = main->equipment->add_item("pet", "purple", "rain_sparrow");
        const std::string id = engine::get_text(item, "id");
        main->equipment->equip(id);
        // Progress is stored under the id of this item, not under the pet's kind, so the id has to
        // be read from the added record first.
        main->cultivation->pet_progress[id] = orvane::PetEntry{level, 0};
        main->_refresh_all();
    }
    // Presses the spin button; the time the spin started (its "reel_spin").
    double press_spin() {
        EXPECT_TRUE(harness->press("SpinButton"));
        const auto spins = plays_of("reel_spin");
        // The latest start is used, so a second press in the same boot would report its own time.
        // The result is -1 when no spin sound was played, which a caller can tell from a real time
        // because the clock is never negative.
        return spins.empty() ? -1.0 : spins.back().time;
    }
    bool finish_playback() {
        // The busy flag spans the whole playback, from the press through reels, show, events and
        // whatever follows, so its fall marks the end. The result tells whether that end was
        // reached.
        return step_until([&] { return !main->busy; });
    }
    // Runs one event list to its end; the seconds it took.
    double play(std::vector<engine::Record> events, std::vector<std::string> icons = {"blade", "fire", "frost"},
                bool show_total = true) {
        bool done = false;
        const double start = harness->tree().time();
        // The events run without a spin or reels before them, so the measured seconds belong to
        // the list alone.
        main->tree()->start(*main, watch(playback()._play_events(std::move(events), std::move(icons), show_total), &done));
        // The running task writes to the local flag, so the function must not return before the
        // flag is set.
        EXPECT_TRUE(step_until([&] { return done; }));
        return harness->tree().time() - start;
    }
    // Looks at direct children of the effect layer. Nodes already queued for deletion are left
    // out, because they stay in the child list for a while after their effect has ended and would
    // be counted as live. The pointers are borrowed and may not be kept across further steps.
    std::vector<engine::Node*> effect_children(const std::string& name) {
        std::vector<engine::Node*> found;
        for (const auto& child : main->effect_layer->children()) {
            if (child->name() == name && !child->is_queued_for_deletion()) found.push_back(child.get());
        }
        return found;
    }

    // Borrowed from the current model, which owns the generator. It is null before boot_page and
    // is replaced on each boot.
    engine::ScriptedRng* script = nullptr;
};

// --- The press ---------------------------------------------------------------------------------

TEST_F(Playback, RefusedPressesChangeAndPlayNothing) {
    const char* refusals[] = {"another page", "busy", "overlay", "cannot spin"};
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        // A new boot for each reason, so that a condition set for one case cannot be what refuses
        // the next.
        orvane::Main& m = boot_page();
        const std::string r = refusal;
        if (r == "another page") m.active_scene = "farm";
        if (r == "busy") m.busy = true;
        // Any child in the overlay layer stands for an open dialog; the node needs no content.
        if (r == "overlay") m.overlay_layer->add_child(std::make_unique<engine::Control>("Modal"));
        if (r == "cannot spin") {
            m.model->player_hp = 0;
            m._refresh_all();
        }
        // State is noted after the refusing condition is set up, so the comparisons below see just
        // what the press changed. In the last case, for example, HP is already 0 here.
        const std::int64_t hp = m.model->player_hp;
        const bool disabled = page().spin_button->is_disabled();
        const std::size_t sounds = backend->plays.size();
        harness->press("SpinButton");  // a disabled button takes no press: the guard is tried below too
        // Calls the handler directly, so the refusal is shown to come from its own guard and not
        // merely from the button being disabled.
        m._on_spin_pressed();
        harness->step(2);
        EXPECT_EQ(m.model->spin_count, 0);
        EXPECT_EQ(m.model->player_hp, hp);
        // Busy must be left exactly as it was: still true in the case that set it, and not
        // switched on by a refused press in the others.
        EXPECT_EQ(m.busy, r == "busy");
        EXPECT_EQ(page().spin_button->is_disabled(), disabled);
        EXPECT_EQ(backend->plays.size(), sounds) << "not a sound";
    }
}

TEST_F(Playback, ReelsStopOneByOneAndTheScreenStaysBusyThroughout) {
    orvane::Main& m = boot_page();
    make_tough();
    roll("pair");
    const double start = press_spin();
    ASSERT_GE(start, 0.0);
    EXPECT_EQ(m.model->spin_count, 1);
    // A copy of the outcome, which the model holds as soon as the button is pressed, long before
    // the reels show it.
    const auto result = m.model->reel_result;
    bool always_blocked = true;
    bool reels_checked = false;
    while (m.busy) {
        // Sampled before every step, so a single frame in which the button came back to life
        // during the playback would turn this false for good.
        always_blocked = always_blocked && page().spin_button->is_disabled();
        // The last reel stops at 1.092 s and the events begin at 1.17 s, 0.078 s later. The names
        // are read one frame after that, once and while the playback is still running.
        if (!reels_checked && harness->tree().time() >= start + 1.17 + FRAME) {
            reels_checked = true;
            for (int i = 0; i < 3; ++i) {
                auto* name = page().reel_cards[std::size_t(i)]->get<engine::Label>("Content/Name");
                EXPECT_EQ(name->text(), std::string(orvane::ContentDB::icon_name(result[std::size_t(i)])));
            }
        }
        // Bounds the loop: a playback that never ends fails here after 20 s of game time instead
        // of hanging the run.
        ASSERT_LT(harness->tree().time(), start + 20.0);
        harness->step(1);
    }
    EXPECT_TRUE(always_blocked);
    // Without this the name check could be skipped unnoticed, for instance if the playback ended
    // before 1.17 s.
    EXPECT_TRUE(reels_checked);
    EXPECT_FALSE(page().spin_button->is_disabled());

    const auto stops = plays_of("reel_stop");
    ASSERT_EQ(stops.size(), 3u);
    // The stops are 0.234 s apart: 0.624, then 0.858, then 1.092. The pitch climbs by 0.08 with
    // each, so a tolerance of 0.006 still tells the three apart.
    const double at[] = {0.624, 0.858, 1.092};
    const double pitch[] = {0.92, 1.00, 1.08};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(stops[std::size_t(i)].time - start, at[i], FRAME) << i;
        EXPECT_NEAR(stops[std::size_t(i)].pitch, pitch[i], 0.006) << i;
    }
}

TEST_F(Playback, TheRollChoosesTheFeedbackShowAndItsTime) {
    // One setup and the show it must lead to. The streak and the guided icon are written into the
    // model before the press; a null sound means that no show sound is expected at all.
    struct Case {
        const char* name;
        std::int64_t streak;
        const char* tuned;
        const char* roll;
        const char* sound;  // played when the reels stop
        double show;        // seconds before the events start
    };
    // A streak of 5 bursts even though the roll is a pair, with or without a guided icon. A streak
    // of 1 followed by three different icons gives the charge, which takes no extra time, and a
    // pair at the same streak gives nothing.
    const Case cases[] = {{"burst", 5, "frost", "pair", "resonance_burst", 1.0},
                          {"burst untuned", 5, "", "pair", "resonance_burst", 1.0},
                          {"lucky", 0, "", "lucky", "lucky_triple", 0.88},
                          {"charge", 1, "", "different", "resonance_charge", 0.0},
                          {"pair", 1, "", "pair", nullptr, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot_page();
        make_tough();
        m.model->all_different_streak = c.streak;
        m.model->resonance_tuned_icon = c.tuned;
        roll(c.roll);
        const double start = press_spin();
        const std::string first_icon = m.model->reel_result[0];
        // The moment the reels hand over. Show sounds are expected here, and the first shot
        // follows after the length of the show.
        const double events_at = start + 1.17;
        if (std::string(c.sound ? c.sound : "") == "resonance_burst") {
            // The burst shows the guided icon, else the first result icon.
            ASSERT_TRUE(step_until([&] { return harness->tree().time() >= events_at + 0.3; }));
            auto* show = m.effect_layer->find_child("ResonanceBurst", false);
            ASSERT_NE(show, nullptr);
            auto* icon = show->find<engine::TextureRect>("Icon", false);
            ASSERT_NE(icon, nullptr);
            // An empty string begins with its terminating zero, so this tests whether an icon was
            // guided; if not, the first reel's icon is expected.
            const std::string expected = *c.tuned ? std::string(c.tuned) : first_icon;
            EXPECT_EQ(icon->texture().texture, page()._icon_texture(expected));
        }
        ASSERT_TRUE(finish_playback());
        if (c.sound) {
            const auto sounds = plays_of(c.sound);
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_NEAR(sounds[0].time, events_at, FRAME);
            if (std::string(c.name) == "charge") {
                // The streak went from 1 to 2 with this roll, and the pitch rises by 0.035 per
                // point: 1.0 + 0.035 * 2 = 1.07.
                EXPECT_NEAR(sounds[0].pitch, 1.0 + 0.035 * 2, 0.006);
            }
        }
        for (const char* other : {"resonance_burst", "lucky_triple", "resonance_charge", "triple_match"}) {
            // The null test has to come first, because comparing a std::string with a null pointer
            // is undefined. For the plain pair all four sounds must be absent.
            if (!c.sound || std::string(other) != c.sound) {
                EXPECT_EQ(count_of(other), 0u) << other;
            }
        }
        const auto shots = plays_of("magic_shot");
        ASSERT_FALSE(shots.empty());
        // The first shot marks the start of the events. For a burst it may not come before 1.17 +
        // 1.0 = 2.17 s after the press, less one frame.
        EXPECT_GE(shots[0].time, events_at + c.show - FRAME);
        // Events before the first hit take no time unless a chain show plays.
        if (count_of("resonance_chain") == 0) {
            EXPECT_LE(shots[0].time, events_at + c.show + 2 * FRAME);
        }
    }
}

TEST_F(Playback, APlainTripleBouncesAndWaitsAFifteenth) {
    orvane::Main& m = boot_page();
    make_tough();
    bool done = false;
    const double start = harness->tree().time();
    // The show is run alone on a handmade result with no guided icon, so the measured 0.15 s
    // contains no reel or event time.
    m.tree()->start(m, watch(playback()._play_feedback_show({{"pattern", "triple"}, {"icons", {"fire", "fire", "fire"}}}, "", 0),
                             &done));
    ASSERT_TRUE(step_until([&] { return done; }));
    EXPECT_NEAR(harness->tree().time() - start, 0.15, FRAME + 1e-9);
    EXPECT_EQ(count_of("triple_match"), 1u);
    EXPECT_EQ(host.count(engine::HostCall::Kind::vibrate_ms), 1u);
}

TEST_F(Playback, AnOrdinaryClearWalksOnAndNamesTheNewStage) {
    orvane::Main& m = boot_page({"stage=6"});
    // With a single monster at 1 HP, the spin is sure to clear the stage.
    leave_one_weak();
    equip_pet(10);
    roll("pair");
    press_spin();
    // The model has moved on to stage 7 as soon as the press returns; what follows on screen just
    // plays out a result already decided.
    ASSERT_EQ(m.model->stage_number, 7);
    float furthest = 0;
    while (m.busy) {
        // The largest position is kept because the hero is put back at rest by the end, so reading
        // it after the loop would show no walk. The hero may be absent for a moment, hence the
        // check.
        if (page().hero) furthest = std::max(furthest, page().hero->position().x);
        ASSERT_LT(harness->tree().time(), 60.0);
        harness->step(1);
    }
    // The last frame of the walk hands straight over to the rest position.
    EXPECT_GT(furthest, SpinPlayback::HERO_WALK_X - 5);
    EXPECT_EQ(count_of("stage_clear"), 1u);
    EXPECT_FALSE(page().total_damage_label->is_visible());
    // The pitch of 1.22 is what tells a pet's chase shot from the spin's own, as both use the same
    // sound.
    EXPECT_EQ(std::count_if(backend->plays.begin(), backend->plays.end(),
                            [](const TimedPlay& p) { return p.id == "magic_shot" && std::fabs(p.pitch - 1.22) < 0.006; }),
              0)
        << "the pet does not chase onto a new stage";
    const std::string expected = "第 07 关 · " + m.model->stage_info().title;
    EXPECT_EQ(m.toast->text(), expected);
}

TEST_F(Playback, ABossClearShowsTheTotalAndLeavesTheRestToTheCharmChoice) {
    orvane::Main& m = boot_page({"stage=5"});
    leave_one_weak();
    equip_pet(10);
    // Shows that a pet able to chase is really present; otherwise the missing chase below would
    // prove nothing.
    ASSERT_TRUE(page().pet_companion->is_visible());
    roll("pair");
    press_spin();
    // After this boss the model waits for a charm to be chosen and stays on stage 5, which is why
    // the walk and the new stage's toast are not expected.
    ASSERT_TRUE(m.model->awaiting_charm);
    float furthest = 0;
    while (m.busy) {
        furthest = std::max(furthest, page().hero->position().x);
        harness->step(1);
    }
    EXPECT_LT(furthest, SpinPlayback::HERO_WALK_X - 20) << "no walk while the charm choice waits";
    EXPECT_EQ(std::count_if(backend->plays.begin(), backend->plays.end(),
                            [](const TimedPlay& p) { return p.id == "magic_shot" && std::fabs(p.pitch - 1.22) < 0.006; }),
              0)
        << "every chase hit is refused while the charm choice waits";
    EXPECT_EQ(m.model->stage_number, 5);
    EXPECT_TRUE(page().total_damage_label->is_visible());
    // A match at position 0 means that the text starts with this caption; the amount after it is
    // left open.
    EXPECT_EQ(page().total_damage_label->text().rfind("总伤害  ", 0), 0u);
    EXPECT_EQ(count_of("stage_clear"), 1u);
    // Neither the old nor the next stage may be announced here, as the stage has not changed yet.
    EXPECT_EQ(m.toast->text().find("第 05 关"), std::string::npos);
    EXPECT_EQ(m.toast->text().find("第 06 关"), std::string::npos);
}

TEST_F(Playback, AChaseHitThatClearsTheStageStopsTheRest) {
    orvane::Main& m = boot_page({"stage=6"});
    // The spin itself must not clear the stage, or there would be no chase left to test.
    make_tough();
    equip_pet(10);
    // At least two hits are needed, since with a single one there would be no rest to stop.
    ASSERT_GE(orvane::CultivationDB::pet_chase_hits("rain_sparrow", 10).size(), 2u);
    roll("pair");
    press_spin();
    ASSERT_EQ(m.model->stage_number, 6);
    // The spin is booked; the chase that follows meets one monster at 1 HP.
    auto& mobs = m.model->monsters;
    for (std::size_t i = 0; i < mobs.size(); ++i) {
        mobs[i]["alive"] = i == 0;
        mobs[i]["hp"] = i == 0 ? 1 : 0;
    }
    m.model->selected_target = 0;
    ASSERT_TRUE(finish_playback());
    EXPECT_EQ(m.model->stage_number, 7);
    // Exactly one chase shot: the first kills the last monster and moves the model to stage 7, and
    // the remaining hits must not carry over to the new monsters.
    EXPECT_EQ(std::count_if(backend->plays.begin(), backend->plays.end(),
                            [](const TimedPlay& p) { return p.id == "magic_shot" && std::fabs(p.pitch - 1.22) < 0.006; }),
              1);
    EXPECT_EQ(count_of("stage_clear"), 1u);
    EXPECT_FALSE(page().total_damage_label->is_visible());
    EXPECT_EQ(m.toast->text().rfind("第 07 关 · ", 0), 0u);
}

TEST_F(Playback, FourToFivePointsWithAGuidedIconEndsOnTheReadyToast) {
    orvane::Main& m = boot_page();
    make_tough();
    // One short of full: three different icons add a point, 4 + 1 = 5, and the guided icon brings
    // in the tuning sound and its toast.
    m.model->all_different_streak = 4;
    m.model->resonance_tuned_icon = "fire";
    roll("different");
    press_spin();
    ASSERT_EQ(m.model->resonance_points(), 5);
    ASSERT_TRUE(finish_playback());
    const auto tunes = plays_of("resonance_tune");
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_NEAR(tunes[0].pitch, 1.12, 0.006);
    EXPECT_EQ(m.toast->text(), "共鸣已满 · 下一次必定爆发");
    EXPECT_GE(host.count(engine::HostCall::Kind::vibrate_ms), 2u);
}

// --- One list of events ------------------------------------------------------------------------

TEST_F(Playback, EachEventTypeItsToastSoundAndWait) {
    struct Case {
        engine::Record event;
        const char* toast;  // "" for none
        const char* color;
        const char* sound;
        double seconds;
    };
    // A list ends with a tail of 0.4 s if it held a hit and 0.12 s if not. Before that a hit adds
    // 0.075 s and a shield update 0.1 s, which gives 0.075 + 0.4 = 0.475 and 0.1 + 0.12 = 0.22.
    // The other types add nothing of their own.
    const Case cases[] = {
        {{{"type", "supply_used"}}, "应急蔬菜汤 · 生命 +35", "#8fffd0", "supply_ready", 0.12},
        {{{"type", "resonance_cost_shift"}, {"free", true}}, "时针连锁 · 下一次转动不消耗生命", "#72ffd2", nullptr, 0.12},
        {{{"type", "resonance_cost_shift"}, {"amount", 2}}, "连锁护持 · 下一转生命消耗 -2", "#8feaff", nullptr, 0.12},
        {{{"type", "heal"}, {"amount", 12}}, "血包 +12", "#6df2a4", nullptr, 0.12},
        {{{"type", "phase"}}, "敌人进入第二阶段", "#ffb169", nullptr, 0.12},
        {{{"type", "residual"}}, "残响触发 · 保留 1 点生命", "#b4a2ff", nullptr, 0.12},
        {{{"type", "hatch"}}, "龙卵孵化！", "#ff9869", nullptr, 0.12},
        {{{"type", "intercept"}}, "护卫拦截", "#73c9ff", nullptr, 0.12},
        {{{"type", "player_hurt"}, {"amount", 3}}, "", "", nullptr, 0.12},
        {{{"type", "no_such_type"}}, "", "", nullptr, 0.12},
        {{{"type", "shield_update"}, {"target", 0}, {"value", 4}}, "", "", nullptr, 0.22},
        {{{"type", "damage"}, {"target", 0}, {"amount", 3}, {"kind", "blade"}}, "", "", "magic_shot", 0.475},
        {{{"type", "blocked"}, {"target", 0}}, "", "", "blocked", 0.475},
        {{{"type", "resonance_chain"}, {"icon", "fire"}, {"stage", 0}}, "", "", nullptr, 0.12},
    };
    orvane::Main& m = boot_page();
    make_tough();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.dump());
        // Cleared each time, so that a type without a toast cannot pass or fail on the text left
        // by the one before.
        m.toast->set_text("");
        const std::size_t plays_before = backend->plays.size();
        const double seconds = play({c.event});
        EXPECT_NEAR(seconds, c.seconds, FRAME + 1e-9);
        EXPECT_EQ(m.toast->text(), c.toast);
        if (*c.color) {
            EXPECT_TRUE(engine::colors_near(m.toast->theme_color("font_color"), engine::Color::hex(c.color)));
        }
        if (c.sound) {
            bool heard = false;
            // Starts at the count noted before the event, so a sound from an earlier case is not
            // taken for this one's.
            for (std::size_t i = plays_before; i < backend->plays.size(); ++i) heard = heard || backend->plays[i].id == c.sound;
            EXPECT_TRUE(heard) << c.sound;
        }
    }
    // The sum of a list, the unknown type skipped.
    const double seconds = play({{{"type", "damage"}, {"target", 0}, {"amount", 3}},
                                 {{"type", "mystery"}},
                                 {{"type", "shield_update"}, {"target", 1}, {"value", 2}},
                                 {{"type", "shielded"}, {"target", 0}, {"amount", 1}}});
    // Two hits and a shield update, then one tail: 0.65 s in total. The tail is paid once per
    // list, not once per hit, and the unknown type adds no time.
    EXPECT_NEAR(seconds, 0.075 + 0.1 + 0.075 + 0.4, FRAME + 1e-9);
}

// --- Hits --------------------------------------------------------------------------------------

TEST_F(Playback, SourceReelsCycleOverTheirCandidates) {
    boot_page();
    struct Case {
        std::vector<std::string> icons;
        std::vector<std::string> kinds;
        std::vector<int> reels;
    };
    // Pair hits alternate between the two matching reels, and overload hits go over all three. A
    // kind with a suffix uses the reels of its base icon and shares that icon's cursor, so blade,
    // blade_chain and blade_charm on reels 0 and 2 give 0, 2, 0. A time hit with no time icon
    // showing falls back to all three reels.
    const Case cases[] = {
        {{"fire", "fire", "blade"}, {"pair_charm", "pair_charm", "pair_charm", "pair_charm"}, {0, 1, 0, 1}},
        {{"fire", "fire", "blade"}, {"overload_charm", "overload_charm", "overload_charm", "overload_charm"}, {0, 1, 2, 0}},
        {{"fire", "fire", "blade"}, {"time_equip", "time_equip", "time_equip"}, {0, 1, 2}},
        {{"blade", "fire", "blade"}, {"blade", "blade_chain", "blade_charm"}, {0, 2, 0}},
        {{"fire", "fire", "blade"}, {"fire", "fire_charm", "blade_equip"}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // The cursors carry over from hit to hit within a row, so the order of the kinds matters;
        // a new map starts the next row from its first candidate.
        std::map<std::string, int> cursors;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(playback()._source_reel_index(c.kinds[i], c.icons, cursors), c.reels[i]) << c.kinds[i] << " #" << i;
        }
    }
}

TEST_F(Playback, KindsGiveTheirSoundsSheetsAndNumberSizes) {
    struct Case {
        const char* kind;
        const char* sound;
        const char* sheet;
    };
    // A suffix does not change the effect of the five icon kinds. Triple borrows fire and overload
    // borrows vortex, while the pair, the pet and an unknown kind end up with blade.
    const Case cases[] = {
        {"blade", "hit_blade", "assets/effects/blade.png"},
        {"fire_charm", "hit_fire", "assets/effects/fire.png"},
        {"frost_equip", "hit_frost", "assets/effects/frost.png"},
        {"time_chain", "hit_time", "assets/effects/time.png"},
        {"vortex_charm", "hit_vortex", "assets/effects/vortex.png"},
        {"triple_charm", "hit_fire", "assets/effects/fire.png"},
        {"overload_charm", "hit_vortex", "assets/effects/vortex.png"},
        {"pair_charm", "hit_blade", "assets/effects/blade.png"},
        {"pet_chase", "hit_blade", "assets/effects/blade.png"},
        {"mystery", "hit_blade", "assets/effects/blade.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinPlayback::_impact_sfx_id(c.kind), c.sound) << c.kind;
        EXPECT_EQ(SpinPlayback::effect_sheet_for(c.kind, false), c.sheet) << c.kind;
        // The second argument overrides the kind, and the shield sheet is used whichever kind is
        // hitting.
        EXPECT_EQ(SpinPlayback::effect_sheet_for(c.kind, true), "assets/effects/shield.png") << c.kind;
    }
    // The number grows with the amount, 25 for 9 against 38 for 250, and the flag enlarges it
    // further: 200 with it is bigger than 250 without.
    EXPECT_EQ(SpinPlayback::damage_number_design_size(9, false), 25);
    EXPECT_EQ(SpinPlayback::damage_number_design_size(250, false), 38);
    EXPECT_EQ(SpinPlayback::damage_number_design_size(200, true), 47);

    // The label itself carries the size plus the shared bump.
    boot_page();
    make_tough();
    playback()._spawn_effect(0, "blade", 250, false);
    const auto numbers = effect_children("DamageNumber");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(static_cast<engine::Label*>(numbers[0])->font_size(), 38 + 5);
}

TEST_F(Playback, HitsDrainTheBarOnLandingAndShieldsMoveAtOnce) {
    orvane::Main& m = boot_page();
    make_tough();
    auto* card = page().monster_cards[0].get();
    auto* bar = card->get<engine::ProgressBar>("Content/HPBar");
    auto* shield = card->get<engine::Label>("Content/ShieldText");
    const double start = bar->value();
    // Gives the display 9 points of shield, which the events below use up in two parts: 5, then 4.
    page()._set_monster_shield_display(0, 9);
    harness->step(1);

    playback()._launch_damage_projectile(0, 0, "blade", 12, false);
    // The same gap that separates two hits in an event list, so the second shot leaves while the
    // first is still under way.
    harness->step_seconds(0.075);
    playback()._launch_damage_projectile(1, 0, "fire", 20, false);
    // The bar only ever falls, smoothly: the second drain goes on from wherever the first was.
    double last = bar->value();
    for (int frame = 0; frame < 60; ++frame) {
        harness->step(1);
        EXPECT_LE(bar->value(), last + 1e-9) << frame;
        // The two hits take 12 and 20, so a bar that jumped to its new value on landing would drop
        // by more than 6 in a frame and fail here.
        EXPECT_LT(last - bar->value(), 6.0) << frame;
        last = bar->value();
    }
    EXPECT_NEAR(bar->value(), start - 32, 1e-6) << "the second drain goes on from wherever the first had reached";
    // The card keeps the HP it has been told to show, and both hits must be in it: 12 + 20 = 32.
    EXPECT_NEAR(card->meta_real("display_hp"), start - 32, 1e-6);

    // A damage event with a shield part: the shield text at once, the bar on landing.
    bool done = false;
    m.tree()->start(*main, watch(playback()._play_events({{{"type", "damage"}, {"target", 0}, {"amount", 12},
                                                           {"shield_amount", 5}, {"kind", "blade"}}},
                                                         {"blade", "fire", "frost"}),
                                 &done));
    // Read without a single step after the start: the shield falls from 9 to 4 when the event is
    // handled, not when the shot lands.
    EXPECT_EQ(shield->text(), "◇ 护盾 4");
    // Still in flight after 0.2 s, so the bar has to stand at the earlier value; by the end of the
    // list it has lost another 12, 44 in all.
    harness->step_seconds(0.2);
    EXPECT_NEAR(bar->value(), start - 32, 1e-6);
    ASSERT_TRUE(step_until([&] { return done; }));
    EXPECT_NEAR(bar->value(), start - 44, 1e-6);

    // A shield-absorbed hit: the "blocked" sound, no number, no flash, no drain.
    harness->step_seconds(0.5);
    const std::size_t blocked_before = count_of("blocked");
    const auto image_tint = card->get<engine::Control>("Content/MonsterImage")->modulate();
    EXPECT_NEAR(play({{{"type", "shielded"}, {"target", 0}, {"amount", 4}}}), 0.475, FRAME + 1e-9);
    EXPECT_EQ(count_of("blocked"), blocked_before + 1);
    EXPECT_TRUE(effect_children("DamageNumber").empty());
    // The last 4 points are gone, and an empty shield shows no text rather than a zero.
    EXPECT_EQ(shield->text(), "");
    EXPECT_NEAR(bar->value(), start - 44, 1e-6);
    EXPECT_EQ(card->get<engine::Control>("Content/MonsterImage")->modulate(), image_tint);
    EXPECT_FALSE(playback().hit_flash_tween(0));
}

TEST_F(Playback, TheRedFlashIsKeptAndALongTotalEndsAt680) {
    boot_page();
    make_tough();
    playback()._flash_monster_hit(0);
    auto* image = page().monster_cards[0]->get<engine::Control>("Content/MonsterImage");
    EXPECT_TRUE(engine::colors_near(image->modulate(), engine::Color(1.0f, 0.04f, 0.04f)));
    ASSERT_TRUE(playback().hit_flash_tween(0));
    // The red is applied at once and fades back to white within this time; the tween must then be
    // forgotten, or a finished flash would still look active.
    harness->step_seconds(0.4);
    EXPECT_TRUE(engine::colors_near(image->modulate(), engine::Color::white()));
    EXPECT_FALSE(playback().hit_flash_tween(0));

    auto* total = page().total_damage_label.get();
    // A short amount stays at the minimum width of 176, so its left edge is at 680 - 176 = 504. A
    // long one widens the label, which has to grow to the left to keep its right edge.
    for (std::int64_t amount : {7LL, 123456789012345LL}) {
        playback()._show_total_damage(amount);
        // The width follows from the text, so a step is taken before the box is measured.
        harness->step(1);
        EXPECT_NEAR(total->position().x + total->size().x, 680.0f, 0.01f) << amount;
        EXPECT_FLOAT_EQ(total->position().y, 188.0f);
        EXPECT_GE(total->size().x, 176.0f);
    }
    EXPECT_GT(total->size().x, 176.0f);
    EXPECT_EQ(total->text(), "总伤害  123456789012345");
    EXPECT_EQ(total->font_size(), 24 + 5);
    EXPECT_TRUE(engine::colors_near(total->theme_color("font_color"), engine::Color::hex("#ff4d57")));
    playback()._clear_total_damage();
    EXPECT_FALSE(total->is_visible());
}

// --- Drops -------------------------------------------------------------------------------------

TEST_F(Playback, DropBatchesLastByTheirSizeAndPulseTheStrongestRarity) {
    struct Case {
        std::vector<int> targets;
        double seconds;
    };
    // One drop takes 1.18 s and a second adds 0.06 s, since the flights overlap instead of
    // queuing. Target 7 has no card to start from, so that batch has nothing to animate.
    const Case cases[] = {{{0}, 1.18}, {{0, 1}, 1.24}, {{7}, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets.size());
        orvane::Main& m = boot_page({"stage=" + std::to_string(stage_with_two_monsters())});
        make_tough();
        std::vector<engine::Record> deaths;
        const char* rarities[] = {"blue", "purple"};
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
            deaths.push_back({{"type", "death"},
                              {"target", c.targets[i]},
                              {"equipment_drop", m.equipment->add_item("helmet", rarities[i % 2])},
                              {"seed_drop", {{"crop_id", "beet"}, {"amount", 2}, {"name", "甜菜种子"}}}});
        }
        bool done = false;
        const double start = harness->tree().time();
        m.tree()->start(m, watch(playback()._play_equipment_drop_batch(deaths), &done));
        const bool animated = c.seconds > 0;
        // Read straight after the start, before any step: an empty batch has to finish without
        // waiting even one frame.
        EXPECT_EQ(done, !animated) << "nothing to animate returns at once";
        ASSERT_TRUE(step_until([&] { return done; }));
        EXPECT_NEAR(harness->tree().time() - start, c.seconds, FRAME + 1e-9);
        if (!animated) continue;
        const auto& strongest = c.targets.size() > 1 ? "purple" : "blue";
        const orvane::Rgb rgb = orvane::EquipmentDB::rarity_color(strongest);
        const engine::Color expected = engine::Color::rgba8(rgb.r, rgb.g, rgb.b).lightened(0.18f);
        // The tint is read right at the end of the batch, while the pulse still shows. With a blue
        // and a purple item it takes the purple, although the blue comes first.
        EXPECT_TRUE(engine::colors_near(page().equipment_button->modulate(), expected, 0.02f));
        harness->step_seconds(0.25);  // the last pair still fades for 0.2 s at the buttons
        EXPECT_EQ(effect_children("EquipmentDrop").size(), 0u) << "every visual is freed by its flight";
        EXPECT_EQ(effect_children("SeedDrop").size(), 0u);
        // One confirming sound for the whole batch, even when two items arrive.
        EXPECT_EQ(count_of("ui_confirm"), 1u);
    }
}

TEST_F(Playback, TheDropToastNamesTheBestItemSeedsAndMaterials) {
    const engine::Record blue = {{"name", "蓝盔"}, {"rarity", "blue"}};
    const engine::Record purple = {{"name", "紫甲"}, {"rarity", "purple"}};
    const engine::Record blue_late = {{"name", "蓝靴"}, {"rarity", "blue"}};
    const std::vector<engine::Record> seeds = {{{"amount", 2}}, {{"amount", 1}}, {{"amount", 2}}};
    // The best rarity gives the name, while the count covers all items and the seed amounts are
    // added up: 2 + 1 + 2 = 5.
    EXPECT_EQ(SpinPlayback::drop_toast_text({blue, purple, blue_late}, seeds, {}), "获得 紫甲 ×3 · 种子 ×5");
    // With equal rarity the first item keeps its place, and without seeds their part is left out.
    EXPECT_EQ(SpinPlayback::drop_toast_text({blue, blue_late}, {}, {}), "获得 蓝盔 ×2");
    const engine::Record boss = {{"type", "death"}, {"purification_drop", {{"parts", 3}, {"cores", 1}}}};
    const engine::Record normal = {{"type", "death"}, {"purification_drop", {{"parts", 1}, {"cores", 0}}}};
    EXPECT_EQ(SpinPlayback::drop_toast_text({blue}, {{{"amount", 1}}}, {boss}), "获得 蓝盔 ×1 · 种子 ×1\n净水工程 · 零件 ×3 · 核心 ×1");
    // Materials go on a second line, and a zero amount of cores is dropped instead of being
    // written as ×0.
    EXPECT_EQ(SpinPlayback::drop_toast_text({blue}, {}, {normal}), "获得 蓝盔 ×1\n净水工程 · 零件 ×1");

    orvane::Main& m = boot_page();
    m.pending_equipment_drops = {blue, purple, blue_late};
    m.pending_seed_drops = seeds;
    playback()._show_drop_toast({});
    const orvane::Rgb rgb = orvane::EquipmentDB::rarity_color("purple");
    EXPECT_TRUE(engine::colors_near(m.toast->theme_color("font_color"), engine::Color::rgba8(rgb.r, rgb.g, rgb.b)));
    // Showing the toast uses up both pending lists; if they were kept, the next toast would count
    // the same drops again.
    EXPECT_TRUE(m.pending_equipment_drops.empty());
    EXPECT_TRUE(m.pending_seed_drops.empty());
}

// --- The pet beside the hero and the hub ---------------------------------------------------------

TEST_F(Playback, TheCompanionShowsFromTheChaseLevelAndTheHubFollowsTheGuide) {
    orvane::Main& m = boot_page();
    auto* companion = page().pet_companion.get();
    EXPECT_FALSE(companion->is_visible()) << "no pet";
    EXPECT_EQ(m._equipped_pet_id(), "");
    equip_pet(9);
    // Level 9 is one below the chase level, so the pet is equipped but stays hidden; at 10 it
    // appears.
    EXPECT_FALSE(companion->is_visible());
    m.cultivation->pet_progress[m._equipped_pet_id()] = orvane::PetEntry{10, 0};
    // Progress was written directly, so the companion has to be refreshed to notice the new level.
    m._refresh_pet_companion();
    EXPECT_TRUE(companion->is_visible());
    EXPECT_FLOAT_EQ(companion->size().x, 56.0f);
    // The pivot is the middle of the bottom edge, x = 28 for a width of 56, so scaling or turning
    // keeps the pet's feet in place.
    EXPECT_EQ(companion->pivot(), engine::Vec2(companion->size().x * 0.5f, companion->size().y));

    // Starts from default arrival flags, so the first caption does not depend on how the boot left
    // them; unlocking the fourth scene then changes it at the next refresh.
    m.cultivation->arrival = orvane::ArrivalFlags{};
    m._refresh_coin_displays();
    EXPECT_EQ(page().daily_button->text(), "河湾计划");
    m.cultivation->fourth_scene_unlocked = true;
    m._refresh_coin_displays();
    EXPECT_EQ(page().daily_button->text(), "每日委托");
}

}  // namespace
}  // namespace battle_screen_test
