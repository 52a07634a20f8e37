// The item bag and the pet screens on the booted root screen: the tabs and their rows with and
// without a pet, feeding (the last produce, the top level, the step to the chase level), the
// scroll memory frame by frame, taps that end a drag, the busy battle, the sounds, the pet
// detail and the breathing.
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/scroll_container.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/item_bag.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using orvane::CultivationDB::CROP_IDS;

// The helpers look nodes up by name on each call. Feeding and switching tabs rebuild the bag, so a
// row, button or list pointer held across such a press could belong to the old one.
class ItemBagTest : public WorldScreen {
protected:
    // Equips a new pet of `type` at `level` with `xp` and returns its id.
    std::string equip_pet(const char* type, std::int64_t level = 1, std::int64_t xp = 0) {
        const std::string id = engine::get_text(main->equipment->add_item("pet", "blue", type), "id");
        EXPECT_TRUE(main->equipment->equip(id));
        // Overwrites the progress after equipping, so the pet stands at exactly the requested
        // level. The refresh must follow, because the companion's visibility depends on that
        // level.
        main->cultivation->pet_progress[id] = orvane::PetEntry{level, xp};
        main->_refresh_pet_companion();
        return id;
    }
    void stock_every_crop(std::int64_t count) {
        for (std::string_view crop : CROP_IDS) main->cultivation->produce[std::string(crop)] = count;
    }
    // Sets the tab first, since the bag is built from it, then gives the list two frames to
    // restore its offset. The sound record is emptied last, so a test counts just what its own
    // actions play.
    void open_bag(const std::string& tab) {
        main->inventory_tab = tab;
        main->_show_item_bag();
        harness->step(2);
        backend->plays.clear();
    }
    engine::Node* row(std::string_view crop) { return node("InventoryRow_" + std::string(crop)); }
    std::string row_text(std::string_view crop, const char* line) {
        engine::Node* r = row(crop);
        if (!r) return "<no row>";
        auto* label = r->find<engine::Label>(line);
        return label ? label->text() : std::string("<none>");
    }
    engine::Button* feed(std::string_view crop) { return node<engine::Button>("Feed_" + std::string(crop)); }
    std::string text_of(const char* name) {
        auto* label = node<engine::Label>(name);
        return label ? label->text() : std::string("<none>");
    }
    engine::ScrollContainer* list() { return node<engine::ScrollContainer>("ItemBagScroll"); }
};

TEST_F(ItemBagTest, ProduceTabWithoutAPetShowsBaseExperienceAndCannotFeed) {
    boot_world();
    stock_every_crop(5);
    open_bag("produce");
    EXPECT_EQ(text_of("InventoryPetName"), "未装备宠物");
    EXPECT_EQ(text_of("SatchelFooter"), "每次喂养消耗1份产物");
    for (std::string_view crop : CROP_IDS) {
        SCOPED_TRACE(crop);
        ASSERT_NE(row(crop), nullptr);
        ASSERT_NE(feed(crop), nullptr);
        // Five of each crop are in stock, so it is the missing pet that disables the button, not
        // an empty row.
        EXPECT_TRUE(feed(crop)->is_disabled());
        EXPECT_EQ(row_text(crop, "InventoryRowDetail"),
                  "经验 +" + std::to_string(orvane::CultivationDB::crop(crop).feed_xp));
        EXPECT_EQ(row_text(crop, "InventoryRowPreference"), "<none>");
    }
}

TEST_F(ItemBagTest, SeedTabListsEveryCropWithItsCountAndGrowTime) {
    boot_world();
    main->cultivation->seeds["pumpkin"] = 3;
    open_bag("seed");
    EXPECT_EQ(text_of("InventorySeedLine"), "种子可在农场种植");
    // The pet summary belongs to the produce tab, so its absence shows that the seed tab was
    // really built.
    EXPECT_EQ(node("InventoryPetSummary"), nullptr);
    for (std::string_view crop : CROP_IDS) {
        SCOPED_TRACE(crop);
        EXPECT_EQ(row_text(crop, "InventoryRowName"), orvane::CultivationDB::crop(crop).seed_name);
        EXPECT_EQ(feed(crop), nullptr);
    }
    EXPECT_EQ(row_text("pumpkin", "InventoryRowCount"), "×3");
    // Carrot seeds were not touched: a crop with a count of zero still gets its row.
    EXPECT_EQ(row_text("carrot", "InventoryRowCount"), "×0");
    EXPECT_EQ(row_text("pumpkin", "InventoryRowDetail"),
              "成熟：" + orvane::CultivationDB::format_duration(orvane::CultivationDB::crop("pumpkin").grow_seconds));
}

