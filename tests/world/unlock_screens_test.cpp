// The ranch gate on the farm and the station gate on the ranch: cost lines against the wallet,
// the confirm that pays, saves and moves on, and the ways out that change nothing.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/main/unlock_screens.hpp"
#include "tests/world/farm_test_support.hpp"

namespace world_test {
namespace {

// Checks the two gates that sell the way to the next scene: the dialog shows the wallet against
// the price, and its confirm pays, saves and opens the scene. A test sets the holdings, opens the
// gate, steps a frame and compares the lines, their colours and the confirm button with the
// wallet. The holdings must be set before the gate opens, since its lines are filled then.
// Refusals are tried both at the disabled button and by calling the handler, and successful
// payments are also read back from the save file. Sounds tell closing a dialog (ui_confirm) from
// moving to the ranch (ranch_open).
const engine::Color GREEN = engine::Color::hex("#8fe0aa");
// The colour of a cost line while the holding is short; GREEN is for a cost that is met.
const engine::Color AMBER = engine::Color::hex("#e7bd89");

// Adds to the farm fixture the setters for both gates' costs and short lookups for their labels,
// colours and buttons.
class UnlockScreensTest : public FarmScreen {
protected:
    // Sets the amounts outright and does not add to them, so a loop can go from case to case on
    // one farm without leftovers.
    void hold(std::int64_t coins, std::int64_t carrots, std::int64_t potatoes) {
        main->cultivation->coins = coins;
        main->cultivation->produce["carrot"] = carrots;
        main->cultivation->produce["potato"] = potatoes;
    }

    engine::Label* label(const std::string& name) { return node<engine::Label>(name); }
    engine::Color colour(engine::Label* line) { return line->theme_color("font_color"); }
    engine::Button* button(const std::string& name) { return node<engine::Button>(name); }
    // The line of a station cost row.
    engine::Label* station_line(const std::string& resource_id) {
        // The line has the same name in every row, so the row is found first and the line inside
        // it. A missing row gives null, which tests check before they read the text.
        engine::Node* row = node("FourthUnlock_" + resource_id);
        return row ? row->find<engine::Label>("FourthUnlockLine") : nullptr;
    }

    // Reads the file back from disk, so a check on it covers what was really written and not just
    // the state in memory.
    engine::Record saved_document() {
        std::ifstream file(main->save_path());
        std::stringstream text;
        text << file.rdbuf();
        return engine::Record::parse(text.str(), nullptr, false);
    }

    // Ranch open, the given coins and ranch goods, the station gate shown.
    void open_station_gate(std::int64_t coins, std::int64_t eggs, std::int64_t milk) {
        // The station's confirm stays disabled until the ranch is open, whatever the holdings are.
        main->cultivation->third_scene_unlocked = true;
        main->cultivation->coins = coins;
        // Two different goods on purpose: the gate counts them together, so 2 eggs and 1 milk make
        // 3.
        main->cultivation->ranch_inventory["black_egg"] = eggs;
        main->cultivation->ranch_inventory["milk"] = milk;
        main->_show_fourth_scene_unlock();
        harness->step(1);
    }
};

// --- The ranch gate ----------------------------------------------------------------------------

TEST_F(UnlockScreensTest, RanchGateLinesAndConfirmFollowTheHoldings) {
    struct Case {
        std::int64_t coins, carrots, potatoes;
        bool coin_met, carrot_met, potato_met;
    };
    // The first case holds exactly the price, the next three are one short in one cost each, and
    // the last shows that 100 coins do not make up for missing carrots.
    const Case cases[] = {
        {20, 6, 4, true, true, true},
        {19, 6, 4, false, true, true},
        {20, 5, 4, true, false, true},
        {20, 6, 3, true, true, false},
        {100, 0, 9, true, false, true},
    };
    // Booted once for all cases, so each round has to close its gate before the next one can open
    // it.
    boot_farm();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.carrots << " carrots, " << c.potatoes << " potatoes");
        hold(c.coins, c.carrots, c.potatoes);
        // Lets the round check that opening is silent and, at its end, that the single ui_confirm
        // came from its own way back.
        backend->plays.clear();
        ASSERT_TRUE(harness->press("FarmRanchButton"));
        harness->step(1);
        ASSERT_NE(node("ThirdSceneUnlock"), nullptr);
        EXPECT_TRUE(backend->plays.empty()) << "opening is silent";
        EXPECT_EQ(label("ThirdUnlockTitle")->text(), "修复牧场入口");
        // The holding is shown as it is and not capped at the price: the last case reads 100 / 20.
        EXPECT_EQ(label("ThirdUnlock_coin")->text(), "金币  " + std::to_string(c.coins) + " / 20");
        EXPECT_EQ(label("ThirdUnlock_carrot")->text(), "胡萝卜  " + std::to_string(c.carrots) + " / 6");
        EXPECT_EQ(label("ThirdUnlock_potato")->text(), "土豆  " + std::to_string(c.potatoes) + " / 4");
        EXPECT_EQ(colour(label("ThirdUnlock_coin")), c.coin_met ? GREEN : AMBER);
        EXPECT_EQ(colour(label("ThirdUnlock_carrot")), c.carrot_met ? GREEN : AMBER);
        EXPECT_EQ(colour(label("ThirdUnlock_potato")), c.potato_met ? GREEN : AMBER);
        const bool payable = c.coin_met && c.carrot_met && c.potato_met;
        // All three costs must be met; a single amber line keeps the button disabled.
        EXPECT_EQ(button("ThirdUnlockConfirm")->is_disabled(), !payable);

