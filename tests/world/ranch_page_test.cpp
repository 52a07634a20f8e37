// The ranch page headless: its tree (fence ring, rocks, pen, figures, drawing order), the
// refresh against the wallet and the station (coins, gate colour, quick feed, feed count and
// heap, the worker's bonus), that a refresh never saves, the header's presses and the notices'
// own timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// Checks the ranch page by reading nodes out of a booted game's tree. Tests of the fixed layout
// call boot_world alone, while the rest go through boot_ranch, which unlocks the page, empties its
// stock and shows it. Tests of changing content write straight into the wallet or the station,
// call _refresh_ranch_scene and then read labels, tints and visibility. That order matters,
// because a written value does not reach the quick feed button or the gate until a refresh.
class RanchPageTest : public WorldScreen {
protected:
    // Boots with the ranch open and shown; no feed, no produce, no animals.
    orvane::Main& boot_ranch(bool saving = false) {
        orvane::Main& m = boot_world(saving);
        orvane::CultivationState& wallet = *m.cultivation;
        wallet.third_scene_unlocked = true;
        // Zeroes the counts but keeps the keys. The quick feed test relies on this, since it
        // expects the button to start disabled.
        for (auto& [crop, count] : wallet.produce) count = 0;
        wallet.ranch_feed_units = 0;
        m._discover_codex_entries("regions", {"farm", "ranch"}, false);
        m._set_world_page("third");
        harness->step(1);
        // Cleared last, so sounds from booting and opening the page do not count towards what a
        // test plays itself.
        backend->plays.clear();
        return m;
    }
    orvane::RanchPage& ranch() { return *main->ranch_page; }
    std::string feed_text() { return node<engine::Label>("RanchFeedLabel")->text(); }
    bool heap_shown() { return node<engine::Control>("RanchFeedContents")->is_visible(); }
    // Returns transparent black when the button has no textured "normal" style, so a caller gets a
    // colour to compare rather than a null pointer.
    engine::Color normal_tint(engine::Button& button) {
        auto style = std::dynamic_pointer_cast<engine::StyleBoxTexture>(button.style_override("normal"));
        return style ? style->tint() : engine::Color(0, 0, 0, 0);
    }
    // The tint `_style_button` gives for a fill.
    engine::Color tint_for(const char* fill) {
        // A throwaway button outside the tree goes through the same styling call as the real ones,
        // so the expected tint follows any change in how a fill becomes a tint. The white and the
        // 15 only complete the call; the tint alone is read.
        engine::Button probe("", "Probe");
        ranch().styles()._style_button(probe, engine::Color::hex(fill), engine::Color::white(), 15);
        return normal_tint(probe);
    }
    // Unlocks a beaver as the station's ranch worker, with work left or with its hearts spent.
    void set_ranch_worker(std::int64_t stage, bool capacity_left) {
        // Writes the fields directly instead of going through an assignment, which lets a test
        // pair a worker with any stage. Every field is set on each call, so one case leaves
        // nothing behind for the next. Zero work_seconds means nothing has been used up; 1e11
        // stands for far more than the hearts allow.
        main->purification->stage = stage;
        main->purification->ranch_worker = "dali";
        orvane::BeaverEntry& dali = main->beaver_state->beavers["dali"];
        dali.unlocked = true;
        dali.loyalty = 3;
        dali.work_seconds = capacity_left ? 0.0 : 1e11;
    }
};

