// Buttons through the real input path: states and their styles, press on release, toggles and
// exclusive groups, check boxes, focus, children that let touches through, the redraw hook.
#include "engine/ui/button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/check_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/link_button.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::place;
using Mode = Button::DrawMode;

// Normal states inset the content 4 above and 10 below; the pressed state 10 and 4, so its
// content drops 6 px (as the game's pixel buttons do).
StyleRef flat(Color c, float top = 4, float bottom = 10) {
    // The call for all sides has to come first, since the two after it overwrite top and bottom;
    // in the other order every side would end at 4. Both pairs of insets add up to 14, so the
    // content area keeps its height and only shifts.
    auto s = std::make_shared<StyleBoxFlat>(c);
    s->set_content_margin_all(4);
    s->set_content_margin(SIDE_TOP, top);
    s->set_content_margin(SIDE_BOTTOM, bottom);
    return s;
}

// Shared setup for the tests below. They drive the harness `h` from the base class with pointer
// input and steps, then read states, signals or rendered pixels.
class ButtonTest : public engine_test::HarnessTest {
protected:
    // Puts a button under the root with a style and a font colour for each of four states, then
    // steps once so that tests start from a settled button. Hover-pressed is left out on purpose
    // of the fallback checks. Some tests hard-code pixels of the default rectangle, x 100..300 and
    // y 100..180, so changing it breaks them.
    Button* make(const char* name, Rect2 rect = Rect2(100, 100, 200, 80)) {
        auto* b = place<Button>(h.root(), rect, "按钮", name);
        b->set_style("normal", flat(Color::hex("#5e8f94")));
        b->set_style("hover", flat(Color::hex("#7ea9ad")));
        b->set_style("pressed", flat(Color::hex("#3d5557"), 10, 4));
        b->set_style("disabled", flat(Color::hex("#222222")));
        b->set_font_color("font_color", Color::hex("#fff1c8"));
        b->set_font_color("font_hover_color", Color::white());
        b->set_font_color("font_pressed_color", Color::hex("#aaaaaa"));
        b->set_font_color("font_disabled_color", Color::hex("#778c86"));
        h.step();
        return b;
    }
    // Takes the midpoint in the control's own space and maps it to global space, which the pointer
    // calls expect. For the default rectangle (100, 40) becomes (200, 140).
    Vec2 center(Control* c) { return c->to_global(c->size() * 0.5f); }
};

TEST_F(ButtonTest, StatesFollowThePointerAndPressFiresOnReleaseInside) {
    Button* b = make("Spin");
    // Logs the three signals in one list, so that their order is checked along with their number.
    std::vector<std::string> events;
    b->button_down.connect([&] { events.push_back("down"); });
    b->button_up.connect([&] { events.push_back("up"); });
    b->pressed.connect([&] { events.push_back("pressed"); });
    EXPECT_EQ(b->draw_mode(), Mode::Normal);
    h.move_to(center(b));
    h.step();
    EXPECT_EQ(b->draw_mode(), Mode::Hover);
    EXPECT_EQ(b->state_font_color(Mode::Hover), Color::white());
    h.press_at(center(b));
    h.step();
    EXPECT_EQ(b->draw_mode(), Mode::HoverPressed);
    EXPECT_TRUE(events == std::vector<std::string>{"down"}) << "nothing fires on the press itself";
    // Hover-pressed falls back to the pressed style and colour when it has none of its own.
    EXPECT_EQ(b->state_style(Mode::HoverPressed), b->state_style(Mode::Pressed));
    EXPECT_EQ(b->state_font_color(Mode::HoverPressed), Color::hex("#aaaaaa"));
    h.move_to({10, 10});  // still held, dragged outside
    h.step();
    EXPECT_EQ(b->draw_mode(), Mode::Normal);
    h.release_at({10, 10});
    h.step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"})) << "released outside: cancelled";
    EXPECT_TRUE(h.press("Spin"));
    // The last entry is enough to show the order: a full click has to send `pressed` after
    // `button_up`.
    EXPECT_EQ(events.back(), "pressed");
}