        ASSERT_TRUE(harness->press("ThirdUnlockBack"));
        harness->step(1);
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(count_of("ui_confirm"), 1u);
    }
    // The gate was opened five times, once with the full price in hand, and leaving it never paid.
    EXPECT_FALSE(main->cultivation->third_scene_unlocked);
}

TEST_F(UnlockScreensTest, ARefusedConfirmChangesNothing) {
    boot_farm(true);
    // One coin short while the produce is enough, so a handler that took the costs one by one
    // would show up as missing carrots.
    hold(19, 6, 4);
    main->_show_third_scene_unlock();
    harness->step(1);
    const std::int64_t saves = main->save_write_count();
    harness->press("ThirdUnlockConfirm");  // disabled; the handler refuses as well
    main->unlock_screens->_unlock_third_scene();
    harness->step(1);
    EXPECT_FALSE(main->cultivation->third_scene_unlocked);
    EXPECT_EQ(main->cultivation->coins, 19);
    EXPECT_EQ(main->cultivation->produce["carrot"], 6);
    EXPECT_EQ(main->save_write_count(), saves);
    // After a refusal the dialog stays open and the farm stays the active scene.
    EXPECT_NE(node("ThirdSceneUnlock"), nullptr);
    EXPECT_EQ(main->active_scene, "farm");
}

TEST_F(UnlockScreensTest, ConfirmingPaysSavesAndSlidesToTheRanch) {
    boot_farm(true);
    // Known already, so the only save at the press is the unlock's own.
    main->_discover_codex_entries("regions", {"ranch"}, false);
    // Without a guide the unlock gives no gift, which the empty pen at the end confirms.
    main->cultivation->arrival.reset();
    hold(20, 6, 4);
    ASSERT_TRUE(harness->press("FarmRanchButton"));
    harness->step(1);
    const std::int64_t saves = main->save_write_count();
    // No frame is stepped until the slide below, so payment, save, closing and the scene change
    // must all happen within the press itself.
    ASSERT_TRUE(harness->press("ThirdUnlockConfirm"));

    EXPECT_TRUE(main->cultivation->third_scene_unlocked);
    EXPECT_EQ(main->cultivation->coins, 0);
    EXPECT_EQ(main->cultivation->produce["carrot"], 0);
    EXPECT_EQ(main->cultivation->produce["potato"], 0);
    EXPECT_EQ(main->save_write_count(), saves + 1);
    const engine::Record saved = saved_document();
    EXPECT_TRUE(engine::get_bool(engine::get_object(saved, "cultivation"), "third_scene_unlocked"));
    // The default of -1 tells a missing entry from a saved 0.
    EXPECT_EQ(engine::get_int(engine::get_object(saved, "cultivation"), "coins", -1), 0);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    EXPECT_EQ(count_of("ranch_open"), 1u);
    EXPECT_EQ(button("FarmRanchButton")->text(), "牧场 →");
    // The scene counts as active from the press on, while its screen is still sliding in.
    EXPECT_EQ(main->active_scene, "third");

    // Lets the slide run out; only then does the ranch screen have to rest at the origin.
    harness->step_seconds(0.34);
    harness->step(2);
    EXPECT_EQ(main->third_screen->position(), engine::Vec2(0, 0));
    EXPECT_EQ(node("ThirdSceneUnlock"), nullptr);
    EXPECT_TRUE(main->cultivation->ranch_animals.empty()) << "no guide, no gift";
}