TEST_F(RanchPageTest, PageSitsRightOfTheViewAndHoldsItsPartsInDrawingOrder) {
    boot_world();
    engine::Control* page = main->third_screen.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), "RanchScene");
    EXPECT_EQ(page->parent(), main);
    // At boot the page is parked one page width (720) to the right, out of view; showing it slides
    // it to x 0.
    EXPECT_FLOAT_EQ(page->position().x, 720.0f);
    EXPECT_FLOAT_EQ(page->position().y, 0.0f);
    EXPECT_FLOAT_EQ(page->size().x, 720.0f);
    EXPECT_FLOAT_EQ(page->size().y, 1280.0f);
    EXPECT_TRUE(page->clip_contents());
    EXPECT_EQ(page->mouse_filter(), engine::MouseFilter::Stop);
    EXPECT_EQ(page->z_index(), 0);
    ASSERT_NE(main->ranch_coin_label.get(), nullptr);
    EXPECT_EQ(main->ranch_coin_label->text(), std::to_string(main->cultivation->coins));

    engine::Control* pen = ranch().ranch_animal_layer.get();
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->name(), "RanchAnimalLayer");
    EXPECT_EQ(pen->parent(), page);
    // In page coordinates: the pen covers x 82 to 638 and y 274 to 860. Positions of things inside
    // it are relative to its corner, so 274 has to be added to a pen y before comparing it with
    // the page's other parts.
    EXPECT_EQ(pen->rect(), engine::Rect2(82, 274, 556, 586));
    EXPECT_EQ(pen->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(ranch().ranch_backpack_button.get(), node("RanchBackpackButton"));
    EXPECT_EQ(node("RanchHeader")->z_index(), 20);

    // Back to front, as the page stacks them.
    const char* order[] = {"RanchGrass",       "RanchWaterRock0", "RanchWaterRock4",   "RanchFenceTop0",
                           "RanchFenceCornerBR", "RanchHeader",   "RanchQuickFeed",    "RanchFeedTrough",
                           "RanchAnimalLayer", "RanchButcher",    "RanchMerchant",     "RanchBottomHint"};
    // Starting at 0 with a strict comparison means the grass itself must have at least one sibling
    // before it. Only relative order is checked, so other children may stand between the listed
    // ones. Indexes compare only among siblings, and z_index can still lift a part, as it does the
    // header.
    std::size_t last = 0;
    for (const char* name : order) {
        engine::Node* found = page->find_child(name, false);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_GT(found->index_in_parent(), last) << name;
        last = found->index_in_parent();
    }
    for (std::string_view crop : {"carrot", "potato", "cabbage", "onion", "beet", "pumpkin", "pepper", "corn"}) {
        auto* picture = node<engine::TextureRect>("FeedCrop_" + std::string(crop));
        ASSERT_NE(picture, nullptr) << crop;
        // The pictures share one parent, so hiding RanchFeedContents hides the whole heap at once.
        EXPECT_EQ(picture->parent(), node("RanchFeedContents"));
        EXPECT_NE(picture->texture().key().find(std::string(crop)), std::string::npos) << picture->texture().key();
    }
}

// One expected fence piece: its top left corner in the page, and the end of its texture's path;
// the folder is added in the check.
struct FenceCase {
    const char* name;
    float x, y;
    const char* file;
};

TEST_F(RanchPageTest, FenceRingPiecesStandAtTheirPlaces) {
    boot_world();
    // Pieces sit on a 72 px grid. Top piece i starts at x 144 + 72 * i, so piece 5 is at 504 and
    // ends at 576, where the right corner begins. Left piece i starts at y 232 + 72 * i, so piece
    // 9 is at 880 and ends at 952, where the bottom corner begins.
    const FenceCase cases[] = {
        {"RanchFenceTop0", 144, 160, "fence_horizontal.png"},     {"RanchFenceTop5", 504, 160, "fence_horizontal.png"},
        {"RanchFenceBottom2", 288, 952, "fence_horizontal.png"},  {"RanchFenceLeft0", 72, 232, "fence_vertical.png"},
        {"RanchFenceLeft9", 72, 880, "fence_vertical.png"},       {"RanchFenceRight4", 576, 520, "fence_vertical_right.png"},
        {"RanchFenceCornerTL", 72, 160, "fence_corner_tl.png"},   {"RanchFenceCornerTR", 576, 160, "fence_corner_tr.png"},
        {"RanchFenceCornerBL", 72, 952, "fence_corner_bl.png"},   {"RanchFenceCornerBR", 576, 952, "fence_corner_br.png"},
    };
    for (const FenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* piece = node<engine::TextureRect>(c.name);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->rect(), engine::Rect2(c.x, c.y, 72, 72));
        EXPECT_EQ(piece->mouse_filter(), engine::MouseFilter::Ignore);
        EXPECT_EQ(piece->texture_filter(), engine::TextureFilter::Nearest);
        EXPECT_NE(piece->texture().key().find(std::string("ranch/environment/") + c.file), std::string::npos)
            << piece->texture().key();
    }
    // The top row stops at index 5 and the left column at 9; one more piece would lie on a corner.
    EXPECT_EQ(node("RanchFenceTop6"), nullptr);
    EXPECT_EQ(node("RanchFenceLeft10"), nullptr);
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

