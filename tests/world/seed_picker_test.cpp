// Working the plots headless: pressing plots, the seed picker and its gift box, planting one
// seed, plant-all and harvest-all, with their hint texts, sounds and saves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_container.hpp"
#include "scripts/cultivation_db.hpp"
#include "tests/world/farm_test_support.hpp"

namespace world_test {
namespace {

// Plays the farm's plots through their buttons and checks what each press does to the wallet, the
// hint line, the sounds and the save count. boot_empty_farm gives every test the same bare start;
// the test then writes plots and seeds straight into the wallet. The plot buttons follow such a
// change only after a refresh, while the picker reads the seeds when it opens. Saves are counted
// from saves_before, which has to be read again after any setup that may save. Where a button is
// disabled or covered, the picker's handler is called directly to check that it refuses by itself.
class SeedPickerTest : public FarmScreen {
protected:
    // A saving farm with every plot empty and no seeds but the ones a test gives.
    void boot_empty_farm() {
        boot_farm(true);
        clear_plots();
        clear_seeds();
        // Has to follow the clearing, or the plot buttons would go on showing the crops from the
        // boot.
        main->_refresh_farm_scene();
        harness->step(1);
        backend->plays.clear();
        // Read last, so that saves made while booting and clearing are not counted as the test's
        // own.
        saves_before = main->save_write_count();
    }
    // Makes three regions known, which completes the codex set that brings the gift box into the
    // picker. It must run before the picker opens. A failed ASSERT here leaves only this helper,
    // and the test itself goes on.
    void complete_green_route() {
        for (const char* region : {"farm", "ranch", "town"}) main->_discover_codex_entries("regions", {region}, false);
        ASSERT_TRUE(main->_codex_has_set("green_route"));
        // The discoveries may have saved, so the count starts again from here.
        saves_before = main->save_write_count();
    }
    std::int64_t saves() const { return main->save_write_count() - saves_before; }
    std::vector<std::string> sound_ids() const {
        std::vector<std::string> ids;
        for (const auto& play : backend->plays) ids.push_back(play.id);
        return ids;
    }
    std::string offer_line() { return node<engine::Label>("CodexSeedOfferLine")->text(); }

