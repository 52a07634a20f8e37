// The town page as the player meets it: the new game's island, the home's stages and its
// construction display, what a press on the home opens, the beaver buttons after a refresh,
// the cloud and libao's bob, and the reactions to a finished home and to a newly unlocked
// beaver (sounds, the gratitude, the arrival).
#include <string>
#include <vector>

#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/beaver_db.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

using orvane::BeaverTownView;

// The tests change the beaver state, let the page catch up through a refresh or a frame, and then
// read its nodes by name. Reactions such as the gratitude and an arrival start at the end of a
// frame, so a step stands between the cause and most checks. Sounds are counted by name, which
// shows whether a reaction ran once, twice or not at all.
class TownPage : public TownStationScreen {
protected:
    // Asked from the main screen on each call, so it is usable only after a world has been booted.
    orvane::BeaverState& beavers() { return *main->beaver_state; }

    engine::Button* beaver_button(const std::string& id) { return town_node<engine::Button>("TownBeaver_" + id); }

    // Counts by texture, so hearts drawn with another image do not count. The beaver must have a
    // button with a heart row, since both are used without a check.
    int full_hearts(const std::string& id) {
        auto* row = beaver_button(id)->find<engine::Control>("LoyaltyHearts");
        const engine::TextureRef full = town().textures().load(BeaverTownView::HEART_FULL);
        int count = 0;
        for (const auto& child : row->children()) {
            if (auto* heart = dynamic_cast<engine::TextureRect*>(child.get()); heart && heart->texture().texture == full)
                ++count;
        }
        return count;
    }

    // The dialogue bar and the plain modal name their titles differently, so both names are tried.
    // With neither open the result is an empty string.
    std::string modal_title() {
        auto* title = town_node<engine::Label>("TownDialogueTitle");
        if (!title) title = town_node<engine::Label>("TownDialogTitle");
        return title ? title->text() : std::string();
    }

    // Notices and other dialogs share the node name, so only this flag tells them apart.
    bool notice_open() {
        auto* dialog = town_node<engine::Control>("TownDialog");
        return dialog && dialog->meta_bool("compact_notice");
    }

    // Writes the state directly and then refreshes, because the page has to learn of the new
    // stage.
    void start_building(double remaining) {
        beavers().building_stage = 1;
        beavers().construction_remaining = remaining;
        town().refresh();
    }

    void expect_no_failed_loads() {
        EXPECT_TRUE(harness->textures().failed_loads().empty());
        EXPECT_TRUE(audio->missing_files().empty());
    }
};

TEST_F(TownPage, NewGameShowsOnlyLibaoBesideTheRuin) {
    orvane::Main& m = boot_world(true);
    m.cultivation->coins = 37;
    show_town();
    town().refresh();

    EXPECT_TRUE(beaver_button("libao")->is_visible());
    for (const char* hidden : {"dali", "redhat", "aili"}) EXPECT_FALSE(beaver_button(hidden)->is_visible()) << hidden;
    // A new game gives libao 2 hearts out of the 5 in his row.
    EXPECT_EQ(full_hearts("libao"), 2);
    EXPECT_EQ(beaver_button("libao")->find<engine::Control>("LoyaltyHearts")->child_count(), 5u);

    EXPECT_EQ(town().building_name->text(), "建筑废墟");
    EXPECT_FALSE(town().building_name->style_override("normal")) << "the ruin's name has no plate";
    // The sheet holds 320 px cells side by side: the ruin is the first, at x = 0, and the finished
    // home of stage 2 is at 2 * 320 = 640.
    EXPECT_EQ(town().building_image->texture().region, engine::Rect2(0, 0, 320, 320));
    EXPECT_FALSE(town().construction_panel->is_visible());
    EXPECT_EQ(town().coin_label->text(), "37");
    EXPECT_TRUE(town().cloud->is_visible()) << "the cloud shows while the page is shown";
    expect_no_failed_loads();
}