TEST_F(RanchPageTest, RocksStartOutOfStepAndSheetSpritesWrapTheirStartFrame) {
    boot_world();
    // The rocks have all run the same frames since the build, so their offsets from rock 0 are
    // the offsets of their start frames 1, 5, 9, 13 and 3.
    const int starts[] = {1, 5, 9, 13, 3};
    auto* first = node<engine::AnimatedSprite>("RanchWaterRock0");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i) {
        auto* rock = node<engine::AnimatedSprite>("RanchWaterRock" + std::to_string(i));
        ASSERT_NE(rock, nullptr) << i;
        // C++ keeps the sign of a negative remainder, hence the added 16 and the second modulo. If
        // rock 0 shows frame 15 and rock 1 has wrapped to 3, the difference is -12, which becomes
        // 4, the same as 5 - 1.
        EXPECT_EQ(((rock->frame() - first->frame()) % 16 + 16) % 16, ((starts[i] - starts[0]) % 16 + 16) % 16) << i;
        EXPECT_FLOAT_EQ(rock->scale().x, 1.15f) << i;
        EXPECT_FLOAT_EQ(rock->scale().y, 1.15f) << i;
    }
    // Pairs of requested start and shown frame on a sheet of 16: -1 counts back to 15, 16 wraps to
    // 0, and 35 is two full rounds plus 3. The sprite is not stepped before the check, so its
    // frame is still the starting one.
    const std::pair<int, int> wraps[] = {{13, 13}, {-1, 15}, {16, 0}, {35, 3}};
    for (const auto& [start, shown] : wraps) {
        auto rock = main->page_kit->_animated_sheet_sprite("assets/farming/environment/water_rocks.png", {64, 64}, 16,
                                                           7.0, start);
        EXPECT_EQ(rock->frame(), shown) << start;
    }
}

TEST_F(RanchPageTest, FiguresArePlainPressAreasAboveThePen) {
    boot_ranch();
    for (const char* name : {"RanchButcher", "RanchMerchant"}) {
        SCOPED_TRACE(name);
        auto* button = node<engine::Button>(name);
        ASSERT_NE(button, nullptr);
        // Below the header's 20, so the header would still draw over a figure.
        EXPECT_EQ(button->z_index(), 15);
        EXPECT_FLOAT_EQ(button->size().x, 100.0f);
        EXPECT_FLOAT_EQ(button->size().y, 100.0f);
        EXPECT_EQ(button->focus_mode(), engine::FocusMode::None);
        // An explicit empty box is required for every state: a missing override gives a null cast
        // and fails too, as the button must draw no background behind its sprite.
        for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"})
            EXPECT_NE(std::dynamic_pointer_cast<engine::StyleBoxEmpty>(button->style_override(state)), nullptr) << state;
        auto* sprite = button->find<engine::AnimatedSprite>(std::string(name) + "Animation");
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->is_playing());
        // Below the animals' range (pen y up to 526 + the layer's 274) and inside the ring.
        EXPECT_GE(button->position().y, 800.0f);
        // 952 is the top of the bottom fence row and 576 the left edge of the right column. With a
        // height of 100, the top of a figure has to lie between 800 and 852.
        EXPECT_LE(button->rect().end().y, 952.0f);
        EXPECT_LE(button->rect().end().x, 576.0f);
    }
    EXPECT_EQ(node<engine::Button>("RanchButcher")->tooltip_text(), "屠夫委托");
    EXPECT_EQ(node<engine::Button>("RanchMerchant")->tooltip_text(), "购买动物");
    EXPECT_FLOAT_EQ(node<engine::AnimatedSprite>("RanchButcherAnimation")->scale().x, 3.0f);
    EXPECT_FLOAT_EQ(node<engine::AnimatedSprite>("RanchMerchantAnimation")->scale().x, 1.7f);

    harness->press("RanchMerchant");
    harness->step(1);
    EXPECT_NE(node("RanchMerchantShop"), nullptr);
    // Exactly one is expected because boot_ranch emptied the list of played sounds.
    EXPECT_EQ(count_of("ranch_open"), 1u);
}

// units is the wallet's stored amount; text and heap are judged separately, because the label
// rounds down and the heap does not.
struct FeedCase {
    double units;
    const char* text;
    bool heap;
};