    std::int64_t saves_before = 0;
};

TEST_F(SeedPickerTest, GrowingPlotOnlyTellsItsTime) {
    boot_empty_farm();
    // 125 seconds are 2 x 60 + 5, shown as 2分05秒 with the seconds padded to two digits.
    set_plot(3, "carrot", 125.0);
    main->_refresh_farm_scene();
    ASSERT_TRUE(harness->press("FarmPlot3"));
    EXPECT_EQ(action_hint(), "胡萝卜还需成长 2分05秒；离线期间按一半速度计算。");
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(saves(), 0);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(main->cultivation->plots[3].crop_id, "carrot");
}

TEST_F(SeedPickerTest, MaturePlotHarvestsIntoTheBag) {
    boot_empty_farm();
    // No time left means the crop is ripe, so the same press that only tells the time of a growing
    // crop harvests this one.
    set_plot(2, "potato", 0.0);
    main->_refresh_farm_scene();
    ASSERT_TRUE(harness->press("FarmPlot2"));
    // The yield is rolled, so the test reads what arrived and builds the expected hint from it;
    // only the lower bound of 2 is fixed.
    const std::int64_t got = main->cultivation->produce["potato"];
    EXPECT_GE(got, 2);
    EXPECT_EQ(action_hint(), "收获 土豆 ×" + std::to_string(got) + "，已放入物品背包。");
    EXPECT_EQ(sound_ids(), std::vector<std::string>{"farm_harvest"});
    EXPECT_GE(saves(), 1);
    EXPECT_EQ(plot_button(2)->find_child("FarmCropIcon"), nullptr);
}

TEST_F(SeedPickerTest, EveryCropHasARowAndOnlyHeldSeedsArePressable) {
    boot_empty_farm();
    // No refresh is needed after this, as the picker takes its counts from the wallet when it
    // opens.
    main->cultivation->seeds["carrot"] = 3;
    ASSERT_TRUE(harness->press("FarmPlot0"));
    ASSERT_NE(node("SeedPicker"), nullptr);
    EXPECT_EQ(sound_ids(), std::vector<std::string>{"farm_seed_picker"});
    EXPECT_EQ(node("CodexSeedOffer"), nullptr) << "no gift box without the codex set";
    // The list's place when there is no gift box above it. With the box it starts lower, which the
    // gift box test checks against the same 140.
    EXPECT_FLOAT_EQ(node<engine::Control>("SeedPickerScroll")->position().y, 140.0f);

    auto* rows = node<engine::Control>("SeedPickerRows");
    // Stops the test on a wrong row count, because the loop below uses the row index to read
    // CROP_IDS.
    ASSERT_EQ(rows->child_count(), orvane::CultivationDB::CROP_IDS.size());
    for (std::size_t i = 0; i < rows->child_count(); ++i)
        EXPECT_EQ(rows->child(i)->name(), "PlantSeed_" + std::string(orvane::CultivationDB::CROP_IDS[i]));

    auto* carrot = node<engine::Button>("PlantSeed_carrot");
    EXPECT_FALSE(carrot->is_disabled());
    EXPECT_EQ(carrot->find<engine::Label>("PlantSeedName")->text(), "胡萝卜种子");
    EXPECT_EQ(carrot->find<engine::Label>("PlantSeedGrowTime")->text(), "成熟 5分00秒");
    EXPECT_EQ(carrot->find<engine::Label>("PlantSeedCount")->text(), "×3");

    auto* potato = node<engine::Button>("PlantSeed_potato");
    // A crop without seeds keeps its row and shows ×0; it is disabled, not left out.
    EXPECT_TRUE(potato->is_disabled());
    EXPECT_EQ(potato->find<engine::Label>("PlantSeedCount")->text(), "×0");
    // The dimming is set on each child of the row, so every one of them is checked. The carrot's
    // first child at 1.0 is the counterpart for a held seed.
    for (const auto& child : potato->children())
        EXPECT_FLOAT_EQ(static_cast<engine::Node*>(child.get())->modulate().a, 0.5f) << child->name();
    EXPECT_FLOAT_EQ(carrot->child(0)->modulate().a, 1.0f);
    EXPECT_NE(node("SeedScrollHint"), nullptr);
    EXPECT_NE(node("SeedOrnament_134"), nullptr);
    EXPECT_NE(node("SeedOrnament_514"), nullptr);
}

TEST_F(SeedPickerTest, PlantingARowClosesThePickerAndStartsThePlot) {
    boot_empty_farm();
    main->cultivation->seeds["carrot"] = 3;
    ASSERT_TRUE(harness->press("FarmPlot6"));
    // Drops the sound of the picker opening, so the list below holds just what planting plays.
    backend->plays.clear();
    ASSERT_TRUE(harness->press("PlantSeed_carrot"));
    harness->step(1);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(main->cultivation->plots[6].crop_id, "carrot");
    EXPECT_EQ(main->cultivation->seeds["carrot"], 2);
    // The order matters: the plot is planted first, then the picker closes with its own sound.
    EXPECT_EQ(sound_ids(), (std::vector<std::string>{"farm_plant", "ui_confirm"}));
    EXPECT_EQ(action_hint(), "已种下胡萝卜，保持游戏开启即可成长。");
    EXPECT_GE(saves(), 1);
    // Nothing in this test refreshes the farm after planting, so the picker must have done it for
    // the crop to appear.
    auto* crop = plot_button(6)->find<engine::Control>("FarmCropIcon");
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->meta_text("crop_stage"), "sprout");
}

TEST_F(SeedPickerTest, CancelClosesWithItsSoundAndChangesNothing) {
    boot_empty_farm();
    main->cultivation->seeds["onion"] = 1;
    ASSERT_TRUE(harness->press("FarmPlot1"));
    backend->plays.clear();
    ASSERT_TRUE(harness->press("PickerReturn"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(sound_ids(), std::vector<std::string>{"ui_confirm"});
    EXPECT_TRUE(main->cultivation->plots[1].empty());
    EXPECT_EQ(main->cultivation->seeds["onion"], 1);
    // Closing without a choice changes nothing worth saving, so no save may be written.
    EXPECT_EQ(saves(), 0);
}

// A drag in the list that ends on a row scrolls the list and plants nothing.
TEST_F(SeedPickerTest, PressEndingADragDoesNotPlant) {
    boot_empty_farm();
    // Every crop gets seeds, so whichever row the drag ends on could be planted. Without them a
    // disabled row would pass the test for the wrong reason.
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) main->cultivation->seeds[std::string(crop)] = 2;
    ASSERT_TRUE(harness->press("FarmPlot0"));
    harness->step(1);
    auto* scroll = node<engine::ScrollContainer>("SeedPickerScroll");
    const engine::Vec2 from = centre_of(*node<engine::Control>("PlantSeed_beet"));
    // Moves 90 up in 6 steps. Pulling the content upwards scrolls the list down, so the scroll
    // value rises above 0.
    harness->drag(from, {from.x, from.y - 90}, 6);
    EXPECT_GT(scroll->scroll_vertical(), 0);
    EXPECT_TRUE(main->overlay_open());
    EXPECT_TRUE(main->cultivation->plots[0].empty());
    EXPECT_EQ(count_of("farm_plant"), 0u);

    // Once the block has passed, a plain tap plants.
    harness->step_seconds(0.3);
    ASSERT_TRUE(harness->press("PlantSeed_beet"));
    EXPECT_EQ(main->cultivation->plots[0].crop_id, "beet");
}

TEST_F(SeedPickerTest, GiftBoxRefreshReopensWithNewChoicesAndUsesTheRefresh) {
    boot_empty_farm();
    complete_green_route();
    ASSERT_TRUE(harness->press("FarmPlot4"));
    ASSERT_NE(node("CodexSeedOffer"), nullptr);
    ASSERT_NE(node("GiftBacking"), nullptr);
    // The gift box takes the space above the list and pushes it down.
    EXPECT_GT(node<engine::Control>("SeedPickerScroll")->position().y, 140.0f);
    const std::vector<std::string> before = main->cultivation->current_codex_seed_offer();
    ASSERT_EQ(before.size(), 3u);
    for (const auto& crop : before) EXPECT_FALSE(node<engine::Button>("CodexSeedChoice_" + crop)->is_disabled());
    auto* refresh = node<engine::Button>("CodexSeedRefresh");
    EXPECT_EQ(refresh->text(), "免费刷新");
    EXPECT_FALSE(refresh->is_disabled());
    EXPECT_EQ(offer_line(), "点击一种领取1枚 · 刷新机会每日05:00重置。");

    backend->plays.clear();
    ASSERT_TRUE(harness->press("CodexSeedRefresh"));
    // Must hold exactly one play before its pitch is read from index 0.
    ASSERT_EQ(plays_of("codex_discovery").size(), 1u);
    EXPECT_DOUBLE_EQ(plays_of("codex_discovery")[0].pitch, 1.08);
    // The refresh plays first, then the picker opens again with its usual sound.
    EXPECT_EQ(sound_ids(), (std::vector<std::string>{"codex_discovery", "farm_seed_picker"}));
    EXPECT_GE(saves(), 1);
    harness->step(1);
    // The picker was built anew, so the button is looked up again; the earlier pointer belongs to
    // the closed picker and must not be used any more.
    refresh = node<engine::Button>("CodexSeedRefresh");
    EXPECT_EQ(refresh->text(), "已刷新");
    EXPECT_TRUE(refresh->is_disabled());
    // The reopened picker still has to plant into the plot that was pressed. The default of -1
    // would show that the index was not carried over.
    EXPECT_EQ(node("SeedPicker")->meta_int("plot_index", -1), 4);
    // The offer is read again after the refresh, so this checks the buttons of the new choices,
    // not those of the old ones.
    for (const auto& crop : main->cultivation->current_codex_seed_offer())
        EXPECT_FALSE(node<engine::Button>("CodexSeedChoice_" + crop)->is_disabled()) << crop;

    // A second refresh is refused without a sound.
    backend->plays.clear();
    // Goes past the disabled button to the handler, with the index of the plot the picker was
    // opened for.
    picker()._refresh_codex_seed_offer(4);
    EXPECT_TRUE(backend->plays.empty());
}

TEST_F(SeedPickerTest, ClaimingAGiftSeedGreysTheBoxAndTellsTheSeed) {
    boot_empty_farm();
    complete_green_route();
    ASSERT_TRUE(harness->press("FarmPlot4"));
    // Copied before the claim, as the name is needed long after the picker has been rebuilt.
    const std::string crop = main->cultivation->current_codex_seed_offer().front();
    const std::int64_t held = main->cultivation->seeds[crop];
    backend->plays.clear();
    ASSERT_TRUE(harness->press("CodexSeedChoice_" + crop));
    EXPECT_EQ(main->cultivation->seeds[crop], held + 1);
    EXPECT_EQ(sound_ids(), (std::vector<std::string>{"daily_reward", "farm_seed_picker"}));
    EXPECT_EQ(action_hint(),
              "档案礼盒：获得" + std::string(orvane::CultivationDB::crop(crop).seed_name) + " ×1。");
    EXPECT_GE(saves(), 1);
    harness->step(1);

    // One claim closes the whole box: the two seeds not taken are disabled along with the chosen
    // one.
    for (const auto& id : main->cultivation->current_codex_seed_offer()) {
        auto* tile = node<engine::Button>("CodexSeedChoice_" + id);
        EXPECT_TRUE(tile->is_disabled()) << id;
        EXPECT_FLOAT_EQ(tile->find<engine::Control>("CodexSeedChoiceName")->modulate().a, 0.55f);
    }
    // Disabled although no refresh was used, since there is nothing left to choose today.
    EXPECT_TRUE(node<engine::Button>("CodexSeedRefresh")->is_disabled());
    EXPECT_EQ(offer_line(), "今日种子已领取。");
    // The new seed can be planted at once.
    EXPECT_FALSE(node<engine::Button>("PlantSeed_" + crop)->is_disabled());

    backend->plays.clear();
    // A second claim through the handler must be refused silently, leaving the count at one more
    // than before the first.
    picker()._claim_codex_seed(4, crop);
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(main->cultivation->seeds[crop], held + 1);
}

// One reason for having nothing to plant: how many plots are already growing and how many carrot
// seeds are held.
struct NothingCase {
    const char* label;
    int filled_plots;
    std::int64_t carrot_seeds;
};

TEST_F(SeedPickerTest, PlantAllWithNothingToDoOnlySaysSo) {
    // Each case lacks just one of the two needs. The first fills all 20 plots with 5 seeds in
    // hand, the second has empty plots but no seed.
    const NothingCase cases[] = {{"no empty plot", 20, 5}, {"no seed at all", 0, 0}};
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.label);
        boot_empty_farm();
        for (int i = 0; i < c.filled_plots; ++i) set_plot(i, "onion", 200.0);
        main->cultivation->seeds["carrot"] = c.carrot_seeds;
        ASSERT_TRUE(harness->press("PlantAllButton"));
        EXPECT_EQ(action_hint(), "没有可播种的空地或种子。");
        EXPECT_TRUE(backend->plays.empty());
        EXPECT_EQ(saves(), 0);
        EXPECT_EQ(main->cultivation->seeds["carrot"], c.carrot_seeds);
    }
}

