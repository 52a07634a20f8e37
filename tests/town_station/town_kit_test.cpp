// The town's widget kit: the beaver sprites and their breathing, the wrapping animated sheet,
// the first available gift, the modal frames (the shade takes presses, the story bar's taller
// title) and the button look, enabled and disabled.
#include <map>
#include <string>

#include "engine/ui/style_box_texture.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_idle_sprite.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

using orvane::BeaverTownView;

// These tests call the town view's builders directly and inspect the nodes they return. Most boot
// a world first, because the view and its texture cache come from it. Those that open a frame also
// show the town and step the harness, since the frame's nodes, sizes and closing are read only
// after a frame has run.
class TownKit : public TownStationScreen {};

// The kit hands some nodes back without a parent; the caller adopts them.
template <typename T>
T* adopt(engine::Node& parent, std::unique_ptr<T> orphan) {
    // Ownership passes to the parent. The raw pointer handed back owns nothing and is good only
    // while the parent keeps the child.
    return parent.add_child(std::move(orphan));
}

TEST_F(TownKit, BeaverSpritesByTheirSheets) {
    boot_world();
    struct Case {
        const char* id;
        int idle_frames;
        bool breathes;  // an idle sprite with the breathing material
        std::size_t animations;
    };
    // Libao is the odd one out: four drawn idle frames and no material. The others hold a single
    // idle frame and breathe through a material instead. Redhat's five animations are idle plus
    // the four walks tested below.
    for (const Case& c : {Case{"libao", 4, false, 1}, Case{"dali", 1, true, 1}, Case{"aili", 1, true, 1},
                          Case{"redhat", 1, true, 5}}) {
        SCOPED_TRACE(c.id);
        auto sprite = town()._beaver_sprite(orvane::BeaverDB::beaver(c.id).sprite);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->animation(), "idle");
        EXPECT_TRUE(sprite->is_playing());
        EXPECT_EQ(sprite->frame_count(), c.idle_frames);
        EXPECT_EQ(sprite->sprite_frames()->animation_names().size(), c.animations);
        // The cast is null for a plain sprite, so one flag in the table checks that the sprite's
        // class and its material agree.
        auto* idle = dynamic_cast<orvane::BeaverIdleSprite*>(sprite.get());
        EXPECT_EQ(idle != nullptr, c.breathes);
        EXPECT_EQ(sprite->material() != nullptr, c.breathes);
        if (idle) {
            EXPECT_TRUE(idle->breathing()) << "breathes from the first choice of idle";
        }
        EXPECT_EQ(sprite->sprite_frames()->animation("idle")->fps, 4.0);
    }
    // Libao's idle walks along row 0.
    auto libao = town()._beaver_sprite(orvane::BeaverDB::beaver("libao").sprite);
    const auto& frames = libao->sprite_frames()->animation("idle")->frames;
    // Each frame starts 96 px further right: x runs 0, 96, 192, 288 while y stays 0.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(frames[std::size_t(n)].region, engine::Rect2(96.0f * float(n), 0, 96, 80));
}

TEST_F(TownKit, RedhatWalksByRowAndBreathesOnlyWhileIdle) {
    boot_world();
    auto sprite = town()._beaver_sprite(orvane::BeaverDB::beaver("redhat").sprite);
    auto* redhat = dynamic_cast<orvane::BeaverIdleSprite*>(sprite.get());
    ASSERT_TRUE(redhat);
    // The order is that of the sheet's rows, since the row number picks both the name and the
    // expected y. Reordering the names breaks the region check.
    const char* directions[] = {"down", "left", "up", "right"};
    for (int row = 0; row < 4; ++row) {
        const std::string walk = std::string("walk_") + directions[row];
        const engine::SpriteAnimation* animation = redhat->sprite_frames()->animation(walk);
        ASSERT_TRUE(animation) << walk;
        EXPECT_EQ(animation->fps, 7.0);
        ASSERT_EQ(animation->frames.size(), 4u);
        // The last frame stands for its row: x is 3 * 96 = 288, and for "up", row 2, y is 2 * 80 =
        // 160.
        EXPECT_EQ(animation->frames[3].region, engine::Rect2(288, 80.0f * float(row), 96, 80)) << walk;
        redhat->play(walk);
        EXPECT_FALSE(redhat->breathing()) << walk;
        // Going back to idle in each round makes the next walk start from a breathing sprite.
        // Without it the later walks could not show that walking stops the breath.
        redhat->play("idle");
        EXPECT_TRUE(redhat->breathing());
    }
}

