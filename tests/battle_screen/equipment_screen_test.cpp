// The equipment screen driven through the pick path with saving on: the backpack's sort and
// filter, the scroll memory, direct-drag scrolling and its tap block, the detail's buttons and
// cost lines, fusions and their refusals, locking, equipping a pet and the auto buttons.
#include <memory>
#include <string>
#include <vector>

#include "battle_screen_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/screenshot_mode.hpp"


namespace {

using battle_screen_test::BattleScreen;
using orvane::EquipmentInventory;
using orvane::EquipmentItem;
namespace DB = orvane::EquipmentDB;

// Items are records read by field name. This id is the key the rest of the suite builds on: it
// ends a row's node name, it is what equipped_id() returns for a slot, and it indexes the
// cultivation's pet_progress.
std::string id_of(const EquipmentItem& item) { return engine::get_text(item, "id"); }

// Each test gets its own booted screen. The helpers look nodes up by name on each call instead of
// keeping pointers, because opening, filtering, fusing and going back can all rebuild the view
// under the same node names.
class EquipmentScreen : public BattleScreen {
protected:
    // Saving on, past the first-play cards, with an empty inventory seeded for repeatable items.
    void SetUp() override {
        // The data directory is what gives this boot somewhere to save. Tests read
        // save_write_count() before and after an action to see whether it wrote.
        boot({}, make_data_dir());
        skip_tutorial();
        main->equipment = std::make_unique<EquipmentInventory>(11);
    }

    // Dereferences main->equipment on each call, so the table tests can swap in a new inventory
    // between rows. A reference kept from before such a swap would dangle.
    EquipmentInventory& inventory() { return *main->equipment; }
    orvane::EquipmentScreen& screen() { return *main->equipment_screen; }

    // Hands back the id and not the item, so a test can still name the item's row, or look the
    // item up, after the inventory has grown or fused.
    std::string add(std::string_view slot, std::string_view rarity, std::string_view set_or_pet = "") {
        return id_of(inventory().add_item(slot, rarity, set_or_pet));
    }

    // A failed ASSERT in a helper returns from the helper only. The failure is recorded, but the
    // calling test carries on with its next line.
    void open() {
        main->_show_equipment();
        harness->step(2);
        ASSERT_NE(node("EquipmentScreen"), nullptr);
    }

    // Goes straight to the detail without the list or a row tap, so it works with no backpack open
    // and for an item added a moment ago.
    void open_detail(const std::string& id) {
        screen()._show_equipment_detail(id);
        harness->step(1);
        ASSERT_NE(node("EquipmentDetail"), nullptr);
    }

    // Taps a control and lets the deferred reopen and the scroll restore run.
    void tap(std::string_view name) {
        ASSERT_TRUE(harness->press(name)) << name;
        harness->step(2);
    }

    // Tries a label first and then a button, since the names asked for are of both kinds:
    // EquipmentDetailCost is a label, EquipmentFuse a button. A name that is neither fails the
    // test and yields an empty string, so the comparison in the caller fails as well.
    std::string text_of(std::string_view name) {
        if (auto* label = node<engine::Label>(name)) return label->text();
        if (auto* button = node<engine::Button>(name)) return button->text();
        ADD_FAILURE() << "no text node " << name;
        return {};
    }

    // The rows' item ids in list order.
    std::vector<std::string> row_ids() {
        std::vector<std::string> ids;
        // A missing list gives the same empty result as a list without rows, so a test that
        // indexes into the ids has to have opened a filled backpack first.
        engine::Node* content = node("EquipmentListContent");
        if (!content) return ids;
        for (const auto& child : content->children()) {
            const std::string& name = child->name();
            // rfind from position 0 matches at the start of the name only, and 13 is the length of
            // "EquipmentRow_". "EquipmentRow_x7" gives "x7", while other children such as the
            // empty line are passed over.
            if (name.rfind("EquipmentRow_", 0) == 0) ids.push_back(name.substr(13));
        }
        return ids;
    }

    // Needs the list to be on show, as the lookup is dereferenced directly. Call it again after
    // anything that reopens the screen rather than holding the reference.
    engine::ScrollContainer& list() { return *node<engine::ScrollContainer>("EquipmentList"); }