TEST_F(TownPage, ConstructionDisplayCountsDownEveryFrameWhileShown) {
    boot_world();
    show_town();
    struct Case {
        double remaining;
        const char* seconds;
    };
    // Seconds are rounded up, so 19.2 reads 20 and 0.4 still reads 1, not 0. The frame takes a
    // little off 10.0 as it runs, and what is left rounds back up to 10.
    for (const Case& c : {Case{19.2, "20"}, Case{0.4, "1"}, Case{10.0, "10"}}) {
        // Starts each case from 20 again, so the label holds an old value that the next frame has
        // to replace.
        start_building(20.0);
        // No refresh: the frame alone must bring the display up to date.
        beavers().construction_remaining = c.remaining;
        harness->step(1);
        ASSERT_TRUE(town().construction_panel->is_visible());
        EXPECT_EQ(town().construction_label->text(), std::string("狸宝正在建设 · 还需 ") + c.seconds + " 秒");
        // The world clock runs the home on during the frame: the bar shows what is left now.
        EXPECT_DOUBLE_EQ(town().construction_bar->value(), 20.0 - beavers().construction_remaining);
        // The bar shows the time already built, not the time left: 19.2 remaining gives about 0.8.
        // The tolerance covers what the world clock takes off during the frame.
        EXPECT_NEAR(town().construction_bar->value(), 20.0 - c.remaining, 0.05);
        EXPECT_EQ(town().building_name->text(), "河狸之家 · 建设中");
        EXPECT_TRUE(town().building_name->style_override("normal")) << "a plate under the name";
    }
    beavers().building_stage = 2;
    // Marks the thanks as given, so that the finished home shows without opening the gratitude.
    beavers().gratitude_seen = true;
    town().refresh();
    EXPECT_FALSE(town().construction_panel->is_visible());
    EXPECT_EQ(town().building_name->text(), "河狸之家");
    EXPECT_TRUE(town().building_name->style_override("normal"));
    EXPECT_EQ(town().building_image->texture().region, engine::Rect2(640, 0, 320, 320));
}

TEST_F(TownPage, CompletionWhileShownOpensTheGratitudeAtTheFramesEnd) {
    boot_world();
    show_town();
    start_building(0.5);
    // Opened first, so the test can tell a replaced notice from a gratitude that opened on an
    // empty layer.
    town()._show_notice("河狸之家", "建设正在进行。");
    ASSERT_TRUE(notice_open());

    beavers().advance(1.0);  // completes the home inside this call
    EXPECT_EQ(beavers().building_stage, 2);
    EXPECT_TRUE(notice_open()) << "the gratitude waits for the frame's end";
    harness->step(1);
    // Exactly one: the completion must not sound again when the gratitude opens.
    EXPECT_EQ(count_of("beaver_arrive"), 1u);
    EXPECT_FALSE(notice_open()) << "the gratitude replaced the notice";
    EXPECT_TRUE(town_node("TownDialog")) << "the gratitude is open";
    EXPECT_FALSE(town().construction_panel->is_visible());
}

TEST_F(TownPage, CompletionElsewhereSoundsThereAndThanksOnTheNextVisit) {
    boot_world();
    // The town has not been shown yet, so the completion happens while its page is hidden.
    start_building(0.5);
    beavers().advance(1.0);
    harness->step(2);
    EXPECT_EQ(count_of("beaver_arrive"), 1u) << "heard on the battle page";
    EXPECT_EQ(town().modal_layer->child_count(), 0u) << "no gratitude on a hidden page";

    show_town();
    harness->step(1);
    EXPECT_TRUE(town_node("TownDialog")) << "the gratitude opens on the visit";
    // Closed without answering, it comes back on the next visit.
    town()._clear_modal();
    // Hiding and showing the page again makes a new visit. The gratitude was cleared without an
    // answer, so it is still owed and has to open again.
    town().set_active(false);
    harness->step(1);
    town().set_active(true);
    harness->step(1);
    EXPECT_TRUE(town_node("TownDialog"));
}

TEST_F(TownPage, PressingTheHomeOpensWhatItsStageOffers) {
    boot_world();
    show_town();
    struct Case {
        std::int64_t stage;
        bool story_seen;
        double remaining;
        const char* notice_title;  // null: not a notice
        const char* message;
    };
    // The story decides at stage 0: unheard, the home points to libao; heard, it offers the
    // building. The 12.3 seconds in the second case are rounded up to 13 in the message, as on the
    // construction display.
    const Case cases[] = {
        {0, false, 0, "建筑废墟", "狸宝似乎一直守着这片废墟。\n先和他聊聊，也许这里藏着一个故事。"},
        {1, true, 12.3, "河狸之家", "建设正在进行。\n狸宝会在 13 秒后完成最后一根屋梁。"},
        {0, true, 0, nullptr, nullptr},  // the build offer
        {2, true, 0, nullptr, nullptr},  // the relationship map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.story_seen ? " story seen" : ""));
        // Clears what the case before opened and runs a frame, so that whatever is found after the
        // press belongs to this case.
        town()._clear_modal();
        harness->step(1);
        beavers().building_stage = c.stage;
        beavers().story_seen = c.story_seen;
        // Set for every case, so the finished home leads on to the map instead of the thanks.
        beavers().gratitude_seen = true;
        beavers().construction_remaining = c.remaining;
        town().refresh();
        ASSERT_TRUE(harness->press("BeaverHome"));
        harness->step(1);
        ASSERT_GT(town().modal_layer->child_count(), 0u) << "something opened";
        if (c.notice_title) {
            EXPECT_TRUE(notice_open());
            EXPECT_EQ(modal_title(), c.notice_title);
            auto* message = town_node<engine::Label>("TownNoticeMessage");
            ASSERT_TRUE(message);
            EXPECT_EQ(message->text(), c.message);
        } else {
            // For the two cases without a title it is enough that something opened and that it is
            // no compact notice.
            EXPECT_FALSE(notice_open());
        }
    }
}