TEST_F(TownKit, AnimatedSheetStartsAtItsFrameAndWraps) {
    boot_world();
    const std::string_view rocks = "assets/farming/environment/water_rocks.png";
    // The column count comes from the image, so the test follows a sheet of another width. The
    // floor of 1 keeps the modulo and division below from dividing by zero if the image is
    // narrower than 64 px.
    const int columns = std::max(1, town().textures().load(rocks)->width() / 64);
    auto sheet = town()._animated_sheet(rocks, {64, 64}, 16, 7.0, 14);
    const engine::SpriteAnimation* idle = sheet->sprite_frames()->animation("idle");
    ASSERT_TRUE(idle);
    ASSERT_EQ(idle->frames.size(), 16u);
    EXPECT_EQ(idle->fps, 7.0);
    EXPECT_TRUE(idle->loop);
    // Frame i is (14 + i) modulo 16, so the third entry is 16 modulo 16 = 0.
    const int expected[] = {14, 15, 0, 1, 2};
    for (std::size_t i = 0; i < 5; ++i) {
        const int n = expected[i];
        // Cells are numbered row by row. On a sheet of 4 columns, cell 14 would be column 2, row
        // 3, at (128, 192).
        EXPECT_EQ(idle->frames[i].region, engine::Rect2(64.0f * float(n % columns), 64.0f * float(n / columns), 64, 64))
            << "offset " << i;
    }
    EXPECT_FALSE(sheet->material());
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

TEST_F(TownKit, FirstAvailableSkipsEmptyCounts) {
    using Inventory = std::map<std::string, std::int64_t, std::less<>>;
    struct Case {
        Inventory inventory;
        const char* first;
    };
    // The map iterates in key order, so "first" is alphabetical, not the order of insertion or the
    // largest count. In the last case apple is skipped for its negative count, and carrot with 1
    // wins over wheat with 5.
    const Case cases[] = {
        {{}, ""},
        {{{"carrot", 0}, {"wheat", 0}}, ""},
        {{{"carrot", 0}, {"wheat", 3}}, "wheat"},
        {{{"apple", -2}, {"carrot", 1}, {"wheat", 5}}, "carrot"},
    };
    // The function is called on the class with the inventory alone, so this test needs no booted
    // world.
    for (const Case& c : cases) EXPECT_EQ(BeaverTownView::_first_available(c.inventory), c.first);
}

TEST_F(TownKit, ThePressOnTheShadeChangesNothing) {
    boot_world();
    show_town();
    struct Frame {
        const char* title;
        bool bar;
    };
    for (const Frame& f : {Frame{"一个框", false}, Frame{"一条对话", true}}) {
        SCOPED_TRACE(f.title);
        engine::VBox* box = f.bar ? town()._begin_dialogue_bar(f.title)
                                  : town()._begin_modal(f.title, {110, 400}, {500, 360});
        ASSERT_TRUE(box);
        town()._add_close(*box);
        harness->step(1);
        // Counted after the frame has settled. An unchanged count after the tap means that nothing
        // was added to the layer and the frame was not closed.
        const std::size_t children = town().modal_layer->child_count();
        // Over the home, which would open a notice if the press reached it.
        harness->tap({360, 300});
        harness->step(2);
        EXPECT_EQ(town().modal_layer->child_count(), children);
        // The two kinds of frame name their titles differently, so either name proves that the
        // frame is still up.
        EXPECT_TRUE(town_node("TownDialogTitle") || town_node("TownDialogueTitle"));
        auto* dialog = town_node<engine::Control>("TownDialog");
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->meta_bool("compact_notice")) << "the home's notice did not open";
        EXPECT_EQ(town().modal_layer->mouse_filter(), engine::MouseFilter::Stop);
        // Closing also empties the layer for the next case, which would otherwise open over this
        // one.
        ASSERT_TRUE(harness->press("TownModalClose"));
        harness->step(1);
        EXPECT_EQ(town().modal_layer->child_count(), 0u);
    }
}

TEST_F(TownKit, OnlyTheStoryBarHasTheTallerTitle) {
    boot_world();
    show_town();
    for (const char* title : {"狸宝的故事", "大力 · 木工"}) {
        // Compared as a string, because comparing two character pointers would compare addresses,
        // not text.
        const bool story = std::string(title) == "狸宝的故事";
        // The second bar opens while the first is still up. The label is looked up again after the
        // step, and its text shows that it belongs to the new bar.
        ASSERT_TRUE(town()._begin_dialogue_bar(title));
        harness->step(1);
        auto* label = town_node<engine::Label>("TownDialogueTitle");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), title);
        EXPECT_EQ(label->custom_minimum_size().y, story ? 46.0f : 0.0f) << title;
        EXPECT_EQ(label->v_align(), story ? engine::VAlign::Bottom : engine::VAlign::Top) << title;
        EXPECT_EQ(label->font_size(), 19 + 5);
        EXPECT_EQ(town_node("TownDialog")->meta_bool("dialogue_bar"), true);
    }
}

