// Pixel buttons: the re-insetting of the four main states, and the press hook that drops
// children PRESS_DROP px while the pressed image shows, once per child however often it redraws.
#include "scripts/pixel_button_layout.hpp"

#include <memory>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using Mode = engine::Button::DrawMode;
namespace layout = orvane::pixel_button_layout;

class PixelButtonLayout : public SkinTest {
protected:
    std::shared_ptr<engine::StyleBoxTexture> panel(std::string_view path, float content = 14) {
        auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures().load(path)));
        s->set_texture_margin_all(28);
        s->set_content_margin_all(content);
        return s;
    }
    // A button whose states all have content margins 14; pressed with `pressed_image`.
    engine::Button* skinned(std::string_view pressed_image = layout::PRESSED_TEXTURE) {
        engine::Button* b = place_button({100, 100, 240, 80}, "", "Pixel");
        for (const char* state : {"normal", "hover", "disabled"})
            b->set_style(state, panel("assets/ui/pixel/panel_nine.png"));
        b->set_style("pressed", panel(pressed_image));
        return b;
    }
    engine::Control* add_child(engine::Button& b, float y, const char* name) {
        auto* c = b.make_child<engine::ColorRect>(engine::Color::white(), name);
        c->set_rect({10, y, 20, 20});
        return c;
    }
    void press(engine::Button& b) {
        h.press_at(centre(b));
        h.step(3);
    }
    void release(engine::Button& b) {
        h.release_at(centre(b));
        h.step(3);
    }
};

TEST_F(PixelButtonLayout, InsetsEveryMainStateAndDropsThePressedImage) {
    engine::Button* b = skinned();
    const engine::StyleRef before = b->style_override("normal");
    layout::apply(*b);
    EXPECT_NE(b->style_override("normal"), before) << "each state is replaced by a copy";
    EXPECT_EQ(content_margins(*before), (Margins{14, 14, 14, 14})) << "the old style is untouched";
    const struct {
        const char* state;
        Margins want;
    } cases[] = {{"normal", {20, 10, 20, 18}}, {"hover", {20, 10, 20, 18}},
                 {"disabled", {20, 10, 20, 18}}, {"pressed", {20, 16, 20, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(content_margins(*b->style_override(c.state)), c.want);
    }
    EXPECT_FALSE(b->style_override("hover_pressed"));
}

TEST_F(PixelButtonLayout, WideSidesStayAndOtherPressedImagesDoNotDrop) {
    const struct {
        const char* what;
        bool flat_pressed;
        std::string_view pressed_image;
        float side;
        float minimum_side;
        float up;
        Margins normal, pressed;
    } cases[] = {
        {"wider sides kept", false, layout::PRESSED_TEXTURE, 32, 20, 4, {32, 28, 32, 36}, {32, 34, 32, 30}},
        {"minimum side wins", false, layout::PRESSED_TEXTURE, 14, 26, 0, {26, 14, 26, 14}, {26, 20, 26, 8}},
        {"another image", false, "assets/ui/pixel/panel_nine.png", 14, 20, 4, {20, 10, 20, 18}, {20, 10, 20, 18}},
        {"flat pressed style", true, "", 14, 20, 4, {20, 10, 20, 18}, {20, 10, 20, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Button* b = skinned(c.pressed_image.empty() ? layout::PRESSED_TEXTURE : c.pressed_image);
        if (c.flat_pressed) {
            auto flat = std::make_shared<engine::StyleBoxFlat>(engine::Color::hex("#334455"));
            flat->set_content_margin_all(14);
            b->set_style("pressed", flat);
        }
        auto normal = panel("assets/ui/pixel/panel_nine.png", 0);
        normal->set_content_margin(engine::SIDE_LEFT, c.side);
        normal->set_content_margin(engine::SIDE_RIGHT, c.side);
        normal->set_content_margin(engine::SIDE_TOP, c.side - 4);
        normal->set_content_margin(engine::SIDE_BOTTOM, c.side + 4);
        b->set_style("normal", normal);
        layout::apply(*b, c.minimum_side, c.up);
        EXPECT_EQ(content_margins(*b->style_override("normal")), c.normal);
        EXPECT_EQ(content_margins(*b->style_override("pressed")), c.pressed);
        b->remove_and_free();
    }
}

TEST_F(PixelButtonLayout, PressAndReleaseLeaveEveryChildWhereItStarted) {
    engine::Button* b = skinned();
    engine::Control* first = add_child(*b, 8, "First");
    engine::Control* second = add_child(*b, 30, "Second");
    layout::apply(*b);
    h.step(2);
    for (int round = 0; round < 3; ++round) {
        press(*b);
        EXPECT_FLOAT_EQ(first->position().y, 8 + layout::PRESS_DROP);
        EXPECT_FLOAT_EQ(second->position().y, 30 + layout::PRESS_DROP);
        for (int i = 0; i < 3; ++i) {
            b->queue_redraw();
            h.step();
        }
        EXPECT_FLOAT_EQ(first->position().y, 8 + layout::PRESS_DROP) << "redraws never shift twice";
        release(*b);
        EXPECT_FLOAT_EQ(first->position().y, 8);
        EXPECT_FLOAT_EQ(second->position().y, 30);
    }
}

TEST_F(PixelButtonLayout, AChildAddedWhilePressedMovesOnceByItself) {
    engine::Button* b = skinned();
    engine::Control* first = add_child(*b, 8, "First");
    layout::apply(*b);
    h.step(2);
    press(*b);
    engine::Control* late = add_child(*b, 40, "Late");
    b->queue_redraw();
    h.step(3);
    EXPECT_FLOAT_EQ(late->position().y, 40 + layout::PRESS_DROP);
    EXPECT_FLOAT_EQ(first->position().y, 8 + layout::PRESS_DROP);
    // A freed child's record goes with it; the next child starts unshifted.
    first->remove_and_free();
    engine::Control* replacement = add_child(*b, 8, "Replacement");
    release(*b);
    EXPECT_FLOAT_EQ(replacement->position().y, 8);
    EXPECT_FLOAT_EQ(late->position().y, 40);
}

TEST_F(PixelButtonLayout, OtherPressedImagesNeverMoveChildrenAndBindingIsOnce) {
    engine::Button* b = skinned("assets/ui/pixel/panel_nine.png");
    engine::Control* child = add_child(*b, 8, "Child");
    layout::apply(*b);
    const std::size_t hooks = b->redrawn.connection_count();
    layout::apply(*b);
    layout::apply(*b, 30, 2);
    EXPECT_EQ(b->redrawn.connection_count(), hooks);
    ASSERT_TRUE(b->meta_record(layout::PRESS_CHILDREN_META));
    h.step(2);
    press(*b);
    EXPECT_FLOAT_EQ(child->position().y, 8);
    release(*b);
    EXPECT_FLOAT_EQ(child->position().y, 8);
    layout::sync_children(nullptr);
}

}  // namespace
