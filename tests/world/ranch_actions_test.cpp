// The ranch's feed picker, starter feed, quick feed, backpack and butcher on the booted root
// screen, pressed through the real pick path: what the pages show, which controls are enabled,
// the sounds, notices and saves of each accepted action, refusals that stay silent and
// unsaved, the backpack following the wallet while open, and the pig row paying what it shows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scripts/cultivation_db.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/satchel_theme.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using orvane::CultivationDB::CROP_IDS;

// Drives the ranch pages against a live wallet and checks three things together: what the page
// shows, what the wallet holds, and which sounds, saves and notices follow. Each test starts from
// show_ranch(), which empties the trough and the produce and drops the sounds of the boot, then
// sets up just the stock or animals it needs. Pages are opened through a small helper that lets
// them settle before buttons are pressed. Accepted actions are measured as one more save than
// before, so the save count has to be read ahead of the press. Refused ones must leave that count,
// the sounds and the wallet as they were.
class RanchActionsTest : public WorldScreen {
protected:
    // The ranch open and shown with saving on, nothing in the trough.
    orvane::CultivationState& show_ranch() {
        boot_world(true);
        orvane::CultivationState& wallet = *main->cultivation;
        wallet.third_scene_unlocked = true;
        wallet.ranch_feed_units = 0;
        // Zeroes each crop, so the amounts in a test are only those it sets itself.
        for (std::string_view crop : CROP_IDS) wallet.produce[std::string(crop)] = 0;
        main->_set_world_page("third");
        harness->step_seconds(1.0);
        // Drops what the boot and the page change played. The counts in the tests start from here.
        backend->plays.clear();
        return wallet;
    }
    void add_animal(const std::string& type, const std::string& variant = "", double weight = 50.0) {
        orvane::CultivationState& wallet = *main->cultivation;
        orvane::RanchAnimal animal;
        // Takes the wallet's own counter, so ids stay distinct from those the wallet hands out
        // later.
        animal.id = "ranch_" + std::to_string(wallet.next_ranch_animal_id++);
        animal.type = type;
        animal.variant = variant;
        // A chick starts at age zero and the other types at 600.
        animal.age = type == "chick" ? 0.0 : 600.0;
        animal.weight = weight;
        wallet.ranch_animals.push_back(animal);
    }
    // Opens a page by its function and settles it.
    template <typename Open>
    void open(Open opener) {
        opener();
        // Pages are built by the call, but the checks and presses come after two steps.
        harness->step(2);
    }
    std::string text_in(const std::string& parent, const char* label) {
        engine::Node* holder = node(parent);
        auto* found = holder ? holder->find<engine::Label>(label) : nullptr;
        return found ? found->text() : std::string("<none>");
    }
    engine::Button* button(const std::string& name) { return node<engine::Button>(name); }
    // The texts of the notices now on the page, oldest first.
    std::vector<std::string> notices() {
        std::vector<std::string> texts;
        main->third_screen->for_each<engine::Label>([&](engine::Label& label) {
            // Notices already queued for deletion are left out, so only those still standing are
            // counted.
            if (label.name() == "RanchNotice" && !label.is_queued_for_deletion()) texts.push_back(label.text());
        });
        return texts;
    }
    // The last notice visited, or null when there is none, which is why callers assert on it
    // before reading its text. Unlike notices(), it also accepts one that is queued for deletion.
    engine::Label* notice() {
        engine::Label* last = nullptr;
        main->third_screen->for_each<engine::Label>([&](engine::Label& label) {
            if (label.name() == "RanchNotice") last = &label;
        });
        return last;
    }
    // Counts writes rather than looking at a file. Tests compare it with an earlier reading,
    // because setting up the ranch may already have saved.
    std::int64_t saves() const { return main->save_write_count(); }
};