TEST_F(UnlockScreensTest, TheFirstVisitOfTheRanchSavesAgainAndTheGuideGetsItsGift) {
    boot_farm(true);
    // Fresh flags stand for a guide that has given nothing yet. The ranch is not made known
    // beforehand, unlike in the test above, so its discovery adds a second save.
    main->cultivation->arrival = orvane::ArrivalFlags{};
    hold(25, 7, 4);
    main->_show_third_scene_unlock();
    harness->step(1);
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("ThirdUnlockConfirm"));
    EXPECT_EQ(main->save_write_count(), saves + 2);  // the unlock, then the ranch's discovery
    // The price is taken out and the rest stays: 25 - 20 = 5 coins and 7 - 6 = 1 carrot.
    EXPECT_EQ(main->cultivation->coins, 5);
    EXPECT_EQ(main->cultivation->produce["carrot"], 1);
    ASSERT_EQ(main->cultivation->ranch_animals.size(), 1u);
    // The flags must be set together with the gift, as they record that it was given.
    EXPECT_TRUE(main->cultivation->arrival->ranch_gift);
    EXPECT_TRUE(main->cultivation->arrival->feed_pack);
    EXPECT_EQ(main->active_scene, "third");
}

TEST_F(UnlockScreensTest, TheHintTellsWhetherTheGuideGivesAGift) {
    struct Case {
        bool guide;
        const char* hint;
    };
    for (const Case& c : {Case{true, "开放后赠送成年白鸡和启程饲料。"}, Case{false, "提交产物和金币，永久开放牧场："}}) {
        SCOPED_TRACE(c.guide ? "with a guide" : "without a guide");
        boot_farm();
        // Starts both rounds without a guide, whatever the boot left behind; the first case then
        // puts one in.
        main->cultivation->arrival.reset();
        if (c.guide) main->cultivation->arrival = orvane::ArrivalFlags{};
        main->_show_third_scene_unlock();
        harness->step(1);
        ASSERT_NE(label("ThirdUnlockHint"), nullptr);
        EXPECT_EQ(label("ThirdUnlockHint")->text(), c.hint);
        EXPECT_TRUE(label("ThirdUnlockHint")->wraps());
    }
}

TEST_F(UnlockScreensTest, TheFarmShortcutOnlyCloses) {
    boot_farm(true);
    // More than the price in every cost, so the gate could be paid and closing it is a choice, not
    // a refusal.
    hold(40, 9, 9);
    main->_show_third_scene_unlock();
    harness->step(1);
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("ThirdUnlockFarm"));
    harness->step(1);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_FALSE(main->cultivation->third_scene_unlocked);
    EXPECT_EQ(main->cultivation->coins, 40);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_EQ(main->active_scene, "farm");
    EXPECT_EQ(main->farm_screen->position(), engine::Vec2(0, 0));
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    // This sound goes with moving to the ranch, so it must be absent when the player just goes
    // back.
    EXPECT_EQ(count_of("ranch_open"), 0u);
}

