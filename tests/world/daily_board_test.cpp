// The daily commissions board on the booted root screen: the go and swap buttons by state, the
// reward bubble and the press it swallows, claims of a commission's chest and of the final one,
// a squash across the 05:00 reset, the go routes and the carrot delivery, the day turning while
// the board is open, the silent rebuild (and its hold while a chest animates), saving off, and
// the two screenshot demos.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/node_ref.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/daily_board.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// The fake clock's start (08:00 UTC) lies 21 hours before the next 05:00 reset.
constexpr double HOURS_TO_RESET = 21.0;

// Lets a polling loop see when a task ends: the flag goes up only after the inner task has
// finished, so the bool must outlive this coroutine.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

// Tests stage the wallet first, then open the board and press its buttons by node name.
// Commissions and cards count from 0 and chests from 1, so commission 1 belongs to chest 2; chest
// 4 is the final one for all three commissions.
class DailyBoardTest : public WorldScreen {
public:  // the case tables' lambdas call these on the fixture
    // Looked up through main on each call, so a test that boots more than once reads the state of
    // the current world.
    orvane::CultivationState& wallet() { return *main->cultivation; }
    orvane::DailyBoard& board() { return *main->daily_board; }

    // Clears the recorded sounds once the board is up, so later counts cover only what happens
    // after opening. State that should show on the first build has to be set before this call.
    void open_board() {
        main->_show_daily_tasks();
        harness->step(2);
        backend->plays.clear();
    }
    // Null when no such node exists, which the tests also use to prove that a bubble, a notice or
    // the board is gone.
    engine::Node* in_overlay(const std::string& name) { return main->overlay_layer->find_child(name, true); }
    engine::Node* panel() { return in_overlay("DailyTasks"); }
    std::string text_of(const std::string& name) {
        engine::Node* found = in_overlay(name);
        if (auto* label = dynamic_cast<engine::Label*>(found)) return label->text();
        if (auto* button = dynamic_cast<engine::Button*>(found)) return button->text();
        return "<none>";
    }
    // Null for a missing node as well as for one that is not a button, so assert on it before use
    // where absence is possible.
    engine::Button* button(const std::string& name) { return dynamic_cast<engine::Button*>(in_overlay(name)); }
    // The line names carry no index and are the same for each card, so the search starts at the
    // numbered card and not at the overlay.
    std::string card_text(int index, const char* line) {
        engine::Node* card = in_overlay("DailyTaskCard" + std::to_string(index));
        auto* label = card ? card->find<engine::Label>(line) : nullptr;
        return label ? label->text() : "<none>";
    }
    // Completes the commission at `index` through its counter.
    void complete(std::size_t index) {
        // One event carries the whole target, so a commission with a target of 2 goes from 0/2 to
        // done in a single call.
        const orvane::DailyTask& task = wallet().daily_tasks[index];
        wallet().record_daily_event(task.counter, task.target);
    }
    // Swaps the town slot to the carrot delivery (the day's swap).
    void make_delivery() {
        // Uses up the day's only swap, so a world can call this once and its swap buttons are
        // disabled afterwards. A failed ASSERT here leaves just this helper; the calling test
        // carries on.
        ASSERT_TRUE(wallet().refresh_daily_task(2));
        ASSERT_EQ(wallet().daily_tasks[2].route, "delivery");
    }
    // Takes a chest number from 1 to 4, not a commission index.
    bool claimed(std::int64_t stage) {
        const auto& list = wallet().daily_claimed;
        return std::find(list.begin(), list.end(), stage) != list.end();
    }
    // True while the chest's squash runs. A chest that is not there counts as not animating.
    bool animating(std::int64_t stage) {
        engine::Node* chest = in_overlay("DailyChest" + std::to_string(stage));
        return chest && chest->meta_bool("animating");
    }
    // Steps until the once-a-second check has run (and the frame after it).
    void pass_daily_check() {
        // Slightly over one second, so a check falls inside the span wherever its accumulator
        // stood at the start.
        harness->step_seconds(1.05);
        harness->step(1);
    }
    // Lands at 05:01 the next day when counted from the clock's start: 21 hours and one minute on
    // from 08:00. A second call would reach only 02:02 the day after, short of another reset. Only
    // the clock moves; the wallet changes day through ensure_daily() or the board through its
    // periodic check.
    void turn_the_day() { clock.advance(HOURS_TO_RESET * 3600.0 + 60.0); }
};

