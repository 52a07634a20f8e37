// The overlay kit on the booted root screen: one page at a time with silent refusals, the
// return buttons (the satchel's ignoring a tap right after a drag), the modal frames, the
// trimmed icon and the sheet sprites.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/pixel_image.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/main/page_kit.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using engine::Rect2;
using engine::Vec2;

// Opens pages through the kit's builders on a booted world, then checks the overlay layer, the
// recorded sounds and the nodes the builders leave behind. A table wraps four builders behind one
// call shape, so one test can try them in pairs and another can pick them by kind. The fixture
// adds what the checks need: a long list that can really be dragged, and PNG files with a known
// opaque area. Sounds pile up in the backend, so tests clear them just before the action they
// count. Pages are closed before the next one opens, because a builder returns null while an
// overlay is up.
struct Builder {
    const char* kind;
    const char* page_name;  // the node the builder names
    std::function<engine::Node*(orvane::PageKit&)> open;
};

// The kind strings are compared by value in the tests: "shop" marks the one entry expected to play
// an opening sound, and the return button test finds its builders by them. The page name must
// repeat the name passed inside the lambda, or the lookup after opening fails.
const Builder BUILDERS[] = {
    {"modal", "RanchAnimalDetail",
     [](orvane::PageKit& kit) { return kit._begin_ranch_modal("RanchAnimalDetail", "奶牛", {110, 400}, {500, 380}); }},
    {"shop", "RanchButcherTasks",
     [](orvane::PageKit& kit) { return kit._ranch_shop_page("RanchButcherTasks", "牧场屠夫", "butcher_background"); }},
    {"picker", "RanchFeedPicker",
     [](orvane::PageKit& kit) {
         // The last argument becomes the text of the return button, which the test of the shop and
         // picker returns compares.
         return kit._picker_page("RanchFeedPicker", "投放动物食物", "feed_background", "返回牧场");
     }},
    {"satchel", "RanchBackpack",
     [](orvane::PageKit& kit) { return kit._inventory_satchel("牧场背包", "RanchBackpack", "物资数量实时更新"); }},
};

class PageKitTest : public WorldScreen {
protected:
    // Dereferences the page kit without a check, so the world has to be booted first.
    orvane::PageKit& kit() { return *main->page_kit; }
    std::size_t layer_children() const { return main->overlay_layer->children().size(); }

    // A drag-scrolled list much taller than its view, on `page`.
    void add_drag_list(engine::Node& page) {
        auto* list = page.add_child(std::make_unique<engine::ScrollContainer>("TestList"));
        list->set_rect(Rect2(40, 300, 640, 700));
        list->set_mouse_filter(engine::MouseFilter::Pass);
        main->_enable_direct_drag_scroll(*list);
        auto* content = list->add_child(std::make_unique<engine::Control>("TestListContent"));
        // 3000 of content in a view 700 high leaves 2300 to scroll, so a drag of 200 upwards is
        // not cut short by the end of the list.
        content->set_custom_minimum_size({640, 3000});
        content->set_mouse_filter(engine::MouseFilter::Pass);
        harness->step(1);
    }