TEST_F(RanchActionsTest, FeedPickerShowsEveryCropAndFeedsOne) {
    orvane::CultivationState& wallet = show_ranch();
    // 1000 and 999 sit on both sides of the limit where the stock moves to a line of its own:
    // "×1000" goes below the name, "×999" stays beside it.
    wallet.produce["carrot"] = 1000;
    wallet.produce["cabbage"] = 3;
    wallet.produce["corn"] = 999;
    // The status drops the fraction, so 7.9 reads as 7 while the wallet keeps the full value.
    wallet.ranch_feed_units = 7.9;
    open([&] { main->_show_ranch_feed_picker(); });
    ASSERT_NE(node("RanchFeedPicker"), nullptr);
    EXPECT_EQ(count_of("ranch_open"), 1u);
    EXPECT_EQ(node("ArrivalFeedPack"), nullptr);  // no guide running
    EXPECT_EQ(text_in("RanchFeedPicker", "FeedStatus"), "木槽现有饲料 7\n不同菜品可转化为不同份量。");
    for (std::string_view crop : CROP_IDS) {
        SCOPED_TRACE(crop);
        const std::string id(crop);
        const std::string name(orvane::CultivationDB::crop(crop).name);
        const std::int64_t stock = wallet.produce[id];
        EXPECT_EQ(text_in("FeedCard_" + id, "FeedStock"),
                  stock >= 1000 ? name + "\n×" + std::to_string(stock) : name + " ×" + std::to_string(stock));
        ASSERT_NE(button("FeedSubmit_" + id), nullptr);
        EXPECT_EQ(button("FeedSubmit_" + id)->is_disabled(), stock == 0);
        EXPECT_EQ(button("FeedSubmit_" + id)->text(),
                  "投放1个 · +" + std::to_string(int(orvane::RanchDB::feed_units(crop))) + "饲料");
    }

    // A damaged count from a file reads as the wallet's cap in the picker too.
    main->_clear_overlay(false);
    harness->step(1);
    wallet.ranch_feed_units = 1e19;
    open([&] { main->_show_ranch_feed_picker(); });
    // The cap is 2^53 - 1, the top of the range in which a double holds every whole number
    // exactly.
    EXPECT_EQ(text_in("RanchFeedPicker", "FeedStatus"), "木槽现有饲料 9007199254740991\n不同菜品可转化为不同份量。");
    // Put back before feeding, since adding 4 to 1e19 would not change a double at all.
    wallet.ranch_feed_units = 7.9;

    // A crop at 0 does nothing; the others stay usable.
    const std::int64_t before = saves();
    // The result is not asserted, because the button is disabled with no potatoes in stock. What
    // matters is that feed, saves and page stay as they were.
    harness->press("FeedSubmit_potato");
    EXPECT_EQ(wallet.ranch_feed_units, 7.9);
    EXPECT_EQ(saves(), before);
    EXPECT_NE(node("RanchFeedPicker"), nullptr);

    ASSERT_TRUE(harness->press("FeedSubmit_cabbage"));
    EXPECT_EQ(wallet.produce["cabbage"], 2);
    // 7.9 + 4 = 11.9: the fraction hidden by the status label is kept in the sum.
    EXPECT_DOUBLE_EQ(wallet.ranch_feed_units, 11.9);
    EXPECT_EQ(count_of("ranch_feed"), 1u);
    // Sounds have not been cleared since show_ranch(), so a single confirm and a single feed sound
    // also show that the potato press made none.
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    EXPECT_EQ(saves(), before + 1);
    EXPECT_FALSE(main->overlay_open());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text(), "卷心菜已放入木槽，饲料 +4");
}

TEST_F(RanchActionsTest, TheStarterFeedShowsOnlyWhileThePackWaits) {
    orvane::CultivationState& wallet = show_ranch();
    // The arrival flags are optional and have to exist before any of them can be set.
    wallet.arrival = orvane::ArrivalFlags{};
    wallet.arrival->story_seen = wallet.arrival->ranch_seen = wallet.arrival->station_seen = true;
    wallet.arrival->feed_pack = true;
    open([&] { main->_show_ranch_feed_picker(); });
    ASSERT_NE(button("ArrivalFeedPack"), nullptr);
    EXPECT_EQ(button("ArrivalFeedPack")->text(), "使用启程饲料 · 免费 +8");
    const std::int64_t before = saves();
    ASSERT_TRUE(harness->press("ArrivalFeedPack"));
    // The trough started at 0, so the whole 8 comes from the pack.
    EXPECT_DOUBLE_EQ(wallet.ranch_feed_units, 8.0);
    EXPECT_FALSE(wallet.arrival->feed_pack);
    EXPECT_EQ(count_of("ranch_feed"), 1u);
    EXPECT_EQ(saves(), before + 1);
    EXPECT_FALSE(main->overlay_open());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text(), "启程饲料已添好，约 2 分钟后收第一枚蛋。");
    EXPECT_EQ(notice()->theme_color("font_color"), engine::Color::hex("#d9ebbd"));

    harness->step(2);
    // With the pack's flag now false, the picker must be built without its button.
    open([&] { main->_show_ranch_feed_picker(); });
    EXPECT_EQ(node("ArrivalFeedPack"), nullptr);
    // Used once: a second call is refused quietly.
    main->_clear_overlay(false);
    backend->plays.clear();
    const std::int64_t after = saves();
    // Called directly, since no button is left to press. The refusal therefore has to come from
    // the action itself.
    main->_use_arrival_feed();
    EXPECT_DOUBLE_EQ(wallet.ranch_feed_units, 8.0);
    EXPECT_EQ(saves(), after);
    EXPECT_TRUE(backend->plays.empty());
}

