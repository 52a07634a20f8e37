// Pictures of the spin's playback as a player sees it, staged headless and written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp): the reels mid-spin, the hit effects and the total, the red
// flash, the three shows, a drop popping out and flying home, the pet beside the hero, a
// two-line drop toast and a toast over an open overlay. Each must be written and not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "battle_screen_fixture.hpp"
#include "engine/ui/color_rect.hpp"
#include "scripts/main/battle_feedback.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/spin_playback.hpp"

namespace battle_screen_test {
namespace {

// Lets a test see when a task ends: awaits it, then raises the flag. The task is taken by value so
// the coroutine's own frame holds it; `done` is a plain pointer and must outlive the wait.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class PlaybackCaptures : public BattleScreen {
protected:
    std::string out_dir() const {
        const char* dir = std::getenv("ORVANE_CAPTURE_DIR");
        return dir ? dir : "/tmp";
    }
    // Captures the view and checks it holds a picture, not one flat colour.
    void capture(const std::string& name) {
        SCOPED_TRACE(name);
        const std::string path = out_dir() + "/playback_" + name + ".png";
        ASSERT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
        auto image = harness->render();
        ASSERT_TRUE(image);
        // The size is fixed because the pictures are meant to show the whole 720 × 1280 page.
        EXPECT_EQ(image->width(), 720);
        EXPECT_EQ(image->height(), 1280);
        std::set<std::uint32_t> colours;
        engine::PixelImage& picture = *image;
        // Stops as soon as 64 colours are found, well past the 16 required below, so a rich
        // picture needs few samples.
        for (int y = 0; y < image->height() && colours.size() < 64; y += 37) {
            for (int x = 0; x < image->width() && colours.size() < 64; x += 29) colours.insert(picture.row(y)[x]);
        }
        EXPECT_GE(colours.size(), 16u) << "a blank picture";
    }
    // Runs a task to its end: starts it on the tree through `watch`, then steps the harness until
    // the flag is raised.
    void wait_for(engine::Task task) {
        bool done = false;
        main->tree()->start(*main, watch(std::move(task), &done));
        ASSERT_TRUE(step_until([&] { return done; }));
    }
    void set_reels(const std::string& icon) {
        for (auto& reel : main->model->reel_result) reel = icon;
    }
    orvane::SpinPlayback& playback() { return *main->spin_playback; }
    orvane::BattleFeedback& feedback() { return *main->battle_feedback; }
};

TEST_F(PlaybackCaptures, ReelsMidSpinAndTheHits) {
    boot();
    ASSERT_TRUE(harness->press("SpinButton"));
    // Half a second after the press the reels should still be turning.
    harness->step_seconds(0.5);
    capture("reels_mid_spin");

    // A forced triple: its hits landing, then its total after the playback.
    for (const char* icon : {"fire", "blade"}) {
        boot();
        // Plenty of life keeps the triple's damage from emptying the stage. The maximum is raised
        // too, so that life does not exceed it.
        for (auto& mob : main->model->monsters) {
            mob["hp"] = 5000;
            mob["max_hp"] = 5000;
        }
        main->_refresh_all();
        // The model resolves the whole spin at once and returns its events; the page has shown
        // nothing yet. The reels are then set by hand, because the spin button's animation is
        // bypassed.
        const orvane::SpinResult result = main->model->spin({icon, icon, icon});
        for (int i = 0; i < 3; ++i) main->battle_page->_set_reel(i, icon);
        const auto& list = engine::get_list(result, "events");
        std::vector<engine::Record> events(list.begin(), list.end());
        if (std::string(icon) == "fire") {
            // Fire is started and not awaited, so the picture at 0.3 seconds catches its effects
            // midway. Blade below is played to the end, because the total appears after the hits.
            main->tree()->start(*main, playback()._play_events(events, {icon, icon, icon}, true));
            main->_show_toast("三个相同！炽焰爆发");
            harness->step_seconds(0.3);
            capture("effects");
        } else {
            wait_for(playback()._play_events(events, {icon, icon, icon}, true));
            main->_refresh_all();
            harness->step_seconds(0.25);
            // Checked before the capture, since a page without the total would still pass as a
            // picture that is not blank.
            ASSERT_TRUE(main->battle_page->total_damage_label->is_visible());
            capture("total");
        }
    }

    // Hits in flight: projectiles leaving their reels, effects and numbers landing.
    boot();
    main->model->monsters[0]["hp"] = 5000;
    main->model->monsters[0]["max_hp"] = 5000;
    main->_refresh_all();
    harness->step(1);
    const char* kinds[] = {"blade", "fire", "frost_chain", "time", "vortex_charm"};
    // Five hits on monster 0, taking reels 0, 1, 2, 0, 1 in turn, with the amounts 12, 49, 86, 123
    // and 160.
    for (int k = 0; k < 5; ++k) playback()._launch_damage_projectile(k % 3, 0, kinds[k], 12 + 37 * k, false);
    harness->step_seconds(0.3);
    capture("hits_in_flight");
}

TEST_F(PlaybackCaptures, TheRedFlash) {
    boot();
    playback()._flash_monster_hit(0);
    // The running tween would go on changing the tint while time is stepped. Killing it lets the
    // red set by hand below hold until the picture.
    if (auto flash = playback().hit_flash_tween(0)) flash->kill();
    auto* image = main->battle_page->monster_cards[0]->get<engine::Control>("Content/MonsterImage");
    ASSERT_NE(image, nullptr);
    image->set_modulate(engine::Color(1.0f, 0.04f, 0.04f));
    harness->step_seconds(0.03);
    capture("hit_flash");
}

TEST_F(PlaybackCaptures, TheShows) {
    // One show to picture: the resonance state and reels it needs, and how many seconds after its
    // start to capture. `start` is a function because the feedback object belongs to a page that
    // is booted later, inside the loop.
    struct Show {
        const char* name;
        std::int64_t streak;
        const char* tuned;
        const char* reels;  // nullptr: left as they are
        double delay;
        std::function<engine::Task(orvane::BattleFeedback&)> start;
    };
    const Show shows[] = {
        {"resonance_chain", 5, "vortex", "vortex", 0.28,
         [](orvane::BattleFeedback& f) { return f._resonance_chain_feedback("vortex", 3, "万象连潮"); }},
        {"resonance_burst", 5, "fire", nullptr, 0.32,
         [](orvane::BattleFeedback& f) { return f._resonance_burst_feedback("fire"); }},
        {"lucky_triple", 4, "blade", "blade", 0.28,
         [](orvane::BattleFeedback& f) { return f._lucky_triple_feedback("blade"); }},
    };
    for (const Show& show : shows) {
        boot();
        main->model->all_different_streak = show.streak;
        main->model->resonance_tuned_icon = show.tuned;
        if (show.reels) set_reels(show.reels);
        // The refresh comes after the state is set and before the show starts, so the show plays
        // over a strip that matches its points and tuning.
        main->_refresh_all();
        main->tree()->start(*main, show.start(feedback()));
        harness->step_seconds(show.delay);
        capture(show.name);
    }
}

TEST_F(PlaybackCaptures, ADropPopsOutAndFliesHome) {
    // Plays the same drop twice from a new page and captures it at two moments: 0.36 seconds for
    // the pop, 0.84 for the flight. The delays do not add up, as each counts from its own start.
    for (const auto& [name, delay] : {std::pair<const char*, double>{"equipment_drop", 0.36}, {"equipment_fly", 0.84}}) {
        boot();
        const auto helmet = main->equipment->add_item("helmet", "purple");
        const engine::Record seed = main->cultivation->add_random_seed_drop().to_record();
        // A single death event carries both the helmet and the seed, so one batch has two things
        // to show.
        main->tree()->start(*main, playback()._play_equipment_drop_batch(
                                       {{{"type", "death"}, {"target", 0}, {"equipment_drop", helmet}, {"seed_drop", seed}}}));
        harness->step_seconds(delay);
        capture(name);
    }
}

TEST_F(PlaybackCaptures, ThePetTheDropToastAndAToastOverAnOverlay) {
    boot();
    const auto pet = main->equipment->add_item("pet", "purple", "rain_sparrow");
    const std::string id = engine::get_text(pet, "id");
    // Owning the pet is not enough: it is equipped by its id, and its progress is stored under the
    // same id before the refresh draws it.
    main->equipment->equip(id);
    main->cultivation->pet_progress[id] = orvane::PetEntry{10, 0};
    main->_refresh_all();
    harness->step_seconds(0.25);
    capture("pet_companion");

    const orvane::Rgb purple = orvane::EquipmentDB::rarity_color("purple");
    // The line break in the text makes this the two-line toast; its colour is the purple rarity's.
    main->_show_toast("获得 星纹护盔 ×2 · 种子 ×3\n净水工程 · 零件 ×4 · 核心 ×1",
                      engine::Color::rgba8(purple.r, purple.g, purple.b));
    harness->step_seconds(0.1);
    capture("drop_toast");

    // A dark sheet over the full page stands in for an open overlay. The layer takes ownership and
    // returns a plain pointer, used here to size it.
    auto* shade = main->overlay_layer->add_child(
        std::make_unique<engine::ColorRect>(engine::Color(0.01f, 0.02f, 0.025f, 0.72f), "Shade"));
    shade->set_rect(engine::Rect2(0, 0, 720, 1280));
    main->_show_toast("共鸣已满 · 下一次必定爆发", engine::Color::hex("#ff9b72"));
    harness->step_seconds(0.1);
    capture("toast_over_overlay");
}

}  // namespace
}  // namespace battle_screen_test