    // Global coordinates at the time of the call, for the harness's raw drags and taps. Once the
    // list has scrolled, the centre of a row has moved with it and must be asked for again.
    engine::Vec2 centre_of(std::string_view name) {
        const engine::Rect2 r = node<engine::Control>(name)->global_rect();
        return r.position + r.size * 0.5f;
    }

    // The toast may not exist yet. That reads as an empty text, so comparing it with an expected
    // message fails cleanly instead of dereferencing null.
    std::string toast_text() { return main->toast ? main->toast->text() : std::string(); }

    // `count` white helmets, enough to scroll the list.
    void fill_helmets(int count) {
        // White items carry no affixes, so these rows tie with each other in the sort and stay in
        // the order they were added.
        for (int i = 0; i < count; ++i) add("helmet", "white");
    }
};

TEST_F(EquipmentScreen, EmptyInventoryDisablesTheButtonsAndFadesEveryPocket) {
    open();
    EXPECT_TRUE(node<engine::Button>("EquipmentAutoEquip")->is_disabled());
    EXPECT_TRUE(node<engine::Button>("EquipmentAutoFuse")->is_disabled());
    for (std::string_view slot : DB::SLOTS) {
        auto* pocket = node<engine::Button>("EquipmentLoadout_" + std::string(slot));
        ASSERT_NE(pocket, nullptr) << slot;
        EXPECT_TRUE(pocket->is_disabled()) << slot;
        // The icon is faded through its own modulate, so the check has to read the child's alpha
        // and not the pocket's.
        auto* icon = pocket->find<engine::TextureRect>("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->modulate().a, 0.25f) << slot;
    }
    EXPECT_EQ(text_of("EquipmentSetSummary"), "尚未穿戴");
    EXPECT_EQ(text_of("EquipmentEmpty"), "暂无装备 · 去战斗获取");
    EXPECT_TRUE(row_ids().empty());
}

TEST_F(EquipmentScreen, ListPutsEquippedFirstThenRarityThenScoreAndKeepsTiesInOrder) {
    // Two white helmets score alike (white items have no affixes): they keep their order.
    const std::string white_a = add("helmet", "white", "scavenger");
    const std::string white_b = add("helmet", "white", "mine_duty");
    const std::string purple = add("chest", "purple");
    const std::string blue = add("boots", "blue");
    // Added last and of the lowest rarity, so being worn is the one thing that can bring it to the
    // top of the list.
    const std::string equipped_white = add("bracers", "white", "scavenger");
    // Guards the premise of the tie. If the two helmets scored differently, their order in the
    // list would show the score rule and say nothing about stability.
    ASSERT_EQ(DB::item_score(inventory().item_by_id(white_a)), DB::item_score(inventory().item_by_id(white_b)));
    inventory().equip(equipped_white);
    open();
    // Worn white bracers come first, then purple before blue by rarity, then the two white helmets
    // in the order they were added.
    EXPECT_EQ(row_ids(), (std::vector<std::string>{equipped_white, purple, blue, white_a, white_b}));
    // Only worn pieces count towards a set: white_a belongs to scavenger too, but it lies in the
    // backpack, so the summary stays at 1 of 5.
    EXPECT_EQ(text_of("EquipmentSetSummary"), DB::armor_set_name("scavenger") + " 1/5");
}

TEST_F(EquipmentScreen, FilterShowsOneSlotAndAlwaysStartsAtTheTop) {
    fill_helmets(20);
    const std::string boots = add("boots", "green");
    struct Case {
        std::string option;
        std::string button_text;
        std::size_t rows;
        bool empty_line;
    };
    // The rows run in turn on one open screen, so each begins under the filter the last one left:
    // all, then boots, then legs. The last row goes back to everything, 20 helmets and one pair of
    // boots, which makes 21.
    const std::vector<Case> cases = {
        {"boots", std::string(DB::SLOT_DEFS[4].name), 1, false},
        {"legs", std::string(DB::SLOT_DEFS[3].name), 0, true},
        {"all", "全部部位", 21, false},
    };
    open();
    for (const Case& c : cases) {
        // Moves the list away from the top first. Without this a filter change that kept the old
        // offset would go unnoticed.
        list().set_scroll_vertical(300);
        harness->step(1);
        tap("EquipmentFilter");
        ASSERT_NE(node("EquipmentFilterMenu"), nullptr) << c.option;
        tap("EquipmentFilterOption_" + c.option);
        harness->step(1);
        EXPECT_EQ(screen().equipment_filter, c.option);
        EXPECT_EQ(row_ids().size(), c.rows) << c.option;
        EXPECT_EQ(node("EquipmentEmpty") != nullptr, c.empty_line) << c.option;
        EXPECT_EQ(text_of("EquipmentFilter"), c.button_text);
        EXPECT_EQ(list().scroll_vertical(), 0) << c.option;
    }
    // Holds because the last case left the filter on "all". The boots were added after the twenty
    // helmets, so rarity alone puts them in front.
    EXPECT_EQ(row_ids().front(), boots) << "green ranks above white";
}

TEST_F(EquipmentScreen, FilterMenuMarksTheCurrentOption) {
    open();
    tap("EquipmentFilter");
    EXPECT_EQ(text_of("EquipmentFilterOption_all"), "◆ 全部部位");
    EXPECT_EQ(text_of("EquipmentFilterOption_pet"), "\u3000" + std::string(DB::SLOT_DEFS[5].name));
    // The same button closes the menu again when no option has been picked.
    tap("EquipmentFilter");
    EXPECT_EQ(node("EquipmentFilterMenu"), nullptr);
}

TEST_F(EquipmentScreen, ScrollOffsetSurvivesADetailAndBack) {
    fill_helmets(30);
    open();
    // A nonzero offset, so finding exactly 520 after the return shows that it was remembered and
    // not merely reset to the top.
    list().set_scroll_vertical(520);
    harness->step(1);
    // Read after the scroll, and the tap follows at once, so the row is picked in the scrolled
    // layout and opening the detail is what has to preserve the offset.
    const std::string shown = row_ids()[6];
    tap("EquipmentRow_" + shown);
    ASSERT_NE(node("EquipmentDetail"), nullptr);
    tap("EquipmentDetailBack");
    harness->step(1);
    ASSERT_NE(node("EquipmentScreen"), nullptr);
    EXPECT_EQ(list().scroll_vertical(), 520);
}

TEST_F(EquipmentScreen, DragBegunInAGapScrollsAsFarAsOneBegunOnARow) {
    fill_helmets(30);
    open();
    const engine::Rect2 area = list().global_rect();
    const float x = area.position.x + area.size.x * 0.5f;
    // Row 1's top edge lies at ROW_HEIGHT; the gap is the few pixels above it.
    const float gap_y = area.position.y + orvane::EquipmentScreen::ROW_HEIGHT - 4;
    const float row_y = area.position.y + orvane::EquipmentScreen::ROW_HEIGHT * 1.5f;
    const struct {
        const char* start;
        float y;
    } cases[] = {{"gap", gap_y}, {"row", row_y}};
    for (const auto& c : cases) {
        list().set_scroll_vertical(0);
        harness->step(1);
        // The pointer travels up by 100 pixels in ten moves, and the list has to follow one to
        // one. A drag threshold taken off the distance would leave the offset short of 100.
        harness->drag({x, c.y + 100}, {x, c.y}, 10);
        harness->step(1);
        EXPECT_EQ(list().scroll_vertical(), 100) << c.start;
        // Releasing the pointer at the end of the drag must not count as a tap on the row beneath
        // it.
        EXPECT_EQ(node("EquipmentDetail"), nullptr) << c.start;
    }
}

TEST_F(EquipmentScreen, RowTappedSoonAfterADragOpensNothing) {
    fill_helmets(30);
    const struct {
        // The two waits bracket the block after a drag: it still holds at 100 ms and is over by
        // 200 ms.
        int wait_msec;
        bool opens;
    } cases[] = {{100, false}, {200, true}};
    for (const auto& c : cases) {
        // Each case starts from a closed overlay, so a detail left by one case cannot pass for one
        // opened by the next.
        main->_clear_overlay(false);
        harness->step(1);
        open();
        const std::string row = "EquipmentRow_" + row_ids()[2];
        const engine::Vec2 at = centre_of(row);
        // Eight pixels are enough to count as a drag here, although the pointer stays close to
        // where it went down.
        harness->drag(at, {at.x, at.y - 8}, 8);
        // The wait is counted on the harness's clock, taken once the drag has returned. The loop
        // advances whole steps, so the real wait is at least wait_msec and may run over by part of
        // a step.
        const std::int64_t last_move = harness->ticks_msec();
        while (harness->ticks_msec() < last_move + c.wait_msec) harness->step(1);
        // Asks for the centre again, because the drag has moved the row.
        harness->tap(centre_of(row));
        harness->step(1);
        EXPECT_EQ(node("EquipmentDetail") != nullptr, c.opens) << c.wait_msec;
    }
}

TEST_F(EquipmentScreen, DragBlockSparesOnlyTheBackAndFilterButtons) {
    fill_helmets(30);
    add("boots", "blue");  // something for auto-equip to change
    const struct {
        const char* control;
        const char* opened;  // the node the tap opens, or null when it should close the screen
        bool acts;
    } cases[] = {
        {"EquipmentFilter", "EquipmentFilterMenu", true},
        {"EquipmentBack", nullptr, true},
        {"EquipmentAutoEquip", nullptr, false},
    };
    for (const auto& c : cases) {
        main->_clear_overlay(false);
        harness->step(1);
        open();
        const engine::Vec2 at = centre_of("EquipmentRow_" + row_ids()[1]);
        harness->drag(at, {at.x, at.y - 30}, 6);
        // Makes sure the block is in force at the moment of the press. Otherwise the filter and
        // back rows would pass without showing that they are exempt.
        ASSERT_TRUE(main->_backpack_click_is_blocked());
        // The blocked button has to receive its press as well, so that the lack of any effect
        // comes from the block and not from a tap that missed.
        ASSERT_TRUE(harness->press(c.control)) << c.control;
        harness->step(1);
        if (c.opened) {
            EXPECT_NE(node(c.opened), nullptr) << c.control;
        } else {
            // For the back button the screen has to be gone. For auto-equip acts is false, so the
            // screen still has to be there.
            EXPECT_EQ(node("EquipmentScreen") == nullptr, c.acts) << c.control;
        }
        if (!c.acts) {
            // The blue boots are the only ones owned and the slot is empty, so an auto-equip that
            // got through would have put them on.
            EXPECT_EQ(inventory().equipped_id("boots"), "") << c.control;
        }
    }
}

TEST_F(EquipmentScreen, FuseButtonAndCostLineFollowCandidatesCoinsAndCores) {
    struct Case {
        const char* name;
        const char* rarity;
        // Each case holds two more items than this, one worn and one locked. With others at 5
        // there are seven legs in the inventory but the button must read 5/5, and with 4 it must
        // read 4/5 although six exist.
        int others;  // unlocked, unequipped items of the same slot and rarity
        std::int64_t coins;
        std::int64_t cores;
        std::string button;
        bool disabled;
        std::string cost;
    };
    // Coins are tried at 29 and 30 against a price of 30, cores at 0 and 1 against a price of 1.
    // The red row has candidates, coins and cores to spare and is still disabled, because nothing
    // ranks above it. White costs items only, so it is enabled with no coins.
    const std::vector<Case> cases = {
        {"red", "red", 5, 999, 9, "已满阶", true, "已达最高品质"},
        {"purple, 29 coins", "purple", 5, 29, 0, "升阶\n5/5", true, "升阶消耗：5件同类装备 · 金币30"},
        {"purple, 30 coins", "purple", 5, 30, 0, "升阶\n5/5", false, "升阶消耗：5件同类装备 · 金币30"},
        {"orange, no core", "orange", 5, 80, 0, "升阶\n5/5", true, "升阶消耗：5件同类装备 · 金币80 · 晶核1"},
        {"orange, one core", "orange", 5, 80, 1, "升阶\n5/5", false, "升阶消耗：5件同类装备 · 金币80 · 晶核1"},
        {"four candidates", "purple", 4, 999, 0, "升阶\n4/5", true, "升阶消耗：5件同类装备 · 金币30"},
        {"white", "white", 5, 0, 0, "升阶\n5/5", false, "升阶消耗：5件同类装备"},
    };
    for (const Case& c : cases) {
        // Closed before the inventory is swapped, since the open detail shows an item of the old
        // one.
        main->_clear_overlay(false);
        main->equipment = std::make_unique<EquipmentInventory>(5);
        const std::string shown = add("legs", c.rarity);
        inventory().equip(shown);  // equipped: never a candidate of its own fusion
        for (int i = 0; i < c.others; ++i) add("legs", c.rarity);
        inventory().toggle_lock(add("legs", c.rarity));  // locked: never a candidate
        main->cultivation->coins = c.coins;
        // Coins belong to the cultivation and are set outright, whereas cores belong to the
        // inventory and are added. A new inventory starts with none, so the sum is c.cores and
        // nothing carries over from the case before.
        inventory().add_inverse_time_cores(c.cores);
        open_detail(shown);
        auto* fuse = node<engine::Button>("EquipmentFuse");
        ASSERT_NE(fuse, nullptr) << c.name;
        EXPECT_EQ(fuse->text(), c.button) << c.name;
        EXPECT_EQ(fuse->is_disabled(), c.disabled) << c.name;
        EXPECT_EQ(text_of("EquipmentDetailCost"), c.cost) << c.name;
    }
}

TEST_F(EquipmentScreen, FusionPaysCoinsAndCoresSavesAndShowsTheResult) {
    const std::string shown = add("helmet", "orange");
    for (int i = 0; i < 5; ++i) add("helmet", "orange");
    main->cultivation->coins = 100;
    inventory().add_inverse_time_cores(2);
    open_detail(shown);
    // The count is compared before and after and not with a fixed number, as setting up the test
    // may have written too.
    const std::int64_t writes = main->save_write_count();
    tap("EquipmentFuse");
    // The price for orange is 80 coins and one core: 100 - 80 leaves 20, and 2 - 1 leaves 1.
    EXPECT_EQ(main->cultivation->coins, 20);
    EXPECT_EQ(inventory().inverse_time_cores(), 1);
    EXPECT_GT(main->save_write_count(), writes);
    // Six helmets less the five consumed plus the one result make two. This is an ASSERT because
    // back() needs an item, and the result is appended at the end.
    ASSERT_EQ(inventory().items().size(), 2u);
    const EquipmentItem& result = inventory().items().back();
    EXPECT_EQ(engine::get_text(result, "rarity"), "red");
    ASSERT_NE(node("EquipmentDetail"), nullptr);
    // The detail has moved on to the new item; the orange one it was opened for may be among those
    // consumed.
    EXPECT_EQ(text_of("EquipmentDetailName"), engine::get_text(result, "name"));
    EXPECT_EQ(text_of("EquipmentFuse"), "已满阶");
}

TEST_F(EquipmentScreen, PetFusionKeepsTheBestLevelOfTheFive) {
    std::vector<std::string> pets;
    for (int i = 0; i < 5; ++i) pets.push_back(add("pet", "blue", "moss_mouse"));
    for (std::size_t i = 0; i < pets.size(); ++i) main->cultivation->pet_progress[pets[i]] = {3, 1};
    // The best level sits on the fourth pet, neither the shown one nor the first or last, so it is
    // found only by comparing all five.
    main->cultivation->pet_progress[pets[3]] = {12, 5};
    main->cultivation->coins = 100;
    open_detail(pets[0]);
    EXPECT_NE(text_of("EquipmentDetailCost").find("升阶消耗"), std::string::npos);
    tap("EquipmentFuse");
    const EquipmentItem& result = inventory().items().back();
    ASSERT_EQ(engine::get_text(result, "rarity"), "purple");
    EXPECT_EQ(main->cultivation->pet_level(id_of(result)), 12);
    // The consumed pet's own entry is removed, so no progress stays behind under an id that no
    // longer exists.
    EXPECT_EQ(main->cultivation->pet_progress.count(pets[3]), 0u);
}

TEST_F(EquipmentScreen, RefusedFusionShowsItsToastAndChangesNothing) {
    struct Case {
        const char* rarity;
        std::int64_t coins;
        std::string toast;
    };
    // In the first row 10 coins against a price of 30 leave 20 to find. In the second the 80 coins
    // are enough, so the missing core is the sole reason to refuse.
    const std::vector<Case> cases = {
        {"purple", 10, "金币不足，还需要 20 金币"},
        {"orange", 80, "逆时晶核不足；首次清偿时间债务可获得"},
    };
    for (const Case& c : cases) {
        main->equipment = std::make_unique<EquipmentInventory>(5);
        for (int i = 0; i < 5; ++i) add("chest", c.rarity);
        main->cultivation->coins = c.coins;
        // Called directly because the detail's button is disabled in both states, so no tap could
        // reach the refusal.
        screen()._fuse_equipment("chest", c.rarity, "");
        EXPECT_EQ(toast_text(), c.toast) << c.rarity;
        EXPECT_EQ(main->cultivation->coins, c.coins) << c.rarity;
        EXPECT_EQ(inventory().items().size(), 5u) << c.rarity;
    }
}

TEST_F(EquipmentScreen, LockKeepsTheDetailOpenAndMarksTheRow) {
    const std::string item = add("boots", "green");
    open();
    tap("EquipmentRow_" + item);
    // The button names what a tap will do, not the present state: it offers to lock while the item
    // is unlocked and to unlock afterwards.
    EXPECT_EQ(text_of("EquipmentLock"), "锁定");
    tap("EquipmentLock");
    ASSERT_NE(node("EquipmentDetail"), nullptr);
    EXPECT_EQ(text_of("EquipmentLock"), "解锁");
    EXPECT_TRUE(engine::get_bool(inventory().item_by_id(item), "locked"));
    tap("EquipmentDetailBack");
    auto* row = node<engine::Button>("EquipmentRow_" + item);
    ASSERT_NE(row, nullptr);
    auto* marks = row->find<engine::Label>("Marks");
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->text(), "已锁定");
}

TEST_F(EquipmentScreen, EquippedPetStandsBesideTheHeroFromLevelTen) {
    const struct {
        std::int64_t level;
        bool shown;
    } cases[] = {{10, true}, {9, false}};
    // Level ten comes first so that the companion is already standing when the level nine case
    // runs, which then has to hide it again.
    for (const auto& c : cases) {
        main->_clear_overlay(false);
        main->equipment = std::make_unique<EquipmentInventory>(5);
        const std::string pet = add("pet", "purple", "rain_sparrow");
        main->cultivation->pet_progress[pet] = {c.level, 0};
        // The detail is opened with no backpack beneath it, so the screen found after the tap was
        // opened by equipping.
        open_detail(pet);
        tap("EquipmentEquip");
        EXPECT_EQ(inventory().equipped_id("pet"), pet);
        ASSERT_NE(node("EquipmentScreen"), nullptr) << "equipping returns to the backpack";
        EXPECT_EQ(main->battle_page->pet_companion->is_visible(), c.shown) << c.level;
    }
}

TEST_F(EquipmentScreen, AutoEquipWithTheBestLoadoutKeepsTheViewAndSaysSo) {
    inventory().equip(add("helmet", "blue"));
    open();
    // The reference reads null once its node is freed. That tells a view that stayed open from a
    // new one of the same name, which a lookup by name cannot do.
    engine::NodeRef<engine::Node> before(node("EquipmentScreen"));
    const std::int64_t writes = main->save_write_count();
    tap("EquipmentAutoEquip");
    harness->step(1);
    EXPECT_EQ(toast_text(), "当前已按稀有度和套装优先装备。");
    EXPECT_TRUE(before.get() != nullptr) << "the same view stays open";
    // Nothing changed, so nothing may be saved either.
    EXPECT_EQ(main->save_write_count(), writes);
}

TEST_F(EquipmentScreen, AutoEquipThatChangesSlotsSavesAndReopens) {
    const std::string helmet = add("helmet", "blue");
    const std::string boots = add("boots", "green");
    open();
    engine::NodeRef<engine::Node> before(node("EquipmentScreen"));
    const std::int64_t writes = main->save_write_count();
    tap("EquipmentAutoEquip");
    harness->step(1);
    // One helmet and one pair of boots go into empty slots, so two slots change and the toast
    // counts 2.
    EXPECT_EQ(toast_text(), "已一键装备 2 件，下局战斗生效。");
    EXPECT_EQ(inventory().equipped_id("helmet"), helmet);
    EXPECT_EQ(inventory().equipped_id("boots"), boots);
    EXPECT_GT(main->save_write_count(), writes);
    EXPECT_EQ(before.get(), nullptr);
    // An empty pocket is disabled, so an enabled one shows that the reopened view was built from
    // the new loadout.
    EXPECT_FALSE(node<engine::Button>("EquipmentLoadout_boots")->is_disabled());
}

TEST_F(EquipmentScreen, FifteenWhiteHelmetsFuseThreeTimes) {
    fill_helmets(15);
    open();
    EXPECT_FALSE(node<engine::Button>("EquipmentAutoFuse")->is_disabled());
    tap("EquipmentAutoFuse");
    harness->step(1);
    // Fifteen helmets make three groups of five. White fusions take no coins, so none are set up,
    // and the three results are too few for a fourth fusion.
    EXPECT_EQ(text_of("EquipmentFusionLine"), "完成 3 次装备升阶");
    EXPECT_EQ(inventory().items().size(), 3u);
}

TEST_F(EquipmentScreen, ScreenDoesNotOpenWhileBusy) {
    main->busy = true;
    // Called directly, because open() asserts that the screen appears.
    main->_show_equipment();
    harness->step(1);
    EXPECT_EQ(node("EquipmentScreen"), nullptr);
}

TEST_F(EquipmentScreen, ScreenshotRowsStageTheirScenes) {
    struct Case {
        std::string demo;
        std::string open_node;  // a node the staged scene shows
        std::string text_node;  // and one text in it ("" for none)
        std::string text;
    };
    const std::vector<Case> cases = {
        {"equipment", "EquipmentScreen", "EquipmentCores", "3"},
        {"equipment_dropdown", "EquipmentFilterMenu", "EquipmentFilterOption_all", "◆ 全部部位"},
        {"equipment_font_check", "EquipmentDetail", "EquipmentDetailKind",
         std::string(DB::rarity_name("green")) + " · " + std::string(DB::SLOT_DEFS[1].name)},
        {"equipment_detail", "EquipmentDetail", "EquipmentDetailCost", "已达最高品质"},
    };
    const std::vector<orvane::DemoRow> rows = orvane::equipment_demo_rows();
    for (const Case& c : cases) {
        main->_clear_overlay(false);
        harness->step(1);
        // Points into the local rows vector, which outlives the loop, so the pointer stays valid
        // for the whole case.
        const orvane::DemoRow* row = nullptr;
        for (const orvane::DemoRow& candidate : rows) {
            if (candidate.name == c.demo) row = &candidate;
        }
        ASSERT_NE(row, nullptr) << c.demo;
        // stage() hands its work to the tree, which carries it out as frames pass. The steps after
        // this let the scene settle before it is checked and captured.
        harness->tree().start(*main, row->stage(*main, c.demo));
        harness->step(3);
        EXPECT_NE(node(c.open_node), nullptr) << c.demo;
        EXPECT_EQ(text_of(c.text_node), c.text) << c.demo;
        EXPECT_EQ(harness->capture(::testing::TempDir() + "demo_" + c.demo + ".png"), engine::CaptureStatus::Ok);
    }
    EXPECT_EQ(inventory().items().size(), 1u) << "the last row's inventory holds its red pet only";
}

TEST_F(EquipmentScreen, Captures) {
    const std::string out = ::testing::TempDir();
    // Fills the armour slots from one set and then the pet slot, and adds blue pieces of each set
    // to the backpack, so the pictures show a full loadout above a long list. Only the capture
    // status is checked; the images are there to be looked at.
    for (std::string_view slot : DB::ARMOR_SLOTS) inventory().equip(add(slot, "purple", "filter_fungus"));
    inventory().equip(add("pet", "purple"));
    for (std::string_view set_id : DB::SET_IDS)
        for (std::string_view slot : {"helmet", "chest", "boots"}) add(slot, "blue", set_id);
    open();
    EXPECT_EQ(harness->capture(out + "equipment_screen.png"), engine::CaptureStatus::Ok);
    tap("EquipmentFilter");
    EXPECT_EQ(harness->capture(out + "equipment_filter_menu.png"), engine::CaptureStatus::Ok);
    main->_clear_overlay(false);
    harness->step(1);
    open_detail(add("pet", "red"));
    EXPECT_EQ(harness->capture(out + "equipment_red_pet.png"), engine::CaptureStatus::Ok);
}

}  // namespace