TEST_F(ItemBagTest, OnlyThePreferredCropCarriesTheBonusLine) {
    boot_world();
    equip_pet("basket_fungus", 3, 7);  // prefers cabbage
    stock_every_crop(2);
    open_bag("produce");
    // At level 3 with 7 experience the line reads 7, a slash, then what level 3 requires. That
    // figure comes from the database, so retuning the levels does not break the test.
    EXPECT_EQ(text_of("InventoryPetProgress"),
              "经验 7/" + std::to_string(orvane::CultivationDB::pet_xp_required(3)) + " · 偏好：卷心菜");
    for (std::string_view crop : CROP_IDS) {
        SCOPED_TRACE(crop);
        const bool preferred = crop == "cabbage";
        EXPECT_EQ(row_text(crop, "InventoryRowPreference"), preferred ? "偏好 +50%" : "<none>");
        const std::int64_t base = orvane::CultivationDB::crop(crop).feed_xp;
        const std::int64_t shown = orvane::CultivationDB::pet_feed_xp("basket_fungus", crop);
        EXPECT_EQ(row_text(crop, "InventoryRowDetail"), "经验 +" + std::to_string(shown));
        // Checks the database as well as the row: without this, a bonus given to the wrong crop
        // would show in both and still match.
        if (preferred) EXPECT_GT(shown, base);
        else EXPECT_EQ(shown, base);
        EXPECT_FALSE(feed(crop)->is_disabled());
    }
}

// The pet starts at the top level with produce in stock, so the level alone must block feeding.
TEST_F(ItemBagTest, AtTheTopLevelNothingCanBeFedAndBothScreensSaySo) {
    boot_world();
    const std::string pet = equip_pet("pipe_mole", orvane::CultivationDB::PET_MAX_LEVEL, 0);
    stock_every_crop(4);
    open_bag("produce");
    EXPECT_NE(text_of("InventoryPetProgress").find("经验已满"), std::string::npos);
    for (std::string_view crop : CROP_IDS) EXPECT_TRUE(feed(crop)->is_disabled()) << crop;
    // The button is dead to a tap too: nothing is taken.
    harness->press("Feed_potato");
    // The count of 4 set above is intact, and the missing confirm sound shows that the press did
    // not reach the feeding step.
    EXPECT_EQ(main->cultivation->produce["potato"], 4);
    EXPECT_EQ(count_of("ui_confirm"), 0u);

    // Closes the bag first, so the detail opens on an empty overlay layer.
    main->_clear_overlay(false);
    main->_show_farm_pet_detail(pet);
    EXPECT_EQ(text_of("FarmPetDetailGrowth"), "已达到最高等级");
    EXPECT_EQ(text_of("FarmPetDetailTitle"), "管尾鼹兽  LV20");
}

TEST_F(ItemBagTest, FeedingTheLastProduceSavesAndReopensWithTheRowEmptied) {
    // Saving is switched on because the test compares the number of save writes before and after
    // the feed.
    boot_world(true);
    const std::string pet = equip_pet("moss_mouse");
    main->cultivation->produce["beet"] = 1;
    open_bag("produce");
    // Read after the bag is open, so a write made during the setup cannot pass for the one caused
    // by feeding.
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("Feed_beet"));
    EXPECT_EQ(main->cultivation->produce["beet"], 0);
    EXPECT_GT(main->cultivation->pet_xp(pet), 0);
    EXPECT_GT(main->save_write_count(), saves);
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    // Reopened by the end of the frame, on the same tab, with the new figures.
    ASSERT_NE(node("ItemBackpack"), nullptr);
    EXPECT_EQ(main->inventory_tab, "produce");
    // Produce rows carry the count inside the name, while seed rows have a separate count label.
    EXPECT_EQ(row_text("beet", "InventoryRowName"), "甜菜 ×0");
    ASSERT_NE(feed("beet"), nullptr);
    EXPECT_TRUE(feed("beet")->is_disabled());
    // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
    // check. The rest of the line, the requirement and the preference, is left open.
    EXPECT_EQ(text_of("InventoryPetProgress").rfind("经验 " + std::to_string(main->cultivation->pet_xp(pet)) + "/", 0),
              0u);
    // One child means that the old bag was removed and not left lying under the new one.
    EXPECT_EQ(main->overlay_layer->children().size(), 1u);
}

