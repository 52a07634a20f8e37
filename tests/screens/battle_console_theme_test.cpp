// The battle console skin: kinds and their edges, console buttons and rune toggles per state,
// and the press hook that drops a console button's children 4 px while it is drawn pressed.
#include "scripts/battle_console_theme.hpp"

#include <string>

#include "engine/ui/label.hpp"
#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::Color;
using Mode = engine::Button::DrawMode;
namespace console = orvane::battle_console_theme;

// Checks the console skin at three depths: style boxes read straight from console::style, the
// properties console::button sets on a live button, and pixels of a rendered frame. The press
// tests share one arrangement: console_button() skins a button that holds a label and leaves the
// label in child, whose y then shows whether the press hook ran. That hook acts around redraws, so
// each test steps the harness between an input and the checks that depend on it.
class BattleConsoleTheme : public SkinTest {
protected:
    // A console button with one label child at y 10.
    engine::Button* console_button(const char* kind = "button") {
        engine::Button* b = place_button({100, 100, 240, 80}, "", "Console");
        child = b->make_child<engine::Label>("旋转", "Child");
        child->set_position({20, 10});
        console::button(textures(), *b, 19, kind);
        h.step();
        return b;
    }
    // Null until console_button() runs; a second call in the same test would point it at the newer
    // button's label.
    engine::Label* child = nullptr;
};

TEST_F(BattleConsoleTheme, EachKindTakesItsEdgeOnEverySide) {
    // The last row is a kind the skin has no entry for: it still gets a usable style, with the
    // fallback image and an edge of 20.
    const struct {
        const char* kind;
        float edge;
    } cases[] = {{"frame", 20},  {"room_stone", 34}, {"header", 34},         {"player_water", 34},
                 {"console", 40}, {"reel", 20},      {"slot", 11},           {"rune", 10},
                 {"rune_selected", 10}, {"button", 26}, {"button_pressed", 26}, {"vitals", 24},
                 {"player_grass", 44}, {"unlisted_piece", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto s = console::style(textures(), c.kind);
        // Wrapping one side in std::string compares the characters; two const char pointers would
        // compare addresses.
        const bool listed = c.kind != std::string("unlisted_piece");
        EXPECT_EQ(image_of(*s), listed ? "assets/ui/battle_console/" + std::string(c.kind) + ".png" : "<fallback>");
        EXPECT_EQ(texture_margins(*s), (Margins{c.edge, c.edge, c.edge, c.edge}));
        EXPECT_EQ(content_margins(*s), (Margins{18, 18, 18, 18}));
        EXPECT_EQ(s->axis_stretch_horizontal(), engine::AxisStretch::Stretch);
        EXPECT_EQ(s->axis_stretch_vertical(), engine::AxisStretch::Stretch);
        EXPECT_TRUE(color_is(s->tint(), Color::white()));
    }
}

TEST_F(BattleConsoleTheme, ButtonsAndRunesFollowTheStateTable) {
    const Color grey = Color::rgb(0.65f, 0.65f, 0.65f);
    // Pressed button rows move the second margin from 12 to 16 and the fourth from 20 to 16. Their
    // sum stays 32, so the content moves by 4 px without changing the height the margins take up.
    // Rune rows keep 8 on all sides and show a press through the image alone.
    const struct {
        const char* kind;
        const char* state;
        const char* image;
        Margins content;
        Color tint;
    } cases[] = {
        {"button", "normal", "button", {20, 12, 20, 20}, Color::white()},
        {"button", "hover", "button", {20, 12, 20, 20}, Color::white()},
        {"button", "pressed", "button_pressed", {20, 16, 20, 16}, Color::white()},
        {"button", "hover_pressed", "button_pressed", {20, 16, 20, 16}, Color::white()},
        {"button", "disabled", "button", {20, 12, 20, 20}, grey},
        {"rune", "normal", "rune", {8, 8, 8, 8}, Color::white()},
        {"rune", "hover", "rune", {8, 8, 8, 8}, Color::white()},
        {"rune", "pressed", "rune_selected", {8, 8, 8, 8}, Color::white()},
        {"rune", "hover_pressed", "rune_selected", {8, 8, 8, 8}, Color::white()},
        {"rune", "disabled", "rune", {8, 8, 8, 8}, grey},
    };
    // Placed 40 high on purpose of the check further down: the skin's own minimum height of 56 is
    // read separately from this rectangle.
    engine::Button* button = place_button({0, 0, 200, 40}, "按钮", "B");
    engine::Button* rune = place_button({0, 100, 60, 60}, "", "R");
    console::button(textures(), *button, 19);
    console::button(textures(), *rune, 19, "rune");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.state);
        auto s = texture_style(c.kind == std::string("rune") ? *rune : *button, c.state);
        // Stops here on a missing style, since the checks below dereference it.
        ASSERT_TRUE(s);
        EXPECT_EQ(image_of(*s), std::string("assets/ui/battle_console/") + c.image + ".png");
        EXPECT_EQ(content_margins(*s), c.content);
        EXPECT_TRUE(color_is(s->tint(), c.tint));
    }
    // From the satchel skin: font size unchanged, colours, focus glow, filter, height.
    EXPECT_EQ(button->theme_font_size("font_size"), 19);
    EXPECT_TRUE(color_is(button->state_font_color(Mode::Normal), Color::hex("#f0dfad")));
    EXPECT_TRUE(flat_style(*button, "focus"));
    EXPECT_EQ(button->texture_filter(), engine::TextureFilter::Nearest);
    EXPECT_FLOAT_EQ(button->custom_minimum_size().y, 56);
    // Its own: the black outline of 4 and the dimmed icon.
    EXPECT_EQ(button->theme_constant("outline_size"), 4);
    EXPECT_TRUE(color_is(button->theme_color("font_outline_color"), Color::black()));
    EXPECT_TRUE(color_is(button->theme_color("icon_disabled_color"), Color::rgb(0.7f, 0.7f, 0.7f)));
}