TEST_F(SeedPickerTest, PlantAllFillsEmptyPlotsButNotUnderADialogOrASpin) {
    boot_empty_farm();
    // Fills plots 0 to 16 and leaves 17, 18 and 19 empty.
    for (int i = 0; i < 17; ++i) set_plot(i, "onion", 200.0);
    main->cultivation->seeds["carrot"] = 5;
    // Set by hand to stand for a running spin; the call below must then do nothing. It is cleared
    // at once, so that the next refusal can only come from the open dialog.
    main->busy = true;
    picker()._plant_all_crops();
    main->busy = false;
    main->cultivation->seeds["potato"] = 1;
    ASSERT_TRUE(harness->press("FarmPlot19"));  // the picker is open over the farm
    picker()._plant_all_crops();
    // One check for both refused calls: had either one planted, the first empty plot would be
    // taken.
    EXPECT_TRUE(main->cultivation->plots[17].empty());
    main->_clear_overlay(false);
    backend->plays.clear();
    // Opening the picker made a sound and may have saved, so both counts start again before the
    // real press.
    saves_before = main->save_write_count();

    ASSERT_TRUE(harness->press("PlantAllButton"));
    // 5 carrot and 1 potato seeds would fill six plots, but only 20 - 17 = 3 are empty, so the
    // free plots set the number.
    EXPECT_EQ(action_hint(), "已播种 3 块空地，优先补充库存少的作物。");
    EXPECT_EQ(sound_ids(), std::vector<std::string>{"farm_plant"});
    EXPECT_GE(saves(), 1);
    for (int i : {17, 18, 19}) EXPECT_NE(plot_button(i)->find_child("FarmCropIcon"), nullptr) << i;
}