TEST_F(ItemBagTest, ReachingTheChaseLevelShowsTheCompanionAndUnlocksTheChaseLine) {
    boot_world();
    const std::int64_t level = orvane::CultivationDB::PET_CHASE_LEVEL - 1;
    // One level below the chase level and one point short of the next: with the chase level at 10,
    // the pet is at level 9, and a single feed worth at least one point lifts it to 10.
    const std::string pet = equip_pet("basket_fungus", level, orvane::CultivationDB::pet_xp_required(level) - 1);
    main->cultivation->produce["cabbage"] = 3;
    // This node sits on the battle page, not in the bag, so the pointer is kept across the feed to
    // watch the same companion turn visible.
    engine::TextureRect* companion = main->battle_page->pet_companion.get();
    ASSERT_NE(companion, nullptr);
    EXPECT_FALSE(companion->is_visible());

    main->_show_farm_pet_detail(pet);
    EXPECT_EQ(text_of("FarmPetDetailChase"), "追击尚未解锁（LV10）");
    // The detail must be closed through its own button here, which also proves that the button
    // empties the overlay.
    ASSERT_TRUE(harness->press("FarmPetDetailReturn"));
    EXPECT_FALSE(main->overlay_open());

    open_bag("produce");
    ASSERT_TRUE(harness->press("Feed_cabbage"));
    EXPECT_EQ(main->cultivation->pet_level(pet), 10);
    EXPECT_TRUE(companion->is_visible());
    EXPECT_EQ(companion->pivot(), engine::Vec2(companion->size().x * 0.5f, companion->size().y));
    EXPECT_EQ(text_of("InventoryPetName").find("LV10") != std::string::npos, true);

    main->_clear_overlay(false);
    main->_show_farm_pet_detail(pet);
    EXPECT_EQ(text_of("FarmPetDetailChase"), orvane::CultivationDB::pet_chase_text("basket_fungus", 10));
    // The space after the word matters: the locked line begins with the same two characters but
    // runs on without a space, so it would fail this check.
    EXPECT_EQ(text_of("FarmPetDetailChase").rfind("追击 ", 0), 0u);
}

TEST_F(ItemBagTest, EachTabComesBackAtItsOwnOffsetFrameByFrame) {
    boot_world();
    equip_pet("moss_mouse");
    stock_every_crop(3);
    open_bag("produce");
    ASSERT_NE(list(), nullptr);
    // The offsets used below mean something only if the list is long enough to scroll to 200.
    ASSERT_GE(list()->max_scroll_vertical(), 200);
    list()->set_scroll_vertical(200);

    ASSERT_TRUE(harness->press("InventoryTab_seed"));
    // The offset is filed under the tab being left, so it has to be recorded before the tab name
    // changes.
    EXPECT_EQ(main->item_bag->item_bag_scroll_memory["produce"], 200);
    EXPECT_EQ(main->inventory_tab, "seed");
    ASSERT_NE(node("InventorySeedLine"), nullptr);
    harness->step(1);  // the seed tab's own offset (0) is restored first
    // Set after that restore has run, which would otherwise put the list back to 0 and lose the
    // 90.
    list()->set_scroll_vertical(90);

    ASSERT_TRUE(harness->press("InventoryTab_produce"));
    EXPECT_EQ(main->item_bag->item_bag_scroll_memory["seed"], 90);
    // The new list first stands at the top; the offset comes one frame later.
    ASSERT_NE(list(), nullptr);
    // Read before any further frame passes, to pin the moment between the rebuild and the restore.
    EXPECT_EQ(list()->scroll_vertical(), 0);
    harness->step(1);
    EXPECT_EQ(list()->scroll_vertical(), 200);

    // Leaving by "返回" records nothing: the next opening restores the last recorded offset.
    list()->set_scroll_vertical(300);
    ASSERT_TRUE(harness->press("InventoryReturn"));
    EXPECT_FALSE(main->overlay_open());
    main->_show_item_bag();
    harness->step(2);
    // The list stood at 300 when the bag was closed, yet 200 comes back, the value recorded at the
    // last tab switch.
    EXPECT_EQ(list()->scroll_vertical(), 200);

    // Feeding records the offset too and comes back to it.
    list()->set_scroll_vertical(120);
    ASSERT_TRUE(harness->press("Feed_potato"));
    EXPECT_EQ(main->item_bag->item_bag_scroll_memory["produce"], 120);
    harness->step(1);
    EXPECT_EQ(list()->scroll_vertical(), 120);
}