// Each case boots a new world, stages the wallet and then opens the board, so no swap or claim
// carries over to the next case.
TEST_F(DailyBoardTest, GoTextsAndSwapRulesFollowEachCommissionsState) {
    struct Case {
        const char* what;
        std::function<void(DailyBoardTest&)> stage;
        // The card being looked at, which need not be the one staged: the "another commission
        // swapped" case swaps commission 2 and reads card 1.
        int index;
        const char* go;
        bool go_disabled;
        bool swap_disabled;
    };
    // Swapping is open in the first case alone. A done commission, a claimed one, or a swap
    // already spent on whichever card each disable it.
    const Case cases[] = {
        {"open", [](DailyBoardTest&) {}, 1, "去完成", false, false},
        {"complete", [](DailyBoardTest& t) { t.complete(1); }, 1, "领奖", false, true},
        {"claimed",
         [](DailyBoardTest& t) {
             // Commission 1 is claimed as stage 2, and has to be completed first for the claim to
             // succeed.
             t.complete(1);
             ASSERT_TRUE(t.wallet().claim_daily_stage(2));
         },
         1, "已领取", true, true},
        {"another commission swapped", [](DailyBoardTest& t) { t.make_delivery(); }, 1, "去完成", false, true},
        {"delivery without carrots", [](DailyBoardTest& t) { t.make_delivery(); }, 2, "去完成", false, true},
        {"delivery with a carrot",
         [](DailyBoardTest& t) {
             // One carrot is enough for the button to offer the hand-in, although the delivery
             // asks for two in total.
             t.make_delivery();
             t.wallet().produce["carrot"] = 1;
         },
         2, "提交", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot_world();
        // Must come before the case's own staging: it keeps any starting stock from turning "去完成"
        // into "提交", while the last case still gets its carrot.
        wallet().produce["carrot"] = 0;
        c.stage(*this);
        open_board();
        const std::string index = std::to_string(c.index);
        ASSERT_NE(button("DailyGo" + index), nullptr);
        EXPECT_EQ(text_of("DailyGo" + index), c.go);
        EXPECT_EQ(button("DailyGo" + index)->is_disabled(), c.go_disabled);
        EXPECT_EQ(button("DailyRefresh" + index)->is_disabled(), c.swap_disabled);
        const bool swapped = wallet().daily_refreshed;
        EXPECT_EQ(text_of("DailyRefreshLine"), swapped ? "今日换单已用 · 每日05:00更新" : "每日05:00更新 · 可免费换一项");
        // The swap is shared by the whole board, so using it on one card has to disable the button
        // on all three.
        if (swapped) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(button("DailyRefresh" + std::to_string(i))->is_disabled()) << i;
        }
        // A chest is dimmed only while it can be neither opened nor has been.
        const bool bright = claimed(c.index + 1) || wallet().can_claim_daily_stage(c.index + 1);
        // White means undimmed. In the open case chest 2 is neither claimed nor claimable, so it
        // must not be white; once commission 1 is complete it must be.
        EXPECT_EQ(button("DailyChest" + std::to_string(c.index + 1))->modulate() == engine::Color::white(), bright);
    }
}

TEST_F(DailyBoardTest, AllThreeDoneLightsEveryChestAndTheSwapOpensTheOtherCommission) {
    boot_world(true);
    for (std::size_t i = 0; i < 3; ++i) complete(i);
    open_board();
    EXPECT_EQ(text_of("DailyTitle"), "每日协作委托  3/3");
    // The loop runs to 4 because the final chest also becomes claimable when the third commission
    // is done.
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_EQ(button("DailyChest" + std::to_string(stage))->modulate(), engine::Color::white()) << stage;
    // The day's swap is still unused here, so it is completion alone that disables these buttons.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(button("DailyRefresh" + std::to_string(i))->is_disabled());

    // A fresh board: the swap replaces the commission, saves once and rebuilds the board.
    boot_world(true);
    open_board();
    // A copy of the id, since the swap replaces the entry in this slot.
    const std::string before = wallet().daily_tasks[2].id;
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("DailyRefresh2"));
    harness->step(2);
    EXPECT_NE(wallet().daily_tasks[2].id, before);
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(count_of("commission_refresh"), 1u);
    EXPECT_EQ(card_text(2, "DailyTaskTitle"), wallet().daily_tasks[2].title);
    EXPECT_TRUE(button("DailyRefresh0")->is_disabled()) << "the day's swap is used";
}