TEST_F(RanchPageTest, FeedCountShowsWholeUnitsAndTheHeapWhileAnyFeedIsLeft) {
    boot_ranch();
    // At 0.4 the label already says 0 while the heap stays, since visibility follows the stored
    // amount and not the printed number. The 1e19 case lies beyond the range of a 64-bit integer,
    // where a plain cast from double is undefined, so the amount has to be limited before it is
    // converted.
    const FeedCase cases[] = {{7.9, "饲料 7", true}, {0.4, "饲料 0", true}, {0.0, "饲料 0", false},
                              {86.0, "饲料 86", true},
                              // A damaged count from a file reads as the wallet's cap, not garbage.
                              {1e19, "饲料 9007199254740991", true}};
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.units);
        main->cultivation->ranch_feed_units = c.units;
        main->_refresh_ranch_scene();
        EXPECT_EQ(feed_text(), c.text);
        EXPECT_EQ(heap_shown(), c.heap);
    }
}

struct BonusCase {
    const char* label;
    std::int64_t stage;
    bool capacity_left;
    bool worker;  // a worker is assigned at all
    bool bonus;
};

TEST_F(RanchPageTest, WorkerBonusShowsOnlyFromStageThreeWhileTheWorkerCanWork) {
    boot_ranch();
    main->cultivation->ranch_feed_units = 12.5;
    // Each refusal differs from the first row in one condition: the hearts, the stage or the
    // worker. Stage 5 shows that three is a lower bound and not an exact match.
    const BonusCase cases[] = {
        {"stage 3, capacity left", 3, true, true, true},
        {"stage 3, hearts spent", 3, false, true, false},
        {"stage 2, capacity left", 2, true, true, false},
        {"stage 5, capacity left", 5, true, true, true},
        {"stage 3, no worker", 3, true, false, false},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.label);
        set_ranch_worker(c.stage, c.capacity_left);
        // Cleared after the helper, which always assigns one. The beaver stays unlocked with work
        // left, so this case shows that an able beaver does not count unless it is assigned.
        if (!c.worker) main->purification->ranch_worker.clear();
        main->_refresh_ranch_scene();
        EXPECT_EQ(feed_text(), c.bonus ? "饲料 12 · 生产 +20%" : "饲料 12");
    }
}

TEST_F(RanchPageTest, QuickFeedNeedsSomeProduceAndTheGateChangesColourAfterTheUnlock) {
    boot_ranch();
    auto* quick = node<engine::Button>("RanchQuickFeed");
    auto* gate = node<engine::Button>("FourthSceneButton");
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(quick->is_disabled());
    EXPECT_EQ(quick->text(), "一键添加饲料 · 10个");
    // One carrot is enough to enable the button, although its text speaks of 10.
    main->cultivation->produce["carrot"] = 1;
    EXPECT_TRUE(quick->is_disabled()) << "only a refresh looks again";
    main->_refresh_ranch_scene();
    EXPECT_FALSE(quick->is_disabled());
    main->cultivation->produce["carrot"] = 0;
    // With carrots back at 0, corn alone must keep the button enabled, so the check covers more
    // than one particular crop.
    main->cultivation->produce["corn"] = 3;
    main->_refresh_ranch_scene();
    EXPECT_FALSE(quick->is_disabled());

    EXPECT_EQ(gate->text(), "净水工程");
    // Enabled even before the unlock: a locked gate still answers a press, and only its colour
    // tells the two states apart.
    EXPECT_FALSE(gate->is_disabled());
    EXPECT_EQ(normal_tint(*gate), tint_for("#77705a"));
    main->cultivation->fourth_scene_unlocked = true;
    // The flag alone changes nothing on screen; the old tint stands until the refresh below.
    EXPECT_EQ(normal_tint(*gate), tint_for("#77705a"));
    main->_refresh_ranch_scene();
    EXPECT_EQ(normal_tint(*gate), tint_for("#91d8bb"));
}

TEST_F(RanchPageTest, RefreshShowsCoinsAndNeverSaves) {
    // Boots with saving on, so that a write made by the refresh would show in the counter.
    boot_ranch(true);
    main->cultivation->coins = 1234;
    main->cultivation->ranch_feed_units = 5;
    main->cultivation->produce["beet"] = 4;
    // Read after the wallet has been changed, so only the three refreshes lie between the two
    // counts.
    const std::int64_t saves = main->save_write_count();
    for (int i = 0; i < 3; ++i) main->_refresh_ranch_scene();
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_EQ(main->ranch_coin_label->text(), "1234");
    // No frame is stepped in between, so it is the ranch's refresh that brings the farm's coin
    // label up to date as well.
    EXPECT_EQ(main->farm_coin_label->text(), "1234");
}