    // A temporary PNG (removed with the data folder) of `width` x `height`, opaque in `used`.
    std::string write_png(int width, int height, Rect2 used) {
        // A boot without saving may leave no data folder, and the path below needs one.
        if (data_dir.empty()) make_data_dir();
        engine::PixelImage image(width, height);
        // The far edges are excluded: Rect2(5, 3, 8, 4) fills x 5 to 12 and y 3 to 6.
        for (int y = int(used.position.y); y < int(used.position.y + used.size.y); ++y)
            for (int x = int(used.position.x); x < int(used.position.x + used.size.x); ++x)
                image.set(x, y, engine::Rgba8{200, 120, 40, 255});
        // The name comes from the size alone, so a second image of the same size in one test would
        // overwrite the first.
        const std::string path =
            (std::filesystem::path(data_dir) / ("kit_" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                .string();
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_TRUE(image.save_png(path));
        return path;
    }
};

// Tries the 4 x 4 pairs of builders, including a builder over its own page. A refusal must return
// null, add no child to the layer and play nothing.
TEST_F(PageKitTest, EachBuilderOpensOneShadeAndRefusesSilentlyOverAnOpenOverlay) {
    boot_world();
    for (const Builder& first : BUILDERS) {
        SCOPED_TRACE(first.kind);
        backend->plays.clear();
        ASSERT_NE(first.open(kit()), nullptr);
        EXPECT_EQ(layer_children(), 1u);
        EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
        ASSERT_NE(node(first.page_name), nullptr);
        // Only the shop page has an opening sound.
        EXPECT_EQ(count_of("ranch_open"), std::string(first.kind) == "shop" ? 1u : 0u);
        // The total equals the count of the opening sound, so no other sound may slip in: one play
        // for the shop, none for the rest.
        EXPECT_EQ(backend->plays.size(), count_of("ranch_open"));

        for (const Builder& second : BUILDERS) {
            SCOPED_TRACE(second.kind);
            const std::size_t plays = backend->plays.size();
            EXPECT_EQ(second.open(kit()), nullptr);
            EXPECT_EQ(layer_children(), 1u);
            EXPECT_EQ(backend->plays.size(), plays);
        }
        EXPECT_NE(node(first.page_name), nullptr);
        // Closing and stepping once brings the layer back to Ignore, so the next builder starts
        // from an empty layer instead of being refused.
        main->_clear_overlay(false);
        harness->step(1);
        EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Ignore);
    }
}

// A drag of 200 makes the first tap on the return button count for nothing, while one of 4 is
// small enough to be taken as no drag.
TEST_F(PageKitTest, SatchelReturnIgnoresATapRightAfterADragOnly) {
    struct Case {
        float drag_pixels;
        bool closes_at_once;
    };
    const Case cases[] = {{200.0f, false}, {4.0f, true}};
    boot_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag_pixels);
        engine::Control* page = kit()._inventory_satchel("物品背包", "ItemBackpack", "拖动查看全部种子");
        ASSERT_NE(page, nullptr);
        add_drag_list(*page);
        // The start point (360, 900) lies inside the list, which covers x 40 to 680 and y 300 to
        // 1000, and the finger moves up by the case's distance.
        harness->drag({360, 900}, {360, 900 - c.drag_pixels}, 4);
        backend->plays.clear();
        // The press itself succeeds in both cases. A blocked tap still reaches the button, and
        // only the page staying open shows that it was ignored.
        ASSERT_TRUE(harness->press("InventoryReturn"));
        EXPECT_EQ(main->overlay_open(), !c.closes_at_once);
        if (!c.closes_at_once) {
            EXPECT_EQ(count_of("ui_confirm"), 0u);
            // 0.2 seconds are enough for the block to lapse, so the same button then closes the
            // page.
            harness->step_seconds(0.2);
            ASSERT_TRUE(harness->press("InventoryReturn"));
            EXPECT_FALSE(main->overlay_open());
        }
        // Both cases end with one confirm sound: the blocked tap added none, and the tap that
        // closed the page added one.
        EXPECT_EQ(count_of("ui_confirm"), 1u);
        harness->step(1);
    }
}

TEST_F(PageKitTest, ShopAndPickerReturnsCloseAtOnceEvenRightAfterADrag) {
    struct Case {
        const char* kind;
        const char* button;
        const char* text;
    };
    const Case cases[] = {{"shop", "RanchShopReturn", "返回牧场"}, {"picker", "PickerReturn", "返回牧场"}};
    boot_world();
    // Set before the page is built, so the coin label has a known number to show.
    main->cultivation->coins = 4321;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Node* page = nullptr;
        for (const Builder& b : BUILDERS)
            if (std::string(b.kind) == c.kind) page = b.open(kit());
        ASSERT_NE(page, nullptr);
        auto* back = node<engine::Button>(c.button);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->text(), c.text);
        // The picker spacing: 24 above and 32 below the text, sides untouched.
        const engine::StyleRef normal = back->style_override("normal");
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->content_margin(engine::SIDE_TOP), 24.0f);
        EXPECT_EQ(normal->content_margin(engine::SIDE_BOTTOM), 32.0f);
        EXPECT_EQ(normal->content_margin(engine::SIDE_LEFT), 30.0f);
        if (std::string(c.kind) == "shop") {
            ASSERT_NE(node<engine::Label>("RanchShopCoins"), nullptr);
            EXPECT_EQ(node<engine::Label>("RanchShopCoins")->text(), "4321");
            EXPECT_NE(node("RanchShopBackground"), nullptr);
        }
        add_drag_list(*page);
        harness->drag({360, 900}, {360, 700}, 4);
        // Proves that the block from the drag is in force at this moment. Without this check the
        // press below could pass merely because the drag had not registered.
        ASSERT_TRUE(main->_backpack_click_is_blocked());
        backend->plays.clear();
        ASSERT_TRUE(harness->press(c.button));
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(count_of("ui_confirm"), 1u);
        // Longer than the 0.2 seconds the satchel test waits, so the block from this drag is gone
        // before the next case makes its own.
        harness->step_seconds(0.3);
    }
}