// Five vegetables stay under the ten of the name, so one press empties both stocks.
TEST_F(RanchActionsTest, QuickFeedTakesUpToTenAndReportsThem) {
    orvane::CultivationState& wallet = show_ranch();
    wallet.produce["carrot"] = 3;
    wallet.produce["potato"] = 2;
    // The button was last set up with no produce at all. Without this refresh it would still be
    // disabled after the direct change to the wallet.
    main->_refresh_ranch_scene();
    ASSERT_FALSE(button("RanchQuickFeed")->is_disabled());
    const std::int64_t before = saves();
    ASSERT_TRUE(harness->press("RanchQuickFeed"));
    EXPECT_EQ(wallet.produce["carrot"], 0);
    EXPECT_EQ(wallet.produce["potato"], 0);
    EXPECT_DOUBLE_EQ(wallet.ranch_feed_units, 12.0);
    EXPECT_EQ(count_of("ranch_feed"), 1u);
    EXPECT_EQ(saves(), before + 1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text(), "已投放5个蔬菜，饲料 +12");
    EXPECT_TRUE(button("RanchQuickFeed")->is_disabled());  // the refresh saw no produce left

    // Nothing to give, or a dialog open: nothing happens.
    main->ranch_page->_quick_add_ranch_feed();
    // Corn is in stock now, so only the open backpack can be the reason for the next refusal.
    wallet.produce["corn"] = 4;
    open([&] { main->ranch_page->_show_ranch_backpack(); });
    // Cleared after the backpack has opened, so a sound from opening it isn't taken for one from
    // feeding.
    backend->plays.clear();
    main->ranch_page->_quick_add_ranch_feed();
    EXPECT_EQ(wallet.produce["corn"], 4);
    // One reading covers both refused calls: the count is still the single save of the accepted
    // press.
    EXPECT_EQ(saves(), before + 1);
    EXPECT_TRUE(backend->plays.empty());
    // The one notice is the report of the accepted feed. Neither refusal added another.
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(RanchActionsTest, TheOpenBackpackFollowsTheWallet) {
    orvane::CultivationState& wallet = show_ranch();
    wallet.ranch_inventory["milk"] = 4;
    // The egg is left lying on the ground, so the backpack still counts zero of it until it is
    // collected.
    wallet._add_ranch_output("white_egg", 1, "ranch_1", false);
    open([&] { EXPECT_TRUE(harness->press("RanchBackpackButton")); });
    ASSERT_NE(node("RanchBackpack"), nullptr);
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    auto* grid = node("RanchInventoryGrid");
    ASSERT_NE(grid, nullptr);
    for (std::string_view item : orvane::RanchDB::ITEM_IDS) {
        SCOPED_TRACE(item);
        EXPECT_NE(grid->find_child("RanchInventory_" + std::string(item), false), nullptr);
    }
    // These pointers are kept across the pickup below, so the page has to update its tiles in
    // place. Rebuilding them would leave the pointers dangling.
    auto* egg_icon = node("RanchInventory_white_egg")->find<engine::Control>("RanchItemIcon");
    auto* egg_count = node("RanchInventory_white_egg")->find<engine::Label>("RanchCount");
    EXPECT_EQ(egg_count->text(), "×0");
    EXPECT_EQ(egg_count->theme_color("font_color"), engine::Color::hex("#aaa28d"));
    // An item at zero keeps its tile but is dimmed, icon and number alike.
    EXPECT_EQ(egg_icon->modulate(), engine::Color::rgb(0.65f, 0.65f, 0.65f, 0.7f));
    EXPECT_EQ(text_in("RanchInventory_milk", "RanchCount"), "×4");

    // The station's worker picks the egg up while the backpack is open.
    ASSERT_TRUE(wallet.collect_ranch_output(wallet.ranch_ground_outputs[0].id));
    // No step runs between the pickup and this check, so the label has to change during the
    // wallet's call and not on a later frame.
    EXPECT_EQ(egg_count->text(), "×1");
    EXPECT_EQ(egg_count->theme_color("font_color"), orvane::satchel_theme::INK);
    EXPECT_EQ(egg_icon->modulate(), engine::Color::white());
}

TEST_F(RanchActionsTest, PigRowShowsAndPaysTheHeaviestPig) {
    struct Case {
        std::vector<double> pigs;
        std::string name, reward;
        std::int64_t count;
    };
    // Coins are cut down to whole numbers at 0.35 a kilogram: 168 × 0.35 = 58.8 pays 58, and the
    // 50 kg shown when there is no pig gives 17.5 and reads 17. The shown weight is rounded
    // instead, so 62.5 reads as 63 while its coins come from the true weight: 62.5 × 0.35 =
    // 21.875, paid as 21.
    const Case cases[] = {
        {{}, "猪 50kg  可提交 0", "猪肉 ×2 + 金币 ×17", 0},
        {{120, 168}, "猪 168kg  可提交 2", "猪肉 ×7 + 金币 ×58", 2},
        {{180}, "猪 180kg  可提交 1", "猪肉 ×7 + 金币 ×62", 1},  // 180 × 0.35 is 62.999… in doubles
        {{62.5}, "猪 63kg  可提交 1", "猪肉 ×3 + 金币 ×21", 1},   // halves away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boots again for each case. The pig and pork checks below need a wallet without leftovers
        // from the case before.
        orvane::CultivationState& wallet = show_ranch();
        for (double weight : c.pigs) add_animal("pig", "", weight);
        open([&] { main->ranch_page->_show_ranch_butcher(); });
        ASSERT_NE(node("RanchButcherTasks"), nullptr);
        EXPECT_EQ(count_of("ranch_open"), 1u);
        // Rows count from zero, and row 4 is the pig's.
        EXPECT_EQ(text_in("ButcherOffer_4", "ButcherOfferName"), c.name);
        EXPECT_EQ(text_in("ButcherOffer_4", "ButcherOfferReward"), c.reward);
        EXPECT_EQ(button("ButcherSubmit_4")->is_disabled(), c.count == 0);
        // With no pig there is nothing to submit, and taking the maximum of an empty list below
        // would be undefined.
        if (c.count == 0) continue;

        const std::int64_t coins = wallet.coins, before = saves();
        const double heaviest = *std::max_element(c.pigs.begin(), c.pigs.end());
        ASSERT_TRUE(harness->press("ButcherSubmit_4"));
        // What the row promised is what the wallet paid.
        const std::string reward = text_in("ButcherOffer_4", "ButcherOfferReward");
        EXPECT_EQ(wallet.ranch_animals.size(), c.pigs.size() - 1);
        // Strictly lighter, so the pig handed in must have been the heaviest. This needs case
        // weights without a tie at the top.
        for (const orvane::RanchAnimal& pig : wallet.ranch_animals) EXPECT_LT(pig.weight, heaviest);
        // The wallet is compared with this payout and so is the literal text of the case, which
        // ties the promise on the row to what was paid.
        const orvane::PigPayout pay = orvane::pig_butcher_payout(heaviest);
        EXPECT_EQ(wallet.ranch_inventory["pork"], pay.pork);
        // Coins are compared with the amount read before the press, while pork is compared
        // outright because it starts at zero.
        EXPECT_EQ(wallet.coins, coins + pay.coins);
        EXPECT_EQ(c.reward, "猪肉 ×" + std::to_string(pay.pork) + " + 金币 ×" + std::to_string(pay.coins));
        EXPECT_EQ(count_of("ranch_butcher"), 1u);
        EXPECT_EQ(saves(), before + 1);
        EXPECT_FALSE(main->overlay_open());
        ASSERT_NE(notice(), nullptr);
        EXPECT_EQ(notice()->text(),
                  "获得猪肉 ×" + std::to_string(pay.pork) + "，金币 ×" + std::to_string(pay.coins));
    }
}

// Five animals in four kinds check the row counts: the chick is in none of the chicken rows, and
// the two sheep share one row.
TEST_F(RanchActionsTest, ButcherRowsCountTheirAnimalsAndRefusalsStaySilent) {
    orvane::CultivationState& wallet = show_ranch();
    add_animal("chick");
    add_animal("chicken", "black");
    add_animal("cow");
    add_animal("sheep");
    add_animal("sheep");
    wallet.ranch_inventory["beef"] = 5;
    open([&] { EXPECT_TRUE(harness->press("RanchButcher")); });
    // The position in this table is the number in the offer's node name, so the order has to match
    // the page's rows.
    const std::pair<const char*, const char*> rows[] = {
        {"白鸡  可提交 0", "白鸡肉 ×2 + 金币 ×8"}, {"黑鸡  可提交 1", "黑鸡肉 ×2 + 金币 ×8"},
        {"黄鸡  可提交 0", "黄鸡肉 ×2 + 金币 ×8"}, {"奶牛  可提交 1", "牛肉 ×6 + 金币 ×60"},
        {"猪 50kg  可提交 0", "猪肉 ×2 + 金币 ×17"}, {"绵羊  可提交 2", "羊肉 ×4 + 金币 ×48"},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string offer = "ButcherOffer_" + std::to_string(i);
        EXPECT_EQ(text_in(offer, "ButcherOfferName"), rows[i].first);
        EXPECT_EQ(text_in(offer, "ButcherOfferReward"), rows[i].second);
    }
    EXPECT_EQ(text_in("ButcherInventory_beef", "ButcherMeatCount"), "×5");

    // Disabled rows and asks the wallet refuses: no sound, no save, the page stays.
    backend->plays.clear();
    const std::int64_t before = saves();
    // The white chicken row counts 0, so its button is disabled and the press should do nothing.
    harness->press("ButcherSubmit_0");
    // The next three calls skip the buttons and are refused by what the wallet holds: no golden
    // chicken, no animal of type goat and no potatoes.
    main->ranch_page->_submit_ranch_butcher("chicken", "golden");
    main->ranch_page->_submit_ranch_butcher("goat");
    main->ranch_page->_add_ranch_feed("potato");
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(saves(), before);
    EXPECT_NE(node("RanchButcherTasks"), nullptr);
    // The five animals added above are still there, so no refused request took one.
    EXPECT_EQ(wallet.ranch_animals.size(), 5u);
    EXPECT_TRUE(notices().empty());

    // A page already open keeps the others out.
    main->ranch_page->_show_ranch_feed_picker();
    // Both calls find the butcher page open and must give up, leaving neither page in the tree.
    main->ranch_page->_show_ranch_backpack();
    EXPECT_EQ(node("RanchFeedPicker"), nullptr);
    EXPECT_EQ(node("RanchBackpack"), nullptr);
}

// An empty variant is counted in the white row and paid as white, both when the page is built and
// when the row is submitted.
TEST_F(RanchActionsTest, AChickenOfAnUnknownColourIsHandedInAsWhite) {
    orvane::CultivationState& wallet = show_ranch();
    add_animal("chicken", "");  // an old save's chicken
    add_animal("chick");
    open([&] { main->ranch_page->_show_ranch_butcher(); });
    EXPECT_EQ(text_in("ButcherOffer_0", "ButcherOfferName"), "白鸡  可提交 1");
    ASSERT_FALSE(button("ButcherSubmit_0")->is_disabled());
    // The match with white is made only for counting. The stored animal keeps its empty variant,
    // so opening the page doesn't alter the save's data.
    EXPECT_EQ(wallet.ranch_animals[0].variant, "");  // counting changed nothing
    ASSERT_TRUE(harness->press("ButcherSubmit_0"));
    EXPECT_EQ(wallet.ranch_inventory["white_chicken_meat"], 2);
    ASSERT_EQ(wallet.ranch_animals.size(), 1u);
    // The remaining animal is the chick, so the row took the grown chicken and did not mistake the
    // chick for one.
    EXPECT_EQ(wallet.ranch_animals[0].type, "chick");
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text(), "获得白鸡肉 ×2，金币 ×8");
}

}  // namespace
}  // namespace world_test