TEST_F(RanchPageTest, BackButtonReturnsToTheFarm) {
    boot_ranch();
    ASSERT_EQ(main->active_scene, "third");
    harness->press("RanchBackButton");
    // Long enough for the slide to end; the page must be back at the x of 720 where it was parked
    // at boot.
    harness->step_seconds(0.6);
    EXPECT_EQ(main->active_scene, "farm");
    EXPECT_FLOAT_EQ(main->third_screen->position().x, 720.0f);
}

TEST_F(RanchPageTest, EachEntryOpensItsDialog) {
    boot_ranch();
    main->cultivation->produce["carrot"] = 12;
    main->_refresh_ranch_scene();
    for (const char* name : {"RanchBackpackButton", "FourthSceneButton", "RanchFeedTrough", "RanchButcher",
                             "RanchMerchant"}) {
        SCOPED_TRACE(name);
        // Guards the loop: a dialog left over from the previous name would make the check after
        // the press pass without the press doing anything.
        ASSERT_FALSE(main->overlay_open());
        harness->press(name);
        harness->step(1);
        EXPECT_TRUE(main->overlay_open());
        main->_clear_overlay(false);
        harness->step(1);
    }
    // The quick feed button is tested apart from the loop because its effect is on the wallet:
    // feed goes up and carrots go down. The exact amounts are left open here.
    const double before = main->cultivation->ranch_feed_units;
    harness->press("RanchQuickFeed");
    harness->step(1);
    EXPECT_GT(main->cultivation->ranch_feed_units, before);
    EXPECT_LT(main->cultivation->produce["carrot"], 12);
}

TEST_F(RanchPageTest, NoticesEachRunTheirOwnTimeline) {
    boot_ranch();
    engine::Control* page = main->third_screen.get();
    // Looks the notices up afresh on each call and skips those already queued for deletion, which
    // can still be among the page's children. They come in child order, so the newer notice is
    // second.
    auto notices = [&] {
        std::vector<engine::Label*> found;
        for (const auto& child : page->children())
            if (child->name() == "RanchNotice" && !child->is_queued_for_deletion())
                found.push_back(dynamic_cast<engine::Label*>(child.get()));
        return found;
    };
    main->_show_ranch_notice("已购入小鸡", engine::Color::hex("#ffe18a"));
    std::vector<engine::Label*> one = notices();
    ASSERT_EQ(one.size(), 1u);
    engine::Label* first = one[0];
    EXPECT_EQ(first->text(), "已购入小鸡");
    EXPECT_EQ(first->z_index(), 90);
    EXPECT_EQ(first->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(first->rect(), engine::Rect2(130, 1002, 460, 54));

    harness->step_seconds(0.5);
    // The notice has climbed 32 px from 1002 within the first half second and is still fully
    // opaque.
    EXPECT_NEAR(first->position().y, 970.0f, 0.01f);
    EXPECT_FLOAT_EQ(first->modulate().a, 1.0f);
    main->_show_ranch_notice("金币不足或牧场已满", engine::Color::hex("#ffb87a"));
    ASSERT_EQ(notices().size(), 2u) << "a second notice never replaces the first";
    engine::Label* second = notices()[1];
    // The second starts from the same 1002, not from where the first has got to.
    EXPECT_NEAR(second->position().y, 1002.0f, 0.01f);

    // The second is 1.3 s old at this point and must still be opaque, which a fade shared by both
    // would break.
    harness->step_seconds(1.3);  // 1.8 s into the first: fading
    EXPECT_LT(first->modulate().a, 1.0f);
    EXPECT_FLOAT_EQ(second->modulate().a, 1.0f);
    harness->step_seconds(0.3);  // 2.1 s into the first, 1.6 s into the second
    // The first has been removed by now, so its pointer must not be used again; the list is read
    // anew instead.
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->text(), "金币不足或牧场已满");
    // Brings the second to 2.1 s, the age at which the first was already gone.
    harness->step_seconds(0.5);
    EXPECT_TRUE(notices().empty());
}

TEST_F(RanchPageTest, NoticeGivenUnderADialogLiesBeneathIt) {
    boot_ranch();
    main->ranch_page->_show_ranch_merchant();
    // Given after the shop is open, so the notice is the newer node; the z order must keep it
    // below the dialog. A notice has z 90, so the overlay layer needs more than that.
    main->_show_ranch_notice("金币不足或牧场已满", engine::Color::hex("#ffb87a"));
    engine::Node* notice = main->third_screen->find_child("RanchNotice", false);
    ASSERT_NE(notice, nullptr);
    EXPECT_LT(notice->z_index(), main->overlay_layer->z_index());
}

}  // namespace
}  // namespace world_test