// The same call is made with four panel names, and the expected frame image changes with the name
// alone: the animal detail gets the pixel panel, the other three the enamel one.
TEST_F(PageKitTest, ModalHasItsTitleFirstItsCloseLastAndTheRightFrame) {
    struct Case {
        const char* panel;
        const char* frame_image;
    };
    const Case cases[] = {{"RanchAnimalDetail", "assets/ui/pixel/panel_nine.png"},
                          {"FourthSceneUnlock", "assets/purification/ui/panel_enamel.png"},
                          {"BattleSupplyInfo", "assets/purification/ui/panel_enamel.png"},
                          {"LeavePurificationAction", "assets/purification/ui/panel_enamel.png"}};
    boot_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::VBox* content = kit()._begin_ranch_modal(c.panel, "开放净水站", {110, 420}, {500, 400});
        ASSERT_NE(content, nullptr);
        content->add_child(orvane::StyleHelpers::_label("一行说明", 18, engine::Color::white()));
        kit()._add_ranch_modal_close(*content, "返回战斗");
        harness->step(1);

        auto* panel = node<engine::PanelContainer>(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->rect(), Rect2(110, 420, 500, 400));
        // The cast gives null both for a missing override and for a style that is not textured, so
        // the check below covers both.
        auto* frame = dynamic_cast<engine::StyleBoxTexture*>(panel->style_override("panel").get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->texture().texture->name(), c.frame_image);
        EXPECT_EQ(frame->content_margin(engine::SIDE_LEFT), 28.0f);
        EXPECT_EQ(frame->content_margin(engine::SIDE_TOP), 24.0f);
        EXPECT_EQ(frame->content_margin(engine::SIDE_BOTTOM), 24.0f);

        // Title, the one line added above and the close button make three. The title comes from
        // opening the modal and the button from the separate close call, so the close call has to
        // come after the body rows.
        ASSERT_EQ(content->children().size(), 3u);
        auto* title = dynamic_cast<engine::Label*>(content->children().front().get());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "开放净水站");
        auto* close = dynamic_cast<engine::Button*>(content->children().back().get());
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), "返回战斗");
        EXPECT_GE(close->size().x, 190.0f);

        backend->plays.clear();
        // The button is found by its fixed name, whatever text the caller gave it.
        ASSERT_TRUE(harness->press("ModalClose"));
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(count_of("ui_confirm"), 1u);
        harness->step(1);
    }
}