TEST_F(DailyBoardTest, ADimmedChestOpensItsBubbleAndTheNextPressOnlyClosesIt) {
    boot_world();
    open_board();
    ASSERT_TRUE(harness->press("DailyChest2"));
    harness->step(1);
    auto* bubble = dynamic_cast<engine::Control*>(in_overlay("DailyRewardBubble"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(in_overlay("DailyRewardBubblePointer"), nullptr);
    EXPECT_EQ(text_of("DailyRewardBubbleText"), "完成对应委托后可领取\n奖励：12 金币");
    // The commission is unfinished, so the press may explain the reward but must not claim it.
    EXPECT_TRUE(wallet().daily_claimed.empty());

    // "返回" under the press: the press only closes the bubble.
    ASSERT_TRUE(harness->press("DailyReturn"));
    EXPECT_NE(panel(), nullptr) << "the board stays open";
    // No confirm sound shows that the return button's own action did not run. After the second
    // press the count is exactly one.
    EXPECT_EQ(count_of("ui_confirm"), 0u);
    harness->step_seconds(0.3);
    EXPECT_EQ(in_overlay("DailyRewardBubble"), nullptr);
    EXPECT_EQ(in_overlay("DailyRewardBubblePointer"), nullptr);
    ASSERT_TRUE(harness->press("DailyReturn"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
}

TEST_F(DailyBoardTest, TheFinalChestsBubbleStaysInsideTheStrip) {
    boot_world();
    complete(0);
    // Chest 1 is claimed up front so that the end of the test can read the bubble of an already
    // opened chest.
    ASSERT_TRUE(wallet().claim_daily_stage(1));
    open_board();
    ASSERT_TRUE(harness->press("DailyChest4"));
    harness->step(1);
    auto* strip = dynamic_cast<engine::Control*>(in_overlay("DailyRewardProgress"));
    auto* bubble = dynamic_cast<engine::Control*>(in_overlay("DailyRewardBubble"));
    ASSERT_TRUE(strip && bubble);
    EXPECT_EQ(text_of("DailyRewardBubbleText"), "三项全部完成后可领取\n奖励：随机 1 件紫色装备");
    // The bubble's left edge is held 280 short of the strip's right end: on a strip 600 wide it
    // would sit at x = 320, however far right the chest is.
    EXPECT_FLOAT_EQ(bubble->position().x, strip->size().x - 280.0f);
    // With clipping on, any part of a bubble reaching outside the strip would be cut off.
    EXPECT_FALSE(strip->clip_contents());

    harness->step(1);
    harness->press("DailyRefresh0");  // only closes the bubble
    harness->step_seconds(0.3);
    // The swap was available, so an unused swap proves that the press went no further than closing
    // the bubble.
    EXPECT_FALSE(wallet().daily_refreshed);
    ASSERT_TRUE(harness->press("DailyChest1"));
    harness->step(1);
    EXPECT_EQ(text_of("DailyRewardBubbleText"), "已领取\n奖励：8 金币");
}

TEST_F(DailyBoardTest, ClaimingACommissionPaysCoinsAndUpdatesTheBoardInPlace) {
    boot_world(true);
    complete(0);
    open_board();
    // Remembers this very board node, so that the later comparison can tell an update in place
    // from a rebuild that looks the same.
    engine::NodeRef<engine::Node> opened(panel());
    const std::int64_t coins = wallet().coins;
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("DailyChest1"));
    EXPECT_TRUE(animating(1));
    EXPECT_EQ(wallet().coins, coins) << "paid after the squash";
    // The claim happens when the squash ends, so the test steps frames until the stage is listed
    // instead of expecting it right after the press.
    ASSERT_TRUE(step_until([&] { return claimed(1); }, 1.0));
    EXPECT_EQ(wallet().coins, coins + 8);
    EXPECT_FALSE(animating(1));
    EXPECT_EQ(text_of("DailyRewardCopy1"), "已领取");
    EXPECT_EQ(text_of("DailyGo0"), "已领取");
    EXPECT_TRUE(button("DailyGo0")->is_disabled());
    EXPECT_EQ(button("DailyChest1")->tooltip_text(), "已领取");
    EXPECT_EQ(text_of("DailyRewardNoticeText"), "获得金币 ×8");
    EXPECT_NE(in_overlay("DailyRewardCoinIcon"), nullptr);
    EXPECT_EQ(count_of("daily_reward"), 1u);
    EXPECT_EQ(main->save_write_count(), saves + 1);

    // The board is the same one two daily checks later; the notice has gone by then.
    pass_daily_check();
    // The claim itself must not look like an outside change to the periodic check, or the board
    // would be rebuilt and the node would differ.
    pass_daily_check();
    EXPECT_EQ(opened.get(), panel());
    EXPECT_EQ(in_overlay("DailyRewardNotice"), nullptr);
    EXPECT_EQ(main->save_write_count(), saves + 1);

    // A second press of the opened chest only shows its bubble.
    ASSERT_TRUE(harness->press("DailyChest1"));
    harness->step(1);
    EXPECT_EQ(wallet().coins, coins + 8);
    EXPECT_EQ(text_of("DailyRewardBubbleText"), "已领取\n奖励：8 金币");
}

TEST_F(DailyBoardTest, TheFinalChestAddsOnePurpleArmourItemUnequipped) {
    boot_world(true);
    for (std::size_t i = 0; i < 3; ++i) complete(i);
    open_board();
    // Counted before the press, so that exactly one addition can be shown and the last item in the
    // list taken as the new one.
    const std::size_t items = main->equipment->items().size();
    const std::int64_t coins = wallet().coins;
    ASSERT_TRUE(harness->press("DailyChest4"));
    ASSERT_TRUE(step_until([&] { return claimed(4); }, 1.0));
    ASSERT_EQ(main->equipment->items().size(), items + 1);
    const orvane::EquipmentItem& item = main->equipment->items().back();
    const std::string slot(orvane::EquipmentDB::text_field(item, "slot"));
    // The reward is random, so any armour slot passes; only the rarity is fixed.
    const auto& armour = orvane::EquipmentDB::ARMOR_SLOTS;
    EXPECT_NE(std::find(armour.begin(), armour.end(), slot), armour.end()) << slot;
    EXPECT_EQ(orvane::EquipmentDB::text_field(item, "rarity"), "purple");
    EXPECT_FALSE(main->equipment->is_equipped(std::string(orvane::EquipmentDB::text_field(item, "id"))));
    EXPECT_EQ(wallet().coins, coins);
    EXPECT_EQ(text_of("DailyRewardNoticeText"),
              "获得紫色装备：" + std::string(orvane::EquipmentDB::text_field(item, "name")));
    auto* icon = dynamic_cast<engine::TextureRect*>(in_overlay("DailyRewardIcon"));
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->texture().valid());
    EXPECT_EQ(icon->texture().texture->name(), orvane::EquipmentDB::item_icon_path(item));
    EXPECT_EQ(in_overlay("DailyRewardCoinIcon"), nullptr);
    EXPECT_EQ(text_of("DailyFinalHint"), "协作宝箱已领取");
    EXPECT_FALSE(claimed(1)) << "the small chests stay to be opened";
}

TEST_F(DailyBoardTest, ASquashAcrossTheResetClaimsNothingAndReopensTheBoard) {
    boot_world(true);
    complete(0);
    open_board();
    engine::NodeRef<engine::Node> opened(panel());
    const std::int64_t coins = wallet().coins;
    // Puts the next periodic check a full second away, which leaves the squash time to end first
    // and meet the new day itself.
    main->daily_check_accumulator = 0.0;
    ASSERT_TRUE(harness->press("DailyChest1"));
    ASSERT_TRUE(animating(1));
    // 05:00 passes mid-squash, and the new day's first commission is done as well.
    turn_the_day();
    // Rolls the wallet over before commission 0 is completed again. Chest 1 is then claimable on
    // the new day too, so a claim that ignored the change of day would pay out and fail the test.
    wallet().ensure_daily();
    complete(0);
    // The old board may be freed already or only queued for it. The null test has to come first,
    // as the reference is empty once the node is gone.
    ASSERT_TRUE(step_until([&] { return !opened.get() || opened->is_queued_for_deletion(); }, 1.0));
    harness->step(1);
    EXPECT_EQ(wallet().coins, coins);
    EXPECT_TRUE(wallet().daily_claimed.empty());
    EXPECT_EQ(count_of("daily_reward"), 0u);
    EXPECT_NE(panel(), nullptr) << "reopened for the new day";
    EXPECT_GE(count_of("ui_confirm"), 1u);
}

TEST_F(DailyBoardTest, GoSendsThePlayerToEachRoutesPage) {
    struct Case {
        int index;
        bool delivery;
        const char* page;
        const char* region;  // discovered on arrival; null for none
    };
    // Commission 2 appears twice: as dealt it leads to town, and swapped to the delivery it leads
    // to the farm.
    for (const Case& c : {Case{0, false, "battle", nullptr}, Case{1, false, "farm", "farm"},
                          Case{2, false, "town", "town"}, Case{2, true, "farm", "farm"}}) {
        SCOPED_TRACE(std::to_string(c.index) + (c.delivery ? " delivery" : ""));
        boot_world(true);
        add_stand_in_pages();
        // With a carrot in stock the delivery would be handed in on the board and no travel would
        // happen.
        wallet().produce["carrot"] = 0;
        if (c.delivery) make_delivery();
        // Starts on a page other than the target, so that matching the active scene proves a move:
        // the battle case starts on the farm, the others on battle.
        main->_set_world_page(c.page == std::string("battle") ? "farm" : "battle");
        open_board();
        const std::int64_t saves = main->save_write_count();
        ASSERT_TRUE(harness->press("DailyGo" + std::to_string(c.index)));
        harness->step(1);
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(main->active_scene, c.page);
        EXPECT_TRUE(main->commission_navigation);
        EXPECT_FALSE(main->arrival_navigation);
        if (c.region) {
            EXPECT_TRUE(main->_codex_is_discovered("regions", c.region));
        }
        EXPECT_GE(main->save_write_count(), saves + 1);
        // Travelling to the page must not count as progress on the commission.
        EXPECT_EQ(wallet().daily_task_progress(wallet().daily_tasks[std::size_t(c.index)]), 0);
    }
}

TEST_F(DailyBoardTest, ADeliveryWithACarrotStaysOnTheBoardAndCountsIt) {
    boot_world(true);
    make_delivery();
    wallet().produce["carrot"] = 1;
    open_board();
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("DailyGo2"));
    harness->step(2);
    EXPECT_EQ(wallet().produce["carrot"], 0);
    EXPECT_EQ(count_of("merchant_sell"), 1u);
    // The hand-in is saved once, and below the count reads 1/2 because one carrot was given
    // towards two.
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_FALSE(main->commission_navigation);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(card_text(2, "DailyTaskCount"), "1/2");
    EXPECT_EQ(text_of("DailyGo2"), "去完成") << "no carrots left";
}

TEST_F(DailyBoardTest, GoOnADoneCommissionClaimsItsChestAndGoOnAClaimedOneDoesNothing) {
    boot_world(true);
    complete(0);
    open_board();
    const std::int64_t coins = wallet().coins;
    EXPECT_EQ(text_of("DailyGo0"), "领奖");
    ASSERT_TRUE(harness->press("DailyGo0"));
    EXPECT_TRUE(animating(1)) << "the card's own chest plays";
    ASSERT_TRUE(step_until([&] { return claimed(1); }, 1.0));
    EXPECT_EQ(wallet().coins, coins + 8);
    EXPECT_EQ(main->active_scene, "battle");
    EXPECT_FALSE(main->commission_navigation);

    // Taken after the claim has written its own save, so the calls below are measured alone.
    const std::int64_t saves = main->save_write_count();
    // Called directly because the button of a claimed commission is disabled. Index 7 lies outside
    // the three commissions and must be ignored as well.
    board()._go_daily_commission(0);
    board()._go_daily_commission(7);
    harness->step(1);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_FALSE(main->commission_navigation);
}

TEST_F(DailyBoardTest, TheDayTurningReopensTheBoardWithItsSound) {
    boot_world(true);
    complete(0);
    // A claimed chest gives the new day something visible to reset: its caption has to go back
    // from "已领取" to "8金币".
    ASSERT_TRUE(wallet().claim_daily_stage(1));
    open_board();
    engine::NodeRef<engine::Node> opened(panel());
    turn_the_day();
    pass_daily_check();
    // Checked before the comparison below, because a missing board would also differ from the old
    // one.
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel(), opened.get());
    EXPECT_GE(count_of("ui_confirm"), 1u);
    EXPECT_EQ(text_of("DailyRewardCopy1"), "8金币");
}

