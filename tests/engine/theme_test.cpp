// Themes: per-type items inherited down the tree, nearest theme first, falling back by type
// and then to the engine's own; per-control overrides; changes reaching layout and drawing.
#include "engine/ui/theme.hpp"

#include <gtest/gtest.h>

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;

// Builds small control trees under the harness root and checks which value a control finds for a
// theme item, then how changed values reach layout. Lookup goes from a control's own override
// through the themes above it to the engine's defaults, item by item. Themes and styles are shared
// pointers, so a test can keep one and change it while controls are using it.
class ThemeTest : public engine_test::HarnessTest {};

TEST_F(ThemeTest, ItemsComeFromOverridesThenTheNearestThemeThenTheEngine) {
    auto root_theme = std::make_shared<Theme>();
    root_theme->set_color("Label", "font_outline_color", Color::black());
    root_theme->set_constant("Label", "outline_size", 4);
    // Gives Button the same item so that Label and Button entries sit side by side under one name;
    // the type decides which is read.
    root_theme->set_constant("Button", "outline_size", 4);
    root_theme->set_color("Button", "font_color", Color::hex("#fff1c8"));
    auto* page = h.root().make_child<Control>("Page");
    page->set_theme(root_theme);
    auto* column = page->make_child<VBox>("Column");
    auto* plain = column->make_child<Label>("a", "Plain");
    auto* own = column->make_child<Label>("b", "Own");
    auto* rune = column->make_child<CheckBox>("c", "Rune");
    auto* inner = column->make_child<Control>("Inner");
    auto inner_theme = std::make_shared<Theme>();
    // Sets just this one item, so the outline color asked of "Deep" has to come from the page's
    // theme, past the nearer one.
    inner_theme->set_constant("Label", "outline_size", 1);
    inner->set_theme(inner_theme);
    auto* deep = inner->make_child<Label>("d", "Deep");

    EXPECT_EQ(plain->theme_constant("outline_size"), 4);
    EXPECT_EQ(plain->theme_color("font_outline_color"), Color::black());
    EXPECT_EQ(deep->theme_constant("outline_size"), 1) << "the nearest theme wins";
    EXPECT_EQ(deep->theme_color("font_outline_color"), Color::black()) << "items it lacks come from further up";
    EXPECT_EQ(rune->theme_color("font_color"), Color::hex("#fff1c8")) << "a check box falls back to Button items";
    EXPECT_EQ(plain->theme_font_size(), 16) << "the engine's own theme is the last stop";
    // The override of 2 hides the theme's 4 without changing it, which is why removing it brings 4
    // back.
    own->add_constant_override("outline_size", 2);
    EXPECT_EQ(own->theme_constant("outline_size"), 2);
    own->remove_constant_override("outline_size");
    EXPECT_EQ(own->theme_constant("outline_size"), 4);

    // Moving a control under another theme changes what it finds.
    std::unique_ptr<Node> moved = column->remove_child(plain);
    inner->add_child(std::move(moved));
    EXPECT_EQ(plain->theme_constant("outline_size"), 1);
}

TEST_F(ThemeTest, ChangesToAThemeOrAStyleInPlaceReachLayout) {
    auto theme = std::make_shared<Theme>();
    theme->set_font_size("Label", "font_size", 16);
    auto panel = std::make_shared<StyleBoxFlat>(Color::black());
    panel->set_content_margin_all(5);
    theme->set_style("Label", "normal", panel);
    auto* page = h.root().make_child<Control>("Page");
    page->set_theme(theme);
    auto* column = page->make_child<VBox>();
    auto* label = column->make_child<Label>("中文");
    auto* below = column->make_child<Label>("下");
    h.step();
    const float line16 = h.fonts().metrics(16).height;
    // Two Chinese characters at 16 are 32 wide, and a margin of 5 on both sides adds 10 to width
    // and height.
    EXPECT_EQ(label->minimum_size(), Vec2(32 + 10, line16 + 10));
    // The second label starts after the first one's full height plus the column's gap of 4.
    EXPECT_FLOAT_EQ(below->position().y, line16 + 10 + 4);

    // The theme is not assigned again: the change alone has to make the label measure itself anew
    // and the column move what lies below.
    theme->set_font_size("Label", "font_size", 32);
    h.step();
    const float line32 = h.fonts().metrics(32).height;
    EXPECT_EQ(label->minimum_size(), Vec2(64 + 10, line32 + 10));
    EXPECT_FLOAT_EQ(below->position().y, line32 + 10 + 4);

    panel->set_content_margin_all(0);  // the style held by the theme, changed in place
    h.step();
    EXPECT_EQ(label->minimum_size(), Vec2(64, line32));
    // Four characters at the new size of 32 make 128, so measuring uses the themed font size too.
    EXPECT_FLOAT_EQ(label->measure_text_width("转动转动"), 128);
}

}  // namespace