TEST_F(PageKitTest, TrimmedIconShowsOnlyTheVisiblePixelsFittedToItsBox) {
    boot_world();
    // 20 x 12 with an 8 x 4 opaque block: the icon shows the block, scaled 8x into 64 x 64.
    const std::string path = write_png(20, 12, Rect2(5, 3, 8, 4));
    std::unique_ptr<engine::TextureRect> icon = kit()._inventory_icon(path, {64, 64});
    EXPECT_EQ(icon->texture().region, Rect2(5, 3, 8, 4));
    EXPECT_EQ(icon->custom_minimum_size(), Vec2(64, 64));
    EXPECT_EQ(icon->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(icon->texture_filter(), engine::TextureFilter::Nearest);
    // Ownership moves into the tree here and leaves icon empty, so the checks that follow go
    // through the returned pointer.
    engine::TextureRect* placed = main->add_child(std::move(icon));
    placed->set_rect(Rect2(0, 0, 64, 64));
    Rect2 dest, source;
    placed->image_placement(dest, source);
    // The scale is the smaller of 64 / 8 = 8 and 64 / 4 = 16, so the block becomes 64 x 32, and
    // (64 - 32) / 2 = 16 centres it vertically.
    EXPECT_EQ(dest, Rect2(0, 16, 64, 32));
    EXPECT_EQ(source, Rect2(5, 3, 8, 4));
}

TEST_F(PageKitTest, SheetSpritesCutTheirRowAndStartWhereAsked) {
    boot_world();
    // Cells of 16 x 12 divide this sheet into four columns and two rows.
    const std::string path = write_png(64, 24, Rect2(0, 0, 64, 24));
    // Rows count from zero: row 1 starts at y = 12, and its three frames start at x = 0, 16 and
    // 32.
    std::unique_ptr<engine::AnimatedSprite> npc = kit()._npc_sheet_sprite(path, {16, 12}, 1, 3, 6.0);
    const engine::SpriteAnimation* idle = npc->sprite_frames()->animation("idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->frames.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(idle->frames[std::size_t(i)].region, Rect2(float(i) * 16, 12, 16, 12));
    EXPECT_DOUBLE_EQ(idle->fps, 6.0);
    EXPECT_TRUE(idle->loop);
    EXPECT_TRUE(npc->is_playing());
    EXPECT_EQ(npc->frame(), 0);
    EXPECT_EQ(npc->texture_filter(), engine::TextureFilter::Nearest);

    struct Start {
        int asked;
        int shown;
    };
    // A start frame outside the four wraps round, also from below: 9 becomes 9 - 8 = 1, -1 becomes
    // 3 and -6 becomes -6 + 8 = 2.
    for (const Start s : {Start{0, 0}, Start{2, 2}, Start{9, 1}, Start{-1, 3}, Start{-6, 2}}) {
        SCOPED_TRACE(s.asked);
        std::unique_ptr<engine::AnimatedSprite> sprite = kit()._animated_sheet_sprite(path, {16, 12}, 4, 8.0, s.asked);
        EXPECT_EQ(sprite->frame(), s.shown);
        EXPECT_TRUE(sprite->is_playing());
        // The start frame moves only the playhead. Frame 0 is still the first cell of the sheet.
        EXPECT_EQ(sprite->sprite_frames()->animation("idle")->frames[0].region, Rect2(0, 0, 16, 12));
    }
    // A looping sprite keeps playing past its last frame.
    engine::AnimatedSprite* placed = main->add_child(kit()._animated_sheet_sprite(path, {16, 12}, 4, 10.0, 3));
    // At 10 frames a second a frame lasts 0.1 seconds, so 0.15 passes the end of frame 3 and stops
    // halfway through frame 0.
    harness->step_seconds(0.15);
    EXPECT_EQ(placed->frame(), 0);
    EXPECT_TRUE(placed->is_playing());
}

TEST_F(PageKitTest, MerchantCopyIsNamedOnlyWhenAskedAndBackingIgnoresTouches) {
    boot_world();
    auto* holder = main->add_child(std::make_unique<engine::Control>("KitHolder"));
    engine::Label* unnamed = kit()._merchant_copy(*holder, "木槽现有饲料 3", Rect2(10, 20, 300, 40), 22);
    engine::Label* named = kit()._merchant_copy(*holder, "×4", Rect2(10, 70, 100, 40), 19, "FeedStock");
    EXPECT_FALSE(unnamed->name().empty());
    // A label without a given name still gets some name, but it must not be the one that callers
    // look up.
    EXPECT_NE(unnamed->name(), "FeedStock");
    EXPECT_EQ(named->name(), "FeedStock");
    EXPECT_EQ(unnamed->rect(), Rect2(10, 20, 300, 40));
    EXPECT_EQ(named->text(), "×4");
    engine::Control* backing = kit()._merchant_backing(*holder, Rect2(0, 0, 320, 120), "FeedBacking");
    EXPECT_EQ(backing->name(), "FeedBacking");
    EXPECT_EQ(backing->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(backing->parent(), holder);
}

}  // namespace
}  // namespace world_test