TEST_F(DailyBoardTest, AHarvestWhileOpenRebuildsSilentlyButWaitsForAnAnimatingChest) {
    boot_world(true);
    open_board();
    engine::NodeRef<engine::Node> opened(panel());
    // Guards the test's premise: the event recorded next must belong to the commission on card 1.
    ASSERT_EQ(wallet().daily_tasks[1].counter, "crops_harvested");
    // What the farm worker's harvest does to the day's counters.
    wallet().record_daily_event("crops_harvested", 1);
    pass_daily_check();
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel(), opened.get());
    EXPECT_EQ(card_text(1, "DailyTaskCount"), "1/2");
    EXPECT_EQ(count_of("ui_confirm"), 0u) << "no press, no sound";

    // With a chest in its squash the check passes the board by.
    complete(0);
    pass_daily_check();
    // Taken after the check has rebuilt the board for the completed commission, so that change is
    // settled and this is the board to hold on to.
    engine::NodeRef<engine::Node> second(panel());
    const std::int64_t coins = wallet().coins;
    // Sets the check to fall inside the squash: 0.95 plus the 0.1 seconds stepped below passes the
    // one-second mark while the chest still animates.
    main->daily_check_accumulator = 0.95;
    ASSERT_TRUE(harness->press("DailyChest1"));
    // Gives the check a reason to rebuild, without which an unchanged board would prove nothing
    // about the hold.
    wallet().record_daily_event("crops_harvested", 1);
    harness->step_seconds(0.1);  // the check runs here
    EXPECT_EQ(panel(), second.get());
    ASSERT_TRUE(step_until([&] { return claimed(1); }, 1.0));
    // The claim still pays in full, since the board was left standing until the squash ended.
    EXPECT_EQ(wallet().coins, coins + 8);
}