TEST_F(ButtonTest, ThePressedStyleMovesTheContentAndTheStatesDrawTheirStyles) {
    Button* b = make("Styled");
    auto normal = h.render();
    ASSERT_TRUE(normal);
    // The point lies 5 px inside the button's corner, clear of the centred text, so it shows the
    // bare style colour.
    EXPECT_TRUE(engine_test::pixel_is(*normal, 105, 105, {0x5e, 0x8f, 0x94, 255}));
    h.press_at(center(b));
    h.step();
    auto pressed = h.render();
    EXPECT_TRUE(engine_test::pixel_is(*pressed, 105, 105, {0x3d, 0x55, 0x57, 255}));
    // The text drops: its lowest lit row is lower in the pressed frame.
    auto lowest_text_row = [](const PixelImage& image) {
        // Stays at -1 if no text pixel is found.
        int lowest = -1;
        // Scans the button's full height but only its middle 100 columns. The threshold of 150 on
        // red and green accepts both text colours (255, 241 and 170, 170) and rejects both
        // backgrounds (94, 143 and 61, 85), so one test serves both frames.
        for (int y = 100; y < 180; ++y)
            for (int x = 150; x < 250; ++x)
                if (image.at(x, y).r > 150 && image.at(x, y).g > 150) lowest = y;
        return lowest;
    };
    // The content area runs from 104 to 170 normally and from 110 to 176 when pressed, so the
    // centred text moves by 10 - 4 = 6.
    EXPECT_EQ(lowest_text_row(*pressed) - lowest_text_row(*normal), 6);
    h.release_at(center(b));
    // The pointer still rests on the button here, so the disabled style has to win over hover as
    // well.
    b->set_disabled(true);
    h.step();
    auto disabled = h.render();
    EXPECT_TRUE(engine_test::pixel_is(*disabled, 105, 105, {0x22, 0x22, 0x22, 255}));
}

TEST_F(ButtonTest, DisabledButtonsTakeTheTouchButNeverFire) {
    Button* b = make("Off");
    auto* under = place<Button>(h.root(), Rect2(0, 0, 720, 1280), "under", "Under");
    b->move_to_back();
    // Two counters separate the two possible failures: the disabled button firing, and the touch
    // falling through to the control that covers the same area.
    int presses = 0, under_presses = 0;
    b->pressed.connect([&] { ++presses; });
    under->pressed.connect([&] { ++under_presses; });
    b->set_disabled(true);
    // The result of `press` tells whether the named control took the touch, not whether it fired:
    // it is true here although `presses` stays 0.
    EXPECT_TRUE(h.press("Off")) << "still on top: it stops the touch";
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(under_presses, 0);
    EXPECT_EQ(b->draw_mode(), Mode::Disabled);
}

TEST_F(ButtonTest, ToggleModeAndSettingThePressedStateFromCode) {
    Button* b = make("Toggle");
    b->set_toggle_mode(true);
    std::vector<bool> toggles;
    // The handler takes its argument by reference, as the signal passes it, and stores a copy of
    // the value.
    b->toggled.connect([&](bool& on) { toggles.push_back(on); });
    h.press("Toggle");
    EXPECT_TRUE(b->is_pressed());
    h.press("Toggle");
    EXPECT_FALSE(b->is_pressed());
    b->set_pressed_no_signal(true);
    EXPECT_TRUE(b->is_pressed());
    b->set_pressed(false);
    // The two presses give true and false, the silent change adds nothing, and
    // `set_pressed(false)` adds the last false. A fourth entry would mean that the silent setter
    // had signalled.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, false}));
}