TEST_F(ItemBagTest, ATapEndingADragNeitherSwitchesNorFeeds) {
    boot_world();
    equip_pet("moss_mouse");
    stock_every_crop(3);
    open_bag("produce");
    // The finger moves up by 100 px over 4 steps, which scrolls the list down. The next check
    // makes sure that this really counted as a drag.
    harness->drag({360, 1000}, {360, 900}, 4);
    ASSERT_GT(list()->scroll_vertical(), 0);
    backend->plays.clear();
    // Both presses report success, so the buttons were there to be hit. What follows shows that
    // the bag itself ignored the taps, without even a sound.
    ASSERT_TRUE(harness->press("InventoryTab_seed"));
    ASSERT_TRUE(harness->press("Feed_cabbage"));
    EXPECT_EQ(main->inventory_tab, "produce");
    EXPECT_EQ(main->cultivation->produce["cabbage"], 3);
    EXPECT_TRUE(backend->plays.empty());
    ASSERT_NE(node("InventoryPetSummary"), nullptr);

    // The block after a drag is short: 0.2 s later the same button feeds again and the count goes
    // from 3 to 2.
    harness->step_seconds(0.2);
    ASSERT_TRUE(harness->press("Feed_cabbage"));
    EXPECT_EQ(main->cultivation->produce["cabbage"], 2);
}

TEST_F(ItemBagTest, TheBagStaysShutDuringASpin) {
    boot_world();
    // The flag is set by hand and no spin runs. The second press, with the flag cleared, shows
    // that the button works and that the flag alone held the bag shut.
    main->busy = true;
    ASSERT_TRUE(harness->press("ItemButton"));
    EXPECT_FALSE(main->overlay_open());
    main->busy = false;
    ASSERT_TRUE(harness->press("ItemButton"));
    EXPECT_NE(node("ItemBackpack"), nullptr);
}