TEST_F(BattleConsoleTheme, PressDropsChildrenFourPixelsAndReleaseBringsThemBack) {
    engine::Button* b = console_button();
    EXPECT_TRUE(b->meta_bool(console::PRESS_BOUND_META));
    // The -1 is the value for a missing entry, so reading 0 proves that skinning itself stored the
    // shift.
    EXPECT_DOUBLE_EQ(b->meta_real(console::PRESS_SHIFT_META, -1), 0.0);
    h.press_at(centre(*b));
    h.step(3);
    // Either pressed mode will do, as the pointer also rests on the button. The position checks
    // mean nothing unless one of them holds.
    ASSERT_EQ(b->draw_mode() == Mode::Pressed || b->draw_mode() == Mode::HoverPressed, true);
    EXPECT_FLOAT_EQ(child->position().y, 14);
    EXPECT_DOUBLE_EQ(b->meta_real(console::PRESS_SHIFT_META), 4.0);
    // Redraws while held never shift twice.
    for (int i = 0; i < 4; ++i) {
        // A hook that added 4 at each redraw would have the label at 14 + 4 * 4 = 30 after this
        // loop.
        b->queue_redraw();
        h.step();
    }
    EXPECT_FLOAT_EQ(child->position().y, 14);
    h.release_at(centre(*b));
    h.step(3);
    EXPECT_FLOAT_EQ(child->position().y, 10);
    EXPECT_DOUBLE_EQ(b->meta_real(console::PRESS_SHIFT_META), 0.0);
}

TEST_F(BattleConsoleTheme, SkinningTwiceBindsThePressHookOnce) {
    engine::Button* b = console_button();
    // Counted after the first skinning, so the hook is already in the baseline and the two further
    // calls must add nothing.
    const std::size_t hooks = b->redrawn.connection_count();
    console::button(textures(), *b, 19);
    console::button(textures(), *b, 22);
    EXPECT_EQ(b->redrawn.connection_count(), hooks);
    // The count alone would not show the effect: three hooks each adding 4 px would put the label
    // at 22.
    h.press_at(centre(*b));
    h.step(3);
    EXPECT_FLOAT_EQ(child->position().y, 14) << "exactly 4 px, not once per skinning";
    h.release_at(centre(*b));
    h.step(3);
    EXPECT_FLOAT_EQ(child->position().y, 10);
}

TEST_F(BattleConsoleTheme, ARuneHasNoPressHookOnlyItsImageChanges) {
    engine::Button* rune = console_button("rune");
    // With toggle mode the rune stays pressed after the tap's release, so its selected look can be
    // examined with no pointer held down.
    rune->set_toggle_mode(true);
    EXPECT_FALSE(rune->has_meta(console::PRESS_BOUND_META));
    h.tap(centre(*rune));
    h.step(2);
    ASSERT_TRUE(rune->is_pressed());
    EXPECT_FLOAT_EQ(child->position().y, 10);
    // The button spans x 100 to 340 and y 100 to 180, so the sample at (300, 140) lies well inside
    // it, halfway down.
    auto image = h.render();
    ASSERT_TRUE(image);
    // The child label covers the left; look right of it, in the image's body.
    EXPECT_TRUE(pixel_is(*image, 300, 140, test_image("assets/ui/battle_console/rune_selected.png")->body));
}

TEST_F(BattleConsoleTheme, AFreedButtonsPendingHookDoesNothing) {
    engine::Button* b = console_button();
    h.press_at(centre(*b));
    h.step();  // the redraw queues the hook for the next frame
    // Freed only after the step above, so the hook is already waiting when its button goes;
    // freeing before that step would leave nothing pending to test.
    b->queue_free();
    h.step(2);
    EXPECT_EQ(h.find("Console"), nullptr);
    // The hook's function called directly with no button: it must simply return, and reaching the
    // end of the test is the check.
    console::_sync_content(nullptr);
}

TEST_F(BattleConsoleTheme, CapturedButtonShowsTheConsoleImagesPerState) {
    engine::Button* up = place_button({0, 0, 200, 80}, "", "Up");
    engine::Button* off = place_button({0, 100, 200, 80}, "", "Off");
    engine::Button* down = place_button({0, 200, 200, 80}, "", "Down");
    for (engine::Button* b : {up, off, down}) console::button(textures(), *b, 19);
    off->set_disabled(true);
    down->set_toggle_mode(true);
    // Sets the pressed look without any pointer input, so all three states can appear in one
    // frame.
    down->set_pressed_no_signal(true);
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    const TestImage& normal = *test_image("assets/ui/battle_console/button.png");
    const TestImage& pressed = *test_image("assets/ui/battle_console/button_pressed.png");
    // The buttons are 80 high and start at y 0, 100 and 200, so y 40, 140 and 240 hit their
    // middles, where the image's body shows. The point (1, 1) falls in the corner, where its frame
    // shows.
    EXPECT_TRUE(pixel_is(*image, 100, 40, normal.body));
    EXPECT_TRUE(pixel_is(*image, 1, 1, normal.frame));
    EXPECT_TRUE(pixel_is(*image, 100, 140, tinted(normal.body, Color::rgb(0.65f, 0.65f, 0.65f))));
    EXPECT_TRUE(pixel_is(*image, 100, 240, pressed.body));
}

}  // namespace