TEST_F(TownPage, CompactNoticeSitsLowAndClosesThroughItsButton) {
    boot_world();
    show_town();
    town()._show_notice("标题", "一句话");
    auto* dialog = town_node<engine::Control>("TownDialog");
    ASSERT_TRUE(dialog);
    harness->step(1);
    EXPECT_EQ(dialog->rect(), engine::Rect2(24, 1060, 672, 196));
    EXPECT_TRUE(dialog->meta_bool("dialogue_bar"));
    // The main screen has its own answer to whether a town modal is open, and it must agree with
    // the layer both here and after the closing.
    EXPECT_TRUE(main->_town_modal_open());
    // Opening another replaces it: still one modal.
    town()._show_notice("标题二", "另一句");
    harness->step(1);
    EXPECT_EQ(modal_title(), "标题二");
    int dialogs = 0;
    // Counts the layer's direct children after a frame, so a replaced notice that was never freed
    // would show up as a second one.
    for (const auto& child : town().modal_layer->children()) dialogs += child->name() == "TownDialog";
    EXPECT_EQ(dialogs, 1);

    ASSERT_TRUE(harness->press("TownModalClose"));
    harness->step(1);
    EXPECT_EQ(town().modal_layer->child_count(), 0u);
    // The pointer goes through again once the layer is empty; otherwise the town would stay out of
    // reach.
    EXPECT_EQ(town().modal_layer->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_FALSE(main->_town_modal_open());
}

TEST_F(TownPage, RefreshShowsEachBeaverByItsState) {
    boot_world();
    show_town();
    struct Case {
        const char* id;
        bool unlocked;
        std::int64_t loyalty;
        bool watering;
        bool visible;
        const char* tint;
    };
    // The cases run in order on one world, so each refresh must also undo the one before: dali
    // loses his grey at 3 hearts, and redhat returns when the watering ends. Watering is one flag
    // for the whole state, yet it hides her and not the others.
    const Case cases[] = {
        {"dali", true, 0, false, true, "#9aa6a2"},    // striking: greyed, no heart
        {"dali", true, 3, false, true, "#ffffff"},
        {"redhat", true, 4, true, false, "#ffffff"},  // watering the farm
        {"redhat", true, 4, false, true, "#ffffff"},  // back from the farm
        {"aili", false, 2, false, false, "#ffffff"},
        {"aili", true, 5, false, true, "#ffffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " loyalty " + std::to_string(c.loyalty));
        orvane::BeaverEntry& entry = beavers().beavers[c.id];
        entry.unlocked = c.unlocked;
        entry.loyalty = c.loyalty;
        beavers().watering_active = c.watering;
        town().refresh();
        engine::Button* button = beaver_button(c.id);
        EXPECT_EQ(button->is_visible(), c.visible);
        EXPECT_FALSE(button->is_disabled());
        EXPECT_EQ(button->modulate(), engine::Color::hex(c.tint));
        // Checked for hidden beavers too: the hearts are kept up to date while the button is not
        // visible, as with the locked aili and her 2.
        EXPECT_EQ(full_hearts(c.id), int(c.loyalty));
    }
    // A striking beaver can still be pressed.
    beavers().beavers["dali"].loyalty = 0;
    town().refresh();
    EXPECT_FALSE(beaver_button("dali")->is_disabled());
}

TEST_F(TownPage, CloudDriftsOnlyWhileShownAndWrapsOffTheLeftEdge) {
    boot_world();
    engine::TextureRect* cloud = town().cloud.get();
    const engine::Vec2 start = cloud->position();
    // A full second, in which a drifting cloud would have moved about 24 px.
    harness->step_seconds(1.0);
    EXPECT_EQ(cloud->position(), start) << "still while hidden";
    EXPECT_FALSE(cloud->is_visible());

    show_town();
    const float x = cloud->position().x;
    harness->step_seconds(0.5);
    // 12 px in half a second is a drift of 24 px a second to the right. The margin allows for a
    // frame more or less.
    EXPECT_NEAR(cloud->position().x, x + 12.0f, 0.5f);
    // Placed just short of 740, so the drift of a single frame is enough to send it back to -240,
    // where it starts off the left side again. Its height must not change.
    cloud->set_position({739.9f, cloud->position().y});
    harness->step(1);
    EXPECT_FLOAT_EQ(cloud->position().x, -240.0f);
    EXPECT_FLOAT_EQ(cloud->position().y, 126.0f);
}

TEST_F(TownPage, LibaoBobsWhileThePageIsHidden) {
    boot_world();
    ASSERT_FALSE(town().is_active());
    auto* sprite = beaver_button("libao")->find<engine::Node>("BeaverAnimation");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->meta_bool("waiting_animation"));
    std::vector<float> heights;
    for (int tick = 0; tick < 4; ++tick) {
        // One waiting period for each sample, so every reading falls one step after the last.
        harness->step_seconds(orvane::BeaverTownView::LIBAO_WAIT_SECONDS);
        heights.push_back(sprite->position().y);
    }
    // One 4-px step a tick, up and down.
    for (std::size_t i = 1; i < heights.size(); ++i) {
        // A difference of 4 between neighbours, with only 76 and 80 allowed, means that he
        // alternates and never wanders off. The loop starts at 1 because each height is compared
        // with the one before.
        EXPECT_FLOAT_EQ(std::abs(heights[i] - heights[i - 1]), 4.0f);
        EXPECT_TRUE(heights[i] == 76.0f || heights[i] == 80.0f);
    }
}

TEST_F(TownPage, UnlockWhileShownSoundsAndArrivesFromTheLeft) {
    boot_world();
    show_town();
    // The button exists before the beaver is unlocked and is only hidden, so the pointer can be
    // taken early.
    engine::Button* dali = beaver_button("dali");
    // Unlocks through the model's own call instead of writing the flag, because the sound and the
    // arrival are reactions to it.
    beavers().unlock_beaver("dali");
    harness->step(1);  // the arrival starts at the frame's end
    EXPECT_EQ(count_of("beaver_arrive"), 1u);
    // Starts fully outside the left edge whatever the button's width: one 100 px wide would begin
    // at x = -140.
    EXPECT_FLOAT_EQ(dali->position().x, -dali->size().x - 40.0f);
    EXPECT_FLOAT_EQ(dali->position().y, 780.0f);
    EXPECT_FLOAT_EQ(dali->modulate().a, 0.0f);
    EXPECT_EQ(dali->scale(), engine::Vec2(0.8f, 0.8f));

    // The extra 0.05 seconds let the last frame pass the end of the movement, so the exact final
    // values can be expected.
    harness->step_seconds(orvane::BeaverTownView::ARRIVAL_SECONDS + 0.05);
    EXPECT_EQ(dali->position(), engine::Vec2(52, 780));
    EXPECT_FLOAT_EQ(dali->modulate().a, 1.0f);
    EXPECT_EQ(dali->scale(), engine::Vec2(1, 1));
}

TEST_F(TownPage, UnlockWhileHiddenNeitherSoundsNorArrives) {
    boot_world();
    engine::Button* dali = beaver_button("dali");
    beavers().unlock_beaver("dali");
    // Several frames, so that an arrival put off to a frame's end would have begun by now. She or
    // he must simply stand at home, fully opaque.
    harness->step(3);
    EXPECT_EQ(count_of("beaver_arrive"), 0u);
    EXPECT_TRUE(dali->is_visible());
    EXPECT_EQ(dali->position(), engine::Vec2(52, 780));
    EXPECT_FLOAT_EQ(dali->modulate().a, 1.0f);
}

TEST_F(TownPage, ARunningArrivalFinishesInPlaceOnRequest) {
    boot_world();
    show_town();
    engine::Button* redhat = beaver_button("redhat");
    beavers().unlock_beaver("redhat");
    harness->step(6);
    // Makes sure that the arrival is really under way. If it had already ended, finishing it would
    // prove nothing.
    ASSERT_NE(redhat->position(), BeaverTownView::REDHAT_HOME) << "mid-flight";
    town()._finish_arrival("redhat");
    EXPECT_EQ(redhat->position(), BeaverTownView::REDHAT_HOME);
    EXPECT_FLOAT_EQ(redhat->modulate().a, 1.0f);
    EXPECT_EQ(redhat->scale(), engine::Vec2(1, 1));
    // The stopped tweens no longer pull at her, so a walk may start from here.
    redhat->set_position({300, 700});
    // Long enough for a leftover movement to show itself by pulling her away from the new place.
    harness->step_seconds(1.0);
    EXPECT_EQ(redhat->position(), engine::Vec2(300, 700));
    town()._finish_arrival("redhat");  // nothing running: nothing moves
    EXPECT_EQ(redhat->position(), engine::Vec2(300, 700));
}

TEST_F(TownPage, BattleArrowLeavesTheTown) {
    boot_world();
    show_town();
    int requests = 0;
    // The handler counts into a local variable by reference, so the variable has to outlive every
    // signal sent during the test.
    town().return_requested.connect(town(), [&requests] { ++requests; });
    ASSERT_TRUE(harness->press("TownBattleArrow"));
    harness->step(1);
    // One press must ask exactly once, since a doubled signal would request the return twice.
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace town_station_test