TEST_F(TownKit, ButtonLookEnabledAndDisabled) {
    boot_world();
    show_town();
    const engine::Color tint = engine::Color::hex("#8b7850");
    engine::VBox* box = town()._begin_modal("金币", {110, 400}, {500, 360});
    ASSERT_TRUE(box);
    engine::HBox* row = town()._dialogue_action_row(*box);
    engine::Button* pay = adopt(*row, town()._modal_button("给 5 金币", tint));
    engine::Button* small = adopt(*row, town()._small_button("结束", engine::Color::white()));
    pay->set_disabled(true);
    // Runs the layout, so that the sizes read at the end of the test are real ones.
    harness->step(1);

    // Gives null when the state's style is of another class, which is why each result is asserted
    // before use.
    auto style_of = [](engine::Button& b, engine::Button::DrawMode mode) {
        return dynamic_cast<engine::StyleBoxTexture*>(b.state_style(mode));
    };
    auto* disabled = style_of(*pay, engine::Button::DrawMode::Disabled);
    ASSERT_TRUE(disabled);
    // The disabled colour multiplies the button's own tint instead of replacing it, so buttons of
    // different tints stay different when disabled.
    EXPECT_EQ(disabled->tint(), engine::Color::hex("#3d5557") * tint);
    // Comparing textures this way relies on the cache handing back the same texture for a path it
    // has already loaded.
    EXPECT_EQ(disabled->texture().texture, town().textures().load(BeaverTownView::PANEL_NINE));
    EXPECT_EQ(pay->state_font_color(engine::Button::DrawMode::Disabled), engine::Color::hex("#778c86"));
    EXPECT_EQ(pay->draw_mode(), engine::Button::DrawMode::Disabled);

    auto* normal = style_of(*small, engine::Button::DrawMode::Normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->tint(), engine::Color::hex("#5e8f94"));
    EXPECT_EQ(small->state_font_color(engine::Button::DrawMode::Normal), engine::Color::hex("#fff1c8"));
    // The town's nine-patches repeat their borders and middle rather than stretch them.
    EXPECT_EQ(normal->axis_stretch_horizontal(), engine::AxisStretch::Tile);
    EXPECT_EQ(normal->axis_stretch_vertical(), engine::AxisStretch::Tile);
    auto* pressed = style_of(*small, engine::Button::DrawMode::Pressed);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->texture().texture, town().textures().load(BeaverTownView::PANEL_NINE_PRESSED));

    // Lower bounds, not exact sizes, so a longer text may widen a button without failing the test.
    EXPECT_GE(pay->size().x, 140.0f);
    EXPECT_GE(pay->size().y, 66.0f);
    EXPECT_GE(small->size().x, 88.0f);
    EXPECT_GE(normal->content_margin(engine::SIDE_LEFT), 30.0f) << "dialogue buttons keep 30 px sides";
}

TEST_F(TownKit, PortraitRowShowsTheHeartsOfTheMoment) {
    boot_world();
    // Set before the row is built, so that the row has this loyalty to show.
    main->beaver_state->beavers["redhat"].loyalty = 3;
    auto* holder = town().add_child(std::make_unique<engine::Control>("PortraitHolder"));
    engine::HBox* row = adopt(*holder, town()._portrait_row("redhat"));
    ASSERT_TRUE(row->find_child("DialogueRedhatHat"));
    auto* hearts = row->find<engine::Control>("DialogueLoyaltyHearts");
    ASSERT_TRUE(hearts);
    // There are five hearts whatever the loyalty, which only decides how many are full: here 3 of
    // 5.
    ASSERT_EQ(hearts->child_count(), 5u);
    const engine::TextureRef full = town().textures().load(BeaverTownView::HEART_FULL);
    int filled = 0;
    for (const auto& child : hearts->children()) {
        // The comparison adds 1 or 0. The cast is to a reference, so a child of another class
        // throws and fails the test instead of being passed over.
        filled += dynamic_cast<engine::TextureRect&>(*child).texture().texture == full;
    }
    EXPECT_EQ(filled, 3);
    engine::HBox* dali = adopt(*holder, town()._portrait_row("dali"));
    EXPECT_FALSE(dali->find_child("DialogueRedhatHat")) << "only the red-hat wears the hat";
}

}  // namespace
}  // namespace town_station_test