TEST_F(UnlockScreensTest, TheOpenRanchButtonSlidesWithoutADialog) {
    boot_farm();
    main->cultivation->third_scene_unlocked = true;
    // The flag was written straight into the wallet, so the button's text changes only with this
    // refresh.
    main->_refresh_farm_scene();
    EXPECT_EQ(button("FarmRanchButton")->text(), "牧场 →");
    ASSERT_TRUE(harness->press("FarmRanchButton"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(main->active_scene, "third");
    EXPECT_EQ(count_of("ranch_open"), 1u);
}

TEST_F(UnlockScreensTest, NeitherGateOpensOverAnotherDialog) {
    boot_farm();
    main->_show_item_bag();
    harness->step(1);
    ASSERT_TRUE(main->overlay_open());
    const std::size_t layers = main->overlay_layer->children().size();
    main->_show_third_scene_unlock();
    // Set between the two calls so that each gate is tried in a state where it would otherwise
    // open: the ranch gate while the ranch is closed, the station gate once it is open.
    main->cultivation->third_scene_unlocked = true;
    main->_show_fourth_scene_unlock();
    EXPECT_EQ(main->overlay_layer->children().size(), layers);
    EXPECT_EQ(node("ThirdSceneUnlock"), nullptr);
    EXPECT_EQ(node("FourthSceneUnlock"), nullptr);
}

// --- The station gate --------------------------------------------------------------------------

TEST_F(UnlockScreensTest, StationGateWithTwoOfThreeGoodsIsAmberAndDisabled) {
    boot_farm(true);
    // The coins are exactly enough, but 1 egg and 1 milk make 2 of the 3 goods.
    open_station_gate(30, 1, 1);
    ASSERT_NE(node("FourthSceneUnlock"), nullptr);
    ASSERT_NE(node("FourthUnlockResourceList"), nullptr);
    EXPECT_TRUE(backend->plays.empty()) << "opening is silent";
    // The lookup gives null for a missing row, so both lines are checked before their texts are
    // read.
    ASSERT_NE(station_line("coin"), nullptr);
    ASSERT_NE(station_line("any_ranch"), nullptr);
    EXPECT_EQ(station_line("coin")->text(), "金币  30 / 30");
    EXPECT_EQ(colour(station_line("coin")), GREEN);
    EXPECT_EQ(station_line("any_ranch")->text(), "任意牧场产物  2 / 3");
    EXPECT_EQ(colour(station_line("any_ranch")), AMBER);
    EXPECT_EQ(label("FourthUnlockHint")->text(), "不限定鸡颜色，不要求肉类。\n开放后，工程材料可分批提交。");
    EXPECT_TRUE(button("FourthUnlockConfirm")->is_disabled());

    const std::int64_t saves = main->save_write_count();
    harness->press("FourthUnlockConfirm");
    // The handler must check the price itself and not rely on the disabled button.
    main->unlock_screens->_unlock_fourth_scene();
    EXPECT_FALSE(main->cultivation->fourth_scene_unlocked);
    EXPECT_EQ(main->cultivation->coins, 30);
    EXPECT_EQ(main->cultivation->any_ranch_count(), 2);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_TRUE(main->overlay_open());

    ASSERT_TRUE(harness->press("ModalClose"));
    harness->step(1);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
}

TEST_F(UnlockScreensTest, StationGateNeedsTheRanchOpen) {
    boot_farm();
    main->cultivation->coins = 99;
    // Five of one kind are enough, as the goods need not differ. Both lines are green here, so the
    // closed ranch is the only thing that keeps the confirm disabled.
    main->cultivation->ranch_inventory["wool"] = 5;
    main->_show_fourth_scene_unlock();
    harness->step(1);
    EXPECT_EQ(colour(station_line("coin")), GREEN);
    EXPECT_EQ(colour(station_line("any_ranch")), GREEN);
    EXPECT_TRUE(button("FourthUnlockConfirm")->is_disabled());
}

TEST_F(UnlockScreensTest, ConfirmingTheStationPaysSavesAndShowsNoDialogAgain) {
    boot_farm(true);
    // Four coins over the price and exactly three goods: 34 - 30 = 4 coins stay, and 2 + 1 - 3 = 0
    // goods.
    open_station_gate(34, 2, 1);
    EXPECT_EQ(colour(station_line("any_ranch")), GREEN);
    ASSERT_FALSE(button("FourthUnlockConfirm")->is_disabled());
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("FourthUnlockConfirm"));
    EXPECT_TRUE(main->cultivation->fourth_scene_unlocked);
    EXPECT_EQ(main->cultivation->coins, 4);
    EXPECT_EQ(main->cultivation->any_ranch_count(), 0);
    // Payment and unlock go into one save, so the file cannot hold the one without the other.
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_TRUE(engine::get_bool(engine::get_object(saved_document(), "cultivation"), "fourth_scene_unlocked"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    harness->step(1);
    EXPECT_EQ(node("FourthSceneUnlock"), nullptr);

    // Open for good: the gate never shows its dialog again.
    main->_show_fourth_scene_unlock();
    harness->step(1);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(node("FourthSceneUnlock"), nullptr);
}

}  // namespace
}  // namespace world_test