TEST_F(ButtonTest, GroupRefusesAnUnpressByAPressButCodeMayUnpressAll) {
    auto group = std::make_shared<ButtonGroup>();
    std::vector<CheckBox*> runes;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x 0, 100 and 200 and are 90 wide, so they never overlap and each
        // press reaches one member only.
        auto* rune = place<CheckBox>(h.root(), Rect2(100.0f * float(i), 0, 90, 50), "", "Rune" + std::to_string(i));
        rune->set_button_group(group);
        // `i` is captured by value because the loop variable is gone by the time the signal fires;
        // `log` outlives the loop and is captured by reference.
        rune->toggled.connect([&, i](bool& on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        runes.push_back(rune);
    }
    h.step();
    h.press("Rune0");
    EXPECT_EQ(group->pressed_button(), runes[0]);
    h.press("Rune0");
    EXPECT_TRUE(runes[0]->is_pressed()) << "pressing the pressed one again changes nothing";
    h.press("Rune2");
    EXPECT_EQ(group->pressed_button(), runes[2]);
    EXPECT_FALSE(runes[0]->is_pressed());
    // Moving the choice from 0 to 2 signals the member that is let go before the one that is
    // taken. The second press on Rune0 left no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    runes[2]->set_pressed_no_signal(false);
    EXPECT_EQ(group->pressed_button(), nullptr) << "code may leave every member unpressed";
    runes[1]->set_pressed_no_signal(true);
    EXPECT_EQ(group->pressed_button(), runes[1]);
    EXPECT_EQ(log.size(), 3u) << "no signals from code";
    // The freed box is also the group's pressed one. `runes[1]` dangles from here on and must not
    // be used again.
    runes[1]->remove_and_free();
    h.step();
    EXPECT_EQ(group->buttons().size(), 2u) << "a freed member leaves its group";
}

TEST_F(ButtonTest, CheckBoxShowsItsReplaceableImagePerState) {
    auto* box = place<CheckBox>(h.root(), Rect2(0, 0, 200, 40), "选项", "Option");
    const TextureRef on = h.textures().from_pixels(PixelImage(12, 12, 0xFF00FF00), "on");
    const TextureRef off = h.textures().from_pixels(PixelImage(12, 12, 0xFFFF0000), "off");
    const TextureRef blank = h.textures().from_pixels(PixelImage(1, 1, 0), "blank");
    box->add_icon_override("checked", TextureRegion(on));
    box->add_icon_override("unchecked", TextureRegion(off));
    // The icon is read straight after the overrides, with no step between, so the lookup has to
    // reflect them at once.
    EXPECT_EQ(box->check_icon()->texture, off);
    h.press("Option");
    EXPECT_EQ(box->check_icon()->texture, on);
    box->set_disabled(true);
    EXPECT_EQ(box->check_icon()->texture, on) << "no disabled image: the plain one";
    // Once the disabled state has an image of its own, that one replaces the fallback to the plain
    // image.
    box->add_icon_override("checked_disabled", TextureRegion(blank));
    EXPECT_EQ(box->check_icon()->texture, blank);
}

TEST_F(ButtonTest, ChildrenThatLetTouchesThroughLetTheButtonTakeThem) {
    Button* b = make("WithLabels", Rect2(0, 0, 200, 100));
    // The label is a child of the button and covers it fully, so a tap at (20, 20) lies on both
    // and only the mouse filter decides who takes it.
    auto* caption = place<Label>(*b, Rect2(0, 0, 200, 100), "转动", "Caption");
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    h.tap({20, 20});
    EXPECT_EQ(presses, 1) << "labels let the pointer through by default";
    caption->set_mouse_filter(MouseFilter::Stop);
    h.tap({20, 20});
    EXPECT_EQ(presses, 1) << "a child that stops it takes it";
    EXPECT_FALSE(h.press("WithLabels"));
}

TEST_F(ButtonTest, FocusIsTakenOnClickUnlessTheModeIsNone) {
    Button* a = make("A", Rect2(0, 0, 100, 50));
    Button* b = make("B", Rect2(200, 0, 100, 50));
    b->set_focus_mode(FocusMode::None);
    b->add_color_override("font_focus_color", Color::rgb(1, 0, 0));
    a->add_color_override("font_focus_color", Color::rgb(0, 1, 0));
    h.press("A");
    EXPECT_TRUE(a->has_focus());
    // The state is passed in, so the answer doesn't depend on where the pointer is; the focus
    // colour replaces the normal one set in `make`.
    EXPECT_EQ(a->state_font_color(Mode::Normal), Color::rgb(0, 1, 0));
    h.press("B");
    EXPECT_TRUE(a->has_focus()) << "a no-focus button leaves the focus where it was";
    // The name has to be read while A still holds the focus, because `focus_owner()` is null after
    // the release.
    const std::string owner = h.tree().focus_owner()->name();
    a->release_focus();
    EXPECT_EQ(h.tree().focus_owner(), nullptr);
    h.find<Control>(owner)->grab_focus();  // restored by name
    EXPECT_TRUE(a->has_focus());
    a->hide();
    EXPECT_FALSE(a->has_focus()) << "hiding drops the focus";
}

TEST_F(ButtonTest, EveryLookChangeSendsOneRedrawBeforeTheNextDraw) {
    Button* b = make("Hooked");
    int redraws = 0;
    // Connected after `make` has stepped, so the changes made during setup are not counted.
    b->redrawn.connect([&] { ++redraws; });
    h.step(3);
    EXPECT_EQ(redraws, 0) << "no change, no redraw";
    // No move comes first, so hover and press both begin within one step, and still only one
    // redraw is expected.
    h.press_at(center(b));
    h.step();
    EXPECT_EQ(redraws, 1);
    h.release_at(center(b));
    h.step();
    EXPECT_EQ(redraws, 2);
    b->set_tooltip_text("向下前往城镇");
    EXPECT_EQ(b->tooltip_text(), "向下前往城镇");
}

TEST_F(ButtonTest, IconSitsLeftOfLeftAlignedTextWithinItsMaximumWidth) {
    Button* b = make("Icon", Rect2(0, 0, 300, 60));
    b->set_text_alignment(HAlign::Left);
    b->set_icon(TextureRegion(h.textures().from_pixels(PixelImage(40, 20, 0xFFFF0000), "icon")));
    // Half the icon's own width, so its height is halved too and the proportions stay.
    b->add_constant_override("icon_max_width", 20);
    b->add_constant_override("h_separation", 6);
    b->add_color_override("icon_disabled_color", Color::rgb(0.5f, 0.5f, 0.5f));
    h.step();
    auto image = h.render();
    // Content starts at the normal style's margin 4; the 40 × 20 icon is shown 20 × 10, at
    // y 22..32 (centred in 4..50).
    EXPECT_TRUE(engine_test::pixel_is(*image, 5, 30, {255, 0, 0, 255}));
    // The icon covers x 4 to 23, so this is its last column; x 25 already lies in the 6 px gap
    // before the text, which starts at 4 + 20 + 6 = 30.
    EXPECT_TRUE(engine_test::pixel_is(*image, 23, 30, {255, 0, 0, 255}));
    EXPECT_FALSE(engine_test::pixel_is(*image, 25, 30, {255, 0, 0, 255}));
    // Side margins of 4 + 4, the shown icon width, the separation, and 32 for the text.
    EXPECT_FLOAT_EQ(b->minimum_size().x, 8 + 20 + 6 + 32);
    b->set_disabled(true);
    h.step();
    auto disabled = h.render();
    // The tint multiplies the icon's colour: 255 × 0.5 = 127.5, which rounds to 128.
    EXPECT_TRUE(engine_test::pixel_is(*disabled, 5, 30, {128, 0, 0, 255})) << "the icon tinted while disabled";
}

}  // namespace