TEST_F(SeedPickerTest, HarvestAllWithNothingRipeOnlySaysSo) {
    boot_empty_farm();
    set_plot(0, "corn", 50.0);
    ASSERT_TRUE(harness->press("HarvestAllButton"));
    EXPECT_EQ(action_hint(), "目前没有成熟作物。");
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(main->cultivation->plots[0].crop_id, "corn");
}

// The wallet's harvest rolls come from its generator: pick a state that rolls 2, 4 and 3.
TEST_F(SeedPickerTest, HarvestAllCountsPlotsAndProduce) {
    boot_empty_farm();
    const char* crops[] = {"carrot", "potato", "cabbage"};
    const int plots[] = {1, 9, 14};
    const std::int64_t wanted[] = {2, 4, 3};
    std::int64_t state = 1;
    for (;; ++state) {
        engine::Rng probe;
        // Tries each state on a separate generator with the crops' own harvest ranges, in harvest
        // order. The first state whose three rolls all match is kept; a miss ends the inner loop
        // early.
        probe.set_state(state);
        bool match = true;
        for (int i = 0; i < 3 && match; ++i) {
            const auto& crop = orvane::CultivationDB::crop(crops[i]);
            match = probe.randi_range(crop.harvest_min, crop.harvest_max) == wanted[i];
        }
        if (match) break;
        // Ends the search with a failure when no state gives the wanted rolls, for example after a
        // change of the harvest ranges; otherwise the loop would never stop.
        ASSERT_LT(state, 100000);
    }
    for (int i = 0; i < 3; ++i) set_plot(plots[i], crops[i], 0.0);
    // Set as the last step before the press, so that nothing rolls in between. The result also
    // relies on the harvest visiting plots 1, 9 and 14 in that order with one roll for each.
    main->cultivation->rng().set_state(state);

    ASSERT_TRUE(harness->press("HarvestAllButton"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(main->cultivation->produce[crops[i]], wanted[i]) << crops[i];
    // 2 + 4 + 3 = 9 pieces from three plots.
    EXPECT_EQ(action_hint(), "一键收获 3 块田地，共 9 份产物。");
    // One sound for the whole round, not one for each plot.
    EXPECT_EQ(sound_ids(), std::vector<std::string>{"harvest_all"});
    EXPECT_GE(saves(), 1);
    for (int i : plots) EXPECT_EQ(plot_button(i)->find_child("FarmCropIcon"), nullptr) << i;
}

}  // namespace
}  // namespace world_test