TEST_F(ItemBagTest, SoundsOfTheBagAndTheDetail) {
    boot_world();
    const std::string pet = equip_pet("moss_mouse");
    stock_every_crop(3);
    struct Case {
        const char* what;
        bool bag_open_before;
        std::function<void()> act;
        // Compared with the confirm sounds and with the total of plays, so a case fails on any
        // other sound too.
        std::size_t confirms;
    };
    const Case cases[] = {
        {"open", false, [this] { main->_show_item_bag(); }, 0},
        {"tab", true, [this] { harness->press("InventoryTab_produce"); }, 1},
        {"same tab", true, [this] { harness->press("InventoryTab_seed"); }, 1},
        {"feed", true,
         [this] {
             // The loop opens the bag on the seed tab, which has no feed buttons. The case first
             // switches to produce and drops the sound of that press, leaving just the feed's own.
             harness->press("InventoryTab_produce");
             backend->plays.clear();
             harness->press("Feed_carrot");
         },
         1},
        {"detail", false, [this, pet] { main->_show_farm_pet_detail(pet); }, 1},
        {"detail of an unknown id", false, [this] { main->_show_farm_pet_detail("eq_404"); }, 0},
        {"detail of an armour piece", false,
         [this] {
             // The id exists but belongs to a helmet, so being known is not enough: the detail
             // stays shut and silent, as for the unknown id.
             main->_show_farm_pet_detail(engine::get_text(main->equipment->add_item("helmet", "white"), "id"));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->_clear_overlay(false);
        // Each case starts from the seed tab, which makes "tab" a real change and "same tab" a
        // press on the one already shown. Both confirm.
        main->inventory_tab = "seed";
        if (c.bag_open_before) main->_show_item_bag();
        harness->step(1);
        // Cleared after the bag is up, so the opening made for the setup does not count towards
        // the case.
        backend->plays.clear();
        c.act();
        harness->step(1);
        EXPECT_EQ(count_of("ui_confirm"), c.confirms);
        EXPECT_EQ(backend->plays.size(), c.confirms);
        EXPECT_EQ(main->overlay_open(), std::string(c.what) != "detail of an unknown id" &&
                                            std::string(c.what) != "detail of an armour piece");
    }
    // The crops were stocked once with 3 and a single case feeds a carrot, so 2 are left.
    EXPECT_EQ(main->cultivation->produce["carrot"], 2);
}

TEST_F(ItemBagTest, PetsBreatheAroundTheirFeetOnOneClock) {
    boot_world();
    // Level 12 lies above the chase level of 10, so the companion is on show in the battle.
    equip_pet("moss_mouse", 12);
    engine::TextureRect* companion = main->battle_page->pet_companion.get();
    ASSERT_NE(companion, nullptr);
    // A stand-in for the farm's pet area when the farm page holds none.
    engine::Control* icon = nullptr;
    if (engine::Control* panel = main->farm_page->farm_pet_panel.get()) icon = panel->find<engine::Control>("FarmPetIcon");
    if (!icon) {
        auto* panel = main->add_child(std::make_unique<engine::Control>("TestPetPanel"));
        main->farm_page->farm_pet_panel = panel;
        icon = panel->add_child(std::make_unique<engine::Control>("FarmPetIcon"));
        icon->set_size({80, 60});
    }
    orvane::ItemBag& bag = *main->item_bag;
    struct Case {
        double advance;
        double elapsed;  // the clock afterwards
    };
    // A quarter of the companion's period, then past the wrap at 3.6 s back to the same point.
    for (const Case c : {Case{0.45, 0.45}, Case{3.6, 0.45}}) {
        SCOPED_TRACE(c.advance);
        // Only the first case resets the clock. The second goes on from 0.45: 0.45 + 3.6 = 4.05,
        // which wraps back to 0.45.
        if (c.advance < 1.0) bag.pet_breath_elapsed = 0.0;
        bag._update_pet_breathing(c.advance);
        EXPECT_NEAR(bag.pet_breath_elapsed, c.elapsed, 1e-9);
        // The companion breathes once in 1.8 s: at 0.45 s the sine is at its peak of 1, giving a
        // scale of 0.988 by 1.026.
        const float b = float(std::sin(2.0 * M_PI * c.elapsed / 1.8));
        // The farm icon takes 3.6 s, so at 0.45 s its sine is about 0.707 and its scale about
        // 0.9915 by 1.0184. The clock's wrap at 3.6 s is one icon breath and two companion
        // breaths, so neither jumps.
        const float f = float(std::sin(2.0 * M_PI * c.elapsed / 3.6));
        EXPECT_NEAR(companion->scale().x, 1.0f - 0.012f * b, 1e-5f);
        EXPECT_NEAR(companion->scale().y, 1.0f + 0.026f * b, 1e-5f);
        // The pivot is the middle of the bottom edge, so the feet stay put while the body
        // stretches upwards.
        EXPECT_EQ(companion->pivot(), engine::Vec2(companion->size().x * 0.5f, companion->size().y));
        EXPECT_NEAR(icon->scale().x, 1.0f - 0.012f * f, 1e-5f);
        EXPECT_NEAR(icon->scale().y, 1.0f + 0.026f * f, 1e-5f);
        EXPECT_EQ(icon->pivot(), engine::Vec2(icon->size().x * 0.5f, icon->size().y));
    }
    // A sum with NaN stays NaN, so if one bad frame time got into the clock, it would spoil the
    // scales of the frames after it.
    bag._update_pet_breathing(std::nan(""));
    EXPECT_TRUE(std::isfinite(bag.pet_breath_elapsed));
}

}  // namespace
}  // namespace world_test