TEST_F(DailyBoardTest, WithSavingOffClaimsAndSwapsWorkAndNothingIsWritten) {
    boot_world(false);
    complete(0);
    open_board();
    const std::int64_t coins = wallet().coins;
    ASSERT_TRUE(harness->press("DailyChest1"));
    ASSERT_TRUE(step_until([&] { return claimed(1); }, 1.0));
    EXPECT_EQ(wallet().coins, coins + 8);
    ASSERT_TRUE(harness->press("DailyRefresh1"));
    harness->step(2);
    EXPECT_TRUE(wallet().daily_refreshed);
    // Compared with zero and not with an earlier count, so the boot and the opening of the board
    // are covered too.
    EXPECT_EQ(main->save_write_count(), 0);
}

class DailyDemos : public DailyBoardTest {
protected:
    // Pass false for boot when the test has booted already and read values that the demo will
    // change.
    void stage(const std::string& name, bool boot = true) {
        if (boot) boot_world();
        // Staged as the screenshot mode runs it, through the demo table.
        bool done = false;
        // The demo runs as a task on the scene tree and advances only as frames are stepped, so
        // its end is polled through the flag.
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        ASSERT_TRUE(step_until([&] { return done; })) << name;
        // Waits as long as the screenshot mode would before its picture, so the checks see the
        // board as it is captured.
        harness->step_seconds(orvane::ScreenshotMode::capture_delay(name));
    }
};

TEST_F(DailyDemos, TheDailyDemoShowsTheFirstChestsClaimedBubble) {
    stage("daily");
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(wallet().daily_counters.at("monster_kills"), 8);
    EXPECT_EQ(wallet().daily_counters.at("crops_harvested"), 2);
    // Compares the whole list, so a demo that claimed a second chest would fail as well.
    EXPECT_EQ(wallet().daily_claimed, std::vector<std::int64_t>{1});
    EXPECT_EQ(text_of("DailyRewardBubbleText"), "已领取\n奖励：8 金币");
}

TEST_F(DailyDemos, TheRewardDemoPaysTheFirstChestWithItsNotice) {
    boot_world();
    // Read before the demo runs, because the demo pays the eight coins itself.
    const std::int64_t coins = main->cultivation->coins;
    stage("daily_reward", false);
    EXPECT_EQ(wallet().daily_claimed, std::vector<std::int64_t>{1});
    EXPECT_EQ(wallet().coins, coins + 8);
    EXPECT_EQ(wallet().daily_counters.at("beaver_talks"), 999);
    EXPECT_EQ(text_of("DailyRewardNoticeText"), "获得金币 ×8");
}

}  // namespace
}  // namespace world_test
