// The station page's frame: rebuilds only on a new fingerprint, the stage picture and its water,
// the completion banner, the motion rules, the live texts and the layout self-check.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/purification_water_effect.hpp"
#include "tests/town_station/station_page_support.hpp"

namespace town_station_test {
namespace {

using orvane::PurificationView;

// Each test opens the station through the shared fixture, changes the project or a beaver
// directly, calls refresh and reads the page's public fields and named widgets. Refresh is the
// step that carries model changes into the page, so a test that skips it would look at the old
// state. Timed effects are checked by stepping the harness past known moments, while cuts are
// checked with no step in between because they must take effect at once. Tests with several cases
// reopen the station or reset the stage so that one case does not lean on the last.
class StationPage : public StationPageScreen {};

TEST_F(StationPage, PassingSecondsKeepWidgetsAndFocusAndAHeartRebuilds) {
    PurificationView& page = open_station(1);
    run_build(10);
    page.refresh();
    harness->step(1);
    auto* visit = station_node<engine::Button>("VisitBuilders");
    ASSERT_TRUE(visit);
    visit->grab_focus();
    // A node reference turns false once its node is freed, so it shows whether the first child
    // survived a refresh or was replaced by a rebuild.
    const engine::NodeRef<engine::Node> first(page.content->child(0));
    const std::uint64_t hash = page.last_refresh_hash;

    const std::string before = page.countdown ? page.countdown->text() : "";
    for (int second = 0; second < 3; ++second) {
        // Only the remaining time changes here, so the fingerprint must stay equal while the
        // countdown text still moves on.
        project().construction_remaining -= 1;
        harness->step_seconds(1);
        page.refresh();
    }
    harness->step(1);
    EXPECT_TRUE(first) << "seconds alone rebuilt the content";
    EXPECT_EQ(page.last_refresh_hash, hash);
    EXPECT_TRUE(visit->has_focus());
    ASSERT_TRUE(page.countdown);
    EXPECT_NE(page.countdown->text(), before) << "the status line missed the seconds";

    // Loyalty is part of the fingerprint, so going from 5 to 4 must replace the content, unlike
    // the passing seconds above.
    beaver("libao").loyalty = 4;
    page.refresh();
    harness->step(1);
    EXPECT_FALSE(first) << "a heart change did not rebuild";
    // The old pointer belongs to the replaced content, so the button is looked up again by name.
    auto* again = station_node<engine::Button>("VisitBuilders");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->has_focus()) << "the focus did not come back by name";
}

TEST_F(StationPage, SurveyWhileShownCrossFadesAndShowsTheBanner) {
    PurificationView& page = open_station(0);
    harness->step_seconds(0.5);  // the page's own fade-in is over
    // The survey at stage 0 has no building time: starting it moves the stage to 1 at once, with
    // no seconds to step through.
    ASSERT_TRUE(project().start_build(*main->cultivation, *main->beaver_state));
    ASSERT_EQ(project().stage, 1);
    page.refresh();
    EXPECT_EQ(page.last_stage, 1);
    EXPECT_TRUE(page.transition_active);
    EXPECT_TRUE(page.previous_stage_picture->is_visible());
    ASSERT_TRUE(page.completion_banner->is_visible());
    EXPECT_EQ(station_node<engine::Label>("CompletionTitle")->text(), "污染水井 · 完成");
    EXPECT_EQ(station_node<engine::Label>("CompletionReward")->text(), "材料追踪 · 每种资源都有去处");
    EXPECT_EQ(page.headline->text(), "净水工程  1/5");

    // By 1.3 s the cross-fade is over and the banner, after its 0.35 s rise, rests at its final
    // place.
    harness->step_seconds(1.3);
    EXPECT_FALSE(page.transition_active);
    EXPECT_FALSE(page.previous_stage_picture->is_visible());
    EXPECT_EQ(page.completion_banner->position(), engine::Vec2(70, 428));
    harness->step_seconds(1.4);  // 2.7 s: still in its 2.6 s stay after the 0.35 s rise
    EXPECT_TRUE(page.completion_banner->is_visible());
    // The total is now 1.3 + 1.4 + 0.8 = 3.5 s. Rise and stay end at 0.35 + 2.6 = 2.95 s, which
    // leaves 0.55 s for the fade-out to finish.
    harness->step_seconds(0.8);
    EXPECT_FALSE(page.completion_banner->is_visible()) << "the banner did not fade out";
}

TEST_F(StationPage, ReducedMotionShowsTheBannerAtOnceWithoutCrossFade) {
    PurificationView& page = open_station(0, "project", true);
    ASSERT_TRUE(project().start_build(*main->cultivation, *main->beaver_state));
    page.refresh();
    EXPECT_FALSE(page.transition_active);
    EXPECT_FALSE(page.previous_stage_picture->is_visible());
    ASSERT_TRUE(page.completion_banner->is_visible());
    // No step has run since the refresh, so full opacity and the final position prove that the
    // rise was skipped and not merely quick.
    EXPECT_FLOAT_EQ(page.completion_banner->modulate().a, 1.0f);
    EXPECT_EQ(page.completion_banner->position(), engine::Vec2(70, 428));
    harness->step_seconds(3.4);
    EXPECT_FALSE(page.completion_banner->is_visible()) << "the fade-out must run with motion reduced";
}

TEST_F(StationPage, AStageReachedWhileHiddenComesPlainly) {
    PurificationView& page = open_station(1);
    run_build(5);
    page.refresh();
    main->_set_world_page("battle");
    harness->step(1);
    ASSERT_FALSE(page.is_visible());
    // Six seconds against the five remaining finish the build, so the stage goes from 1 to 2 while
    // the page is hidden.
    project().advance_world(6, false, *main->cultivation, *main->beaver_state);
    ASSERT_EQ(project().stage, 2);
    // This refresh takes stage 2 into last_stage while hidden, so the page has no stage change
    // left to celebrate when it is shown again.
    page.refresh();
    EXPECT_EQ(page.last_stage, 2);
    main->_set_world_page("purification");
    page.refresh();
    harness->step(1);
    EXPECT_FALSE(page.completion_banner->is_visible());
    EXPECT_FALSE(page.previous_stage_picture->is_visible());
    EXPECT_FALSE(page.transition_active);
    EXPECT_EQ(page.headline->text(), "净水工程  2/5");
}

TEST_F(StationPage, HidingCutsTheBannerAndTheCrossFade) {
    PurificationView& page = open_station(0);
    ASSERT_TRUE(project().start_build(*main->cultivation, *main->beaver_state));
    page.refresh();
    ASSERT_TRUE(page.transition_active);
    main->_set_world_page("battle");
    // No frame is stepped after the page switch: hiding itself must end both effects, or they
    // would still be there on the next showing.
    EXPECT_FALSE(page.completion_banner->is_visible());
    EXPECT_FALSE(page.previous_stage_picture->is_visible());
    EXPECT_FALSE(page.transition_active);
}

TEST_F(StationPage, WaterParametersFollowTheStagesOwnPictures) {
    PurificationView& page = open_station(0);
    for (std::int64_t stage = 0; stage <= 5; ++stage) {
        project().stage = stage;
        page.refresh();
        const orvane::WaterParams params = orvane::WaterParams::from(*page.water_material);
        SCOPED_TRACE(stage);
        EXPECT_NEAR(params.atlas_uv_scale.x, 1.0 / 3.0, 1e-6);
        EXPECT_NEAR(params.atlas_uv_scale.y, 0.5, 1e-6);
        // The stages fill a grid of three columns and two rows, row by row. Stage 4 gives column 4
        // % 3 = 1 and row 4 / 3 = 1 by integer division, so its offset is (1/3, 1/2).
        EXPECT_NEAR(params.atlas_uv_offset.x, double(stage % 3) / 3.0, 1e-6);
        EXPECT_NEAR(params.atlas_uv_offset.y, double(stage / 3) / 2.0, 1e-6);
    }
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

// A second page over an asset folder without the stages' own pictures draws atlas cells.
TEST_F(StationPage, WaterParametersOfAtlasCells) {
    open_station(0);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "orvane_station_atlas_only";
    // Leftovers of an interrupted run go first, since creating a link whose name already exists
    // throws.
    std::filesystem::remove_all(root);
    const std::filesystem::path assets = std::filesystem::path(harness->textures().asset_root()) / "assets";
    // The purification folder is a real directory, not a link, so that its parts can be linked one
    // by one and the stages folder left out.
    std::filesystem::create_directories(root / "assets" / "purification");
    for (const char* part : {"fonts", "ui", "town", "ranch", "farming", "beavers"})
        if (std::filesystem::exists(assets / part))
            std::filesystem::create_directory_symlink(assets / part, root / "assets" / part);
    for (const char* part : {"ui", "effects", "station_stages.png"})
        std::filesystem::create_symlink(assets / "purification" / part, root / "assets" / "purification" / part);
    {
        engine::TextureCache cache(harness->textures().renderer(), root.string());
        auto built = std::make_unique<PurificationView>(cache, main->clock());
        built->setup(project(), *main->cultivation, *main->beaver_state, *main->model);
        auto* page = main->add_child(std::move(built));
        ASSERT_TRUE(page->frame_built());
        for (std::int64_t stage : {0, 4}) {
            project().stage = stage;
            page->refresh();
            const orvane::WaterParams params = orvane::WaterParams::from(*page->water_material);
            // The texture region already picks the cell, so the water needs no further scale or
            // offset, unlike with a stage's own picture.
            EXPECT_EQ(params.atlas_uv_scale, engine::Vec2(1, 1)) << stage;
            EXPECT_EQ(params.atlas_uv_offset, engine::Vec2(0, 0)) << stage;
            // Cells are 512 pixels square: stage 0 starts at (0, 0) and stage 4 at (512, 512).
            EXPECT_EQ(page->stage_picture->texture().region,
                      engine::Rect2(float(stage % 3) * 512, float(stage / 3) * 512, 512, 512));
        }
        // Other files may be absent under this thin root; only a failed load from the stages
        // folder counts, because the page must fall back without trying those pictures.
        for (const std::string& failed : cache.failed_loads()) {
            EXPECT_EQ(failed.find("purification/stages"), std::string::npos) << failed;
        }
        // The page was built on the cache local to this block, so it is freed and a frame stepped
        // before the cache goes out of scope.
        page->remove_and_free();
        harness->step(1);
    }
    // This deletes the links themselves and not the asset folders they point to.
    std::filesystem::remove_all(root);
}

TEST_F(StationPage, MovingOnlyWhileShownWithMotionOn) {
    PurificationView& page = open_station(3);
    // With no loops the checks further down would pass without testing anything.
    ASSERT_FALSE(page.effect_loops.empty());
    struct Case {
        bool shown, reduced, moving;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        // The page is shown before the toggle is pressed and hidden only afterwards, since the
        // press goes through the page's own button.
        main->_set_world_page("purification");
        harness->step(1);
        // The setting carries over between cases, so the button is pressed only on a difference:
        // not for the first case, once to reduce motion, once to restore it.
        if (page.reduced_motion != c.reduced) {
            ASSERT_TRUE(harness->press("MotionToggle"));
        }
        if (!c.shown) main->_set_world_page("battle");
        harness->step(1);
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " reduced " << c.reduced);
        EXPECT_EQ(page.water_material->param_bool("moving"), c.moving);
        for (auto& loop : page.effect_loops) EXPECT_EQ(loop->is_playing(), c.moving);
        const double time = page.animation_time;
        harness->step(3);
        // Three frames must advance the clock only when moving; otherwise it has to keep its exact
        // value.
        EXPECT_EQ(page.animation_time > time, c.moving);
    }
}

// The drawn river moves with motion on and stands still with it reduced; the sky never moves.
TEST_F(StationPage, TheDrawnWaterMovesOnlyWithMotion) {
    for (const bool reduced : {false, true}) {
        open_station(3, "project", reduced).effects_layer->hide();  // the water alone
        harness->step_seconds(0.5);  // past the page's fade-in
        // Copies a band of the rendered frame, 600 pixels wide from x = 60, so that two moments
        // can be compared pixel by pixel.
        const auto rows = [this](int top, int bottom) {
            auto image = harness->render();
            std::vector<std::uint32_t> pixels;
            for (int y = top; y < bottom; ++y)
                for (int x = 60; x < 660; ++x) pixels.push_back(image->row(y)[x]);
            return pixels;
        };
        const auto sky = rows(200, 260), river = rows(430, 590);
        harness->step_seconds(0.7);
        // The sky is the control: if it changed, a fade or another page-wide change could explain
        // a difference in the river.
        EXPECT_EQ(rows(200, 260), sky) << "reduced " << reduced;
        EXPECT_EQ(rows(430, 590) != river, !reduced) << "reduced " << reduced;
    }
}

TEST_F(StationPage, MotionToggleSavesTheSettingAndCutsTheCrossFade) {
    PurificationView& page = open_station(0);
    int settings = 0, changes = 0;
    page.settings_changed.connect([&settings] { ++settings; });
    project().changed.connect([&changes] { ++changes; });
    ASSERT_TRUE(project().start_build(*main->cultivation, *main->beaver_state));
    // Starting the survey may have announced changes of its own, so the count restarts here and
    // the single change expected below belongs to the toggle.
    changes = 0;
    page.refresh();
    ASSERT_TRUE(page.transition_active);
    ASSERT_TRUE(harness->press("MotionToggle"));
    EXPECT_TRUE(page.reduced_motion);
    EXPECT_TRUE(project().reduced_motion);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(station_node<engine::Button>("MotionToggle")->text(), "动效 静");
    EXPECT_FALSE(page.transition_active);
    EXPECT_FALSE(page.previous_stage_picture->is_visible());
    // Reducing motion ends the cross-fade at once but must not take away the completion message in
    // the middle of its stay.
    EXPECT_TRUE(page.completion_banner->is_visible()) << "the banner stays through its fade-out";
}

TEST_F(StationPage, WeeklyClockCountsToMondayInBeijing) {
    struct Case {
        double now;
        const char* text;
    };
    // The first instant is the turn itself, so a whole week of 7 x 24 = 168 hours lies ahead; the
    // second is one second earlier and shows just that second.
    for (const Case c : {Case{1704038400.0, "下次轮换 168小时00分 · 北京时间周一"},
                         Case{1704038399.0, "下次轮换 1秒 · 北京时间周一"}}) {
        // The clock is set before the station opens, so the page is built with this case's time.
        clock.set_now(c.now);
        PurificationView& page = open_station(4, "action");
        harness->step(1);
        ASSERT_TRUE(page.clock_label);
        EXPECT_EQ(page.clock_label->text(), c.text);
    }
}

TEST_F(StationPage, StatusLineAndStageNameFollowTheBuilder) {
    struct Case {
        const char* label;
        std::int64_t stage;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as their argument.
        void (*setup)(StationPage&);
        const char* status;
        const char* stage_name;
    };
    const Case cases[] = {
        {"needs missing", 1, [](StationPage&) {}, "农场加工 · 制作应急蔬菜汤", "修复地基 · 筹备物资"},
        {"builder locked", 2,
         [](StationPage& t) {
             // All needs are given first so that the builder is the only thing in the way; the
             // first row shows the text for missing needs.
             t.submit_all();
             t.beaver("dali").unlocked = false;
         },
         "需要大力狸施工 · 去城镇认识他", "建造过滤池 · 筹备物资"},
        {"builder without hearts", 2,
         [](StationPage& t) {
             t.submit_all();
             t.beaver("dali").loyalty = 0;
         },
         "大力狸需要恢复忠心 · 去城镇送礼", "建造过滤池 · 筹备物资"},
        {"builder on a job", 3,
         [](StationPage& t) {
             t.submit_all();
             t.project().farm_worker = "dali";
         },
         "请先在派工页让大力狸离开岗位", "重启动力室 · 筹备物资"},
        {"running", 3, [](StationPage& t) { t.run_build(20); }, "大力狸正在施工 · 20秒", "重启动力室 · 施工中"},
        {"paused", 1,
         [](StationPage& t) {
             // 75 seconds read as 1 minute 15 in the status, and loyalty 0 pauses the build
             // without losing that time.
             t.run_build(75);
             t.beaver("libao").loyalty = 0;
         },
         "狸宝已暂停，请去城镇恢复忠心 · 1分15秒", "修复地基 · 施工暂停"},
        {"survey", 0, [](StationPage&) {}, "材料追踪 · 每种资源都有去处", "污染水井 · 待勘查"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PurificationView& page = open_station(c.stage);
        c.setup(*this);
        page.refresh();
        harness->step(1);
        ASSERT_TRUE(page.countdown);
        EXPECT_EQ(page.countdown->text(), c.status);
        EXPECT_EQ(page.stage_name->text(), c.stage_name);
    }
}

TEST_F(StationPage, AStalledBuilderStandsStill) {
    PurificationView& page = open_station(1);
    run_build(30);
    beaver("libao").loyalty = 0;
    page.refresh();
    // A paused build keeps its builder and hammer on the picture; only their motion stops.
    ASSERT_TRUE(page.builder_sprite->is_visible());
    ASSERT_TRUE(page.hammer->is_visible());
    // Twenty frames would show any drift in position or rotation, so the resting values below
    // prove that nothing moved.
    harness->step(20);
    EXPECT_FALSE(page.builder_sprite->is_playing());
    EXPECT_EQ(page.builder_sprite->position(), engine::Vec2(543, 544));
    EXPECT_FLOAT_EQ(page.hammer->rotation(), 0.0f);

    // Loyalty above zero resumes the same build, with no new start needed.
    beaver("libao").loyalty = 3;
    page.refresh();
    harness->step(20);
    EXPECT_TRUE(page.builder_sprite->is_playing());
    EXPECT_EQ(page.builder_id, "libao");
}

TEST_F(StationPage, SelectTabIgnoresUnknownAndRepeatedIds) {
    PurificationView& page = open_station(5);
    std::vector<std::string> sounds;
    page.sfx_requested.connect([&sounds](const std::string& id) { sounds.push_back(id); });
    // The first id is no tab and the second is already active, so neither may make a sound. A real
    // change plays one, which the press on the crew tab confirms.
    page.select_tab("market");
    page.select_tab("project");
    EXPECT_TRUE(sounds.empty());
    ASSERT_TRUE(harness->press("Tab_crew"));
    EXPECT_EQ(page.active_tab, "crew");
    EXPECT_EQ(sounds, std::vector<std::string>{"ui_confirm"});
    // The tabs are skinned again: only the active one wears the selected face.
    for (std::string_view tab : PurificationView::TABS) {
        auto* button = station_node<engine::Button>("Tab_" + std::string(tab));
        ASSERT_TRUE(button);
        auto face = std::dynamic_pointer_cast<engine::StyleBoxTexture>(button->style_override("normal"));
        // The cast yields null for another kind of style, so both pointers are checked before the
        // texture's name is read.
        ASSERT_TRUE(face && face->texture().texture);
        EXPECT_EQ(face->texture().texture->name().find("button_selected") != std::string::npos, tab == "crew") << tab;
    }
}

TEST_F(StationPage, EveryTabFitsItsPanelsAtEveryStage) {
    PurificationView& page = open_station(0);
    for (std::int64_t stage = 0; stage <= 5; ++stage) {
        project().stage = stage;
        // Needs and building time are cleared for each stage, so every tab is laid out for a
        // project with nothing submitted and no build running.
        project().submitted.clear();
        project().construction_remaining = 0;
        for (std::string_view tab : PurificationView::TABS) {
            page.active_tab = std::string(tab);
            page.refresh();
            harness->step(1);
            // Each finding becomes its own failure with stage and tab, so one run lists every
            // label that does not fit.
            for (const std::string& issue : page.text_border_issues())
                ADD_FAILURE() << "stage " << stage << " tab " << tab << ": " << issue;
        }
    }
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

}  // namespace
}  // namespace town_station_test
