// The root screen's style helpers: the font bump, labels, the common pixel button (values per
// state, press shift, idempotence, translucent fills), the resonance button, panels, bars,
// image regions, the dropdown arrow and the satchel pieces, read back and drawn.
#include "scripts/main/style_helpers.hpp"

#include <string>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/pixel_button_layout.hpp"
#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::Color;
using Mode = engine::Button::DrawMode;
using orvane::StyleHelpers;

class StyleHelpersTest : public SkinTest {
protected:
    // Uses the texture cache of the harness in the base class, which is constructed before this
    // member and destroyed after it.
    StyleHelpers styles{textures()};
    // Both paths must be in the image table, because test_image() returns null for others and the
    // result is dereferenced right here.
    const TestImage& panel = *test_image("assets/ui/pixel/panel_nine.png");
    const TestImage& pressed_panel = *test_image("assets/ui/pixel/panel_nine_pressed.png");
    // The tint a normal button is expected to show under a white fill. The hover and pressed
    // expectations are derived from it, lightened by 0.12 and darkened by 0.08, while the disabled
    // one has a colour of its own.
    const Color teal = Color::hex("#5e8f94");
};

TEST_F(StyleHelpersTest, LabelsDrawTheDesignSizePlusTheBump) {
    // The static_assert also requires the function to stay usable at compile time. 18 becomes 23,
    // so the bump is 5, and a size of 0 returns the bump alone.
    static_assert(StyleHelpers::_display_font_size(18) == 23);
    EXPECT_EQ(StyleHelpers::_display_font_size(0), orvane::FONT_SIZE_BUMP);
    auto empty = StyleHelpers::_label("", 24, Color::hex("#ffe36e"));
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(empty->font_size(), 29);
    // The label comes back unattached, so the caller decides where it goes in the tree.
    EXPECT_EQ(empty->parent(), nullptr);
    auto title = StyleHelpers::_label("菌穴前哨", 18, Color::hex("#ffe36e"));
    EXPECT_EQ(title->font_size(), 23);
    EXPECT_TRUE(color_is(title->theme_color("font_color"), Color::hex("#ffe36e")));
    EXPECT_TRUE(color_is(title->theme_color("font_outline_color"), Color::black()));
    EXPECT_EQ(title->theme_constant("outline_size"), 4);
}

TEST_F(StyleHelpersTest, StyleButtonSetsEveryStateAsSpecified) {
    // The button is placed 40 high on purpose: the style has to raise the minimum height to 56
    // whatever the current rectangle is.
    engine::Button* b = place_button({20, 20, 240, 40});
    // Red as the third argument is a probe: none of the expected colours below contains it, so a
    // style that started to use it for one of them would fail.
    styles._style_button(*b, Color::white(), Color::hex("#ff0000"), 18);
    EXPECT_FLOAT_EQ(b->custom_minimum_size().y, 56);
    EXPECT_EQ(b->theme_font_size("font_size"), 23);
    EXPECT_EQ(b->theme_constant("outline_size"), 4);
    EXPECT_TRUE(color_is(b->theme_color("font_outline_color"), Color::black()));
    // The pressed state moves the content down without squeezing it. Its top margin grows from 10
    // to 16 and its bottom margin shrinks from 18 to 12, so both states keep 28 in total and the
    // text drops by 6.
    const struct {
        const char* state;
        const char* image;
        Color tint;
        Margins content;
    } cases[] = {
        {"normal", "assets/ui/pixel/panel_nine.png", teal, {20, 10, 20, 18}},
        {"hover", "assets/ui/pixel/panel_nine.png", teal.lightened(0.12f), {20, 10, 20, 18}},
        {"pressed", "assets/ui/pixel/panel_nine_pressed.png", teal.darkened(0.08f), {20, 16, 20, 12}},
        {"disabled", "assets/ui/pixel/panel_nine.png", Color::hex("#3d5557"), {20, 10, 20, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto s = texture_style(*b, c.state);
        ASSERT_TRUE(s);
        EXPECT_EQ(image_of(*s), c.image);
        EXPECT_TRUE(color_is(s->tint(), c.tint));
        EXPECT_EQ(texture_margins(*s), (Margins{28, 28, 28, 28}));
        EXPECT_EQ(content_margins(*s), c.content);
    }
    // This style leaves the combined state unset, whereas the resonance button further down sets
    // it.
    EXPECT_FALSE(b->style_override("hover_pressed"));
    const struct {
        Mode mode;
        Color color;
    } colours[] = {{Mode::Normal, Color::hex("#fff1c8")},
                   {Mode::Hover, Color::white()},
                   {Mode::Pressed, Color::hex("#fff1c8")},
                   {Mode::Disabled, Color::hex("#778c86")}};
    for (const auto& c : colours) EXPECT_TRUE(color_is(b->state_font_color(c.mode), c.color));
    // The focus style has a transparent fill and shows through its shadow, so it can lie over the
    // button without hiding the panel.
    auto focus = flat_style(*b, "focus");
    ASSERT_TRUE(focus);
    EXPECT_TRUE(color_is(focus->fill(), Color::transparent()));
    EXPECT_TRUE(color_is(focus->shadow_color(), Color::rgb(0.65f, 0.94f, 0.75f, 0.38f)));
    EXPECT_FLOAT_EQ(focus->shadow_size(), 7);
    EXPECT_EQ(focus->shadow_offset(), engine::Vec2(0, 2));
    EXPECT_FLOAT_EQ(focus->corner_radius(engine::CORNER_BOTTOM_LEFT), 8);

    // The minimum height is raised, not overwritten: a button that already asks for 64 keeps it,
    // since 64 is above 56.
    engine::Button* tall = place_button({20, 100, 240, 64}, "高", "Tall");
    tall->set_custom_minimum_size({0, 64});
    styles._style_button(*tall, Color::white(), Color::white(), 18);
    EXPECT_FLOAT_EQ(tall->custom_minimum_size().y, 64);
}

TEST_F(StyleHelpersTest, FillTintsEveryStateAndItsAlphaReachesTheDisabledOneToo) {
    engine::Button* b = place_button({20, 20, 240, 60});
    // White would hide a missing multiplication, so three channels and the alpha differ from 1.
    // Normal and disabled are compared in full. For hover and pressed the alpha alone is checked:
    // an opaque base times 0.5 must stay 0.5 after lightening or darkening.
    const Color fill = Color::rgb(1.0f, 0.5f, 0.8f, 0.5f);
    styles._style_button(*b, fill, Color::white(), 18);
    EXPECT_TRUE(color_is(texture_style(*b, "normal")->tint(), teal * fill));
    EXPECT_TRUE(color_is(texture_style(*b, "disabled")->tint(), Color::hex("#3d5557") * fill));
    for (const char* state : {"normal", "hover", "pressed", "disabled"})
        EXPECT_FLOAT_EQ(texture_style(*b, state)->tint().a, 0.5f) << state;
}

TEST_F(StyleHelpersTest, StylingTwiceLooksTheSameAndBindsThePressHookOnce) {
    engine::Button* once = place_button({0, 0, 240, 60}, "一", "Once");
    engine::Button* twice = place_button({0, 100, 240, 60}, "二", "Twice");
    styles._style_button(*once, Color::white(), Color::white(), 18);
    styles._style_button(*twice, Color::white(), Color::white(), 18);
    // The count after the first styling is the baseline, so the test does not depend on how many
    // connections a button has to begin with. Styling again must add none.
    const std::size_t hooks = twice->redrawn.connection_count();
    styles._style_button(*twice, Color::white(), Color::white(), 18);
    EXPECT_EQ(twice->redrawn.connection_count(), hooks);
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(content_margins(*texture_style(*once, state)), content_margins(*texture_style(*twice, state)));
        EXPECT_TRUE(color_is(texture_style(*once, state)->tint(), texture_style(*twice, state)->tint()));
    }
    EXPECT_EQ(once->custom_minimum_size(), twice->custom_minimum_size());
}

TEST_F(StyleHelpersTest, ChildrenDropSixPixelsWhilePressedAndComeBack) {
    engine::Button* b = place_button({100, 300, 240, 80}, "", "Spin");
    auto* icon = b->make_child<engine::ColorRect>(Color::hex("#ff0000"), "Icon");
    icon->set_rect({16, 12, 24, 24});
    // Styled twice so that a hook bound twice would show: the icon starts at 12 and must end at
    // 18, while two shifts of 6 would take it to 24.
    styles._style_button(*b, Color::white(), Color::white(), 18);
    styles._style_button(*b, Color::white(), Color::white(), 18);
    h.step(2);
    h.press_at(centre(*b));
    h.step(3);
    EXPECT_FLOAT_EQ(icon->position().y, 18);
    auto down = h.render();
    ASSERT_TRUE(down);
    // The icon covers x 116 to 139, and y 318 to 341 once it has dropped. The probe at (128, 319)
    // is therefore in its middle column and second row.
    EXPECT_TRUE(pixel_is(*down, 100 + 28, 300 + 12 + 6 + 1, {255, 0, 0, 255}));
    // At (300, 340) the probe is halfway down the button and well clear of the icon, so it shows
    // the body of the pressed image under the pressed tint.
    EXPECT_TRUE(pixel_is(*down, 100 + 200, 340, tinted(pressed_panel.body, teal.darkened(0.08f))));
    // The release must undo exactly the shift of the press, 18 - 6 = 12, or a button would creep
    // downwards with each click.
    h.release_at(centre(*b));
    h.step(3);
    EXPECT_FLOAT_EQ(icon->position().y, 12);
}

TEST_F(StyleHelpersTest, CapturedButtonsShowTheTintedPanelPerState) {
    // The texts are empty so that no glyph covers the centre pixels read below.
    engine::Button* normal = place_button({0, 0, 200, 80}, "", "Normal");
    engine::Button* off = place_button({0, 100, 200, 80}, "", "Off");
    engine::Button* hover = place_button({0, 200, 200, 80}, "", "Hover");
    for (engine::Button* b : {normal, off, hover}) styles._style_button(*b, Color::white(), Color::white(), 18);
    off->set_disabled(true);
    // There is a single pointer, so one button at a time can show its hover state; the other two
    // stay in their normal and disabled looks.
    h.move_to(centre(*hover));
    h.step(2);
    auto image = h.render();
    ASSERT_TRUE(image);
    // The buttons are 100 apart, so their centres lie at y 40, 140 and 240, inside the stretched
    // body. Pixel (0, 0) is in a corner patch, which a nine-patch does not stretch, so the image's
    // frame colour is there.
    EXPECT_TRUE(pixel_is(*image, 100, 40, tinted(panel.body, teal)));
    EXPECT_TRUE(pixel_is(*image, 0, 0, tinted(panel.frame, teal)));
    EXPECT_TRUE(pixel_is(*image, 100, 140, tinted(panel.body, Color::hex("#3d5557"))));
    EXPECT_TRUE(pixel_is(*image, 100, 240, tinted(panel.body, teal.lightened(0.12f))));
}

TEST_F(StyleHelpersTest, ResonanceButtonCentresItsTextAndDropsFourPixels) {
    engine::Button* b = place_button({0, 0, 200, 80}, "共鸣", "ResonanceButton");
    styles._style_resonance_button(*b);
    EXPECT_EQ(b->theme_font_size("font_size"), 19);
    // The shift here is 4: top 16 becomes 20 and bottom 16 becomes 12, with 32 in total either
    // way. The hover_pressed state needs the same values as pressed, or the text would jump when
    // the pointer rests on a pressed button.
    const struct {
        const char* state;
        const char* image;
        Margins content;
    } cases[] = {{"normal", "button", {20, 16, 20, 16}},
                 {"hover", "button", {20, 16, 20, 16}},
                 {"pressed", "button_pressed", {20, 20, 20, 12}},
                 {"hover_pressed", "button_pressed", {20, 20, 20, 12}},
                 {"disabled", "button", {20, 16, 20, 16}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto s = texture_style(*b, c.state);
        ASSERT_TRUE(s);
        EXPECT_EQ(image_of(*s), std::string("assets/ui/battle_console/") + c.image + ".png");
        EXPECT_EQ(content_margins(*s), c.content);
    }
    EXPECT_TRUE(b->meta_bool("console_press_bound")) << "the console press hook stays bound";
}

TEST_F(StyleHelpersTest, OffsetButtonContentWidensTheLeftAndLifts) {
    engine::Button* b = place_button({0, 0, 200, 80});
    // The last two arguments are the texture margin and the content margin, so the content starts
    // at 14 on each side.
    auto normal = styles._texture_style("assets/ui/pixel/panel_nine.png", Color::white(), 28, 14);
    b->set_style("normal", normal);
    b->set_style("pressed", styles._texture_style("assets/ui/pixel/panel_nine_pressed.png", Color::white(), 28, 14));
    styles._offset_button_content(*b, 12, 2);
    // An offset of (12, 2) gives left 14 + 12 = 26, top 14 - 2 = 12 and bottom 14 + 2 = 16, while
    // the right side becomes 20. Pressed then adds the usual drop of 6: top 12 + 6 = 18 and bottom
    // 16 - 6 = 10.
    EXPECT_EQ(content_margins(*texture_style(*b, "normal")), (Margins{26, 12, 20, 16}));
    EXPECT_EQ(content_margins(*texture_style(*b, "pressed")), (Margins{26, 18, 20, 10}));
    // The button must end up with a style of its own, because a style box may be shared and
    // changing it in place would move the content of its other users.
    EXPECT_EQ(content_margins(*normal), (Margins{14, 14, 14, 14})) << "a style the caller holds stays";
}

TEST_F(StyleHelpersTest, PanelsBarsAndTextureStyles) {
    auto pixel = styles._pixel_panel_style(Color::hex("#8b7850"));
    EXPECT_EQ(image_of(*pixel), "assets/ui/pixel/panel_nine.png");
    EXPECT_EQ(texture_margins(*pixel), (Margins{28, 28, 28, 28}));
    EXPECT_EQ(content_margins(*pixel), (Margins{14, 10, 14, 18}));
    EXPECT_EQ(texture_margins(*styles._pixel_panel_style(Color::white(), 24)), (Margins{24, 24, 24, 24}));
    // The red and the numbers 9 and 30 must leave no trace: apart from its first colour, this
    // helper is expected to match the pixel panel with default margins.
    auto plain = styles._panel_style(Color::hex("#8b7850"), Color::hex("#ff0000"), 9, 30);
    EXPECT_EQ(texture_margins(*plain), texture_margins(*pixel));
    EXPECT_EQ(content_margins(*plain), content_margins(*pixel));
    EXPECT_TRUE(color_is(plain->tint(), pixel->tint()));
    // Compares pointers: each call has to return a new object, so that changing one panel's style
    // leaves the others alone.
    EXPECT_NE(styles._pixel_panel_style(Color::white()), styles._pixel_panel_style(Color::white()));

    auto generic = styles._texture_style("assets/ui/satchel/nameplate.png", Color::rgb(0.5f, 1, 1), 9, 3);
    EXPECT_EQ(texture_margins(*generic), (Margins{9, 9, 9, 9}));
    EXPECT_EQ(content_margins(*generic), (Margins{3, 3, 3, 3}));

    // The side margin is the product cut down to a whole number, 17.92 to 17. Both fill images are
    // 128 wide as well and still get 0, so the margin depends on which image it is and not on
    // width alone.
    const struct {
        const char* path;
        float side;
    } bars[] = {{"assets/ui/pixel/small_bar_base.png", 17},  // 128 × 0.14 = 17.92
                {"assets/ui/pixel/big_bar_fill.png", 0},
                {"assets/ui/pixel/small_bar_fill.png", 0}};
    for (const auto& c : bars) {
        SCOPED_TRACE(c.path);
        auto s = styles._bar_style(c.path, Color::hex("#e43b3f"));
        EXPECT_EQ(texture_margins(*s), (Margins{c.side, 0, c.side, 0}));
        EXPECT_EQ(content_margins(*s), (Margins{0, 0, 0, 0}));
        EXPECT_TRUE(color_is(s->tint(), Color::hex("#e43b3f")));
    }
    // This image is 96 wide, and 14 % of that would be 13, so the expected 6 shows that monster
    // bars follow a rule of their own. The red second colour must not reach the tint.
    auto monster = styles._monster_bar_style("assets/ui/pixel/monster_bar_round_fill.png", Color::hex("#6cf06c"),
                                             Color::hex("#ff0000"));
    EXPECT_EQ(texture_margins(*monster), (Margins{6, 0, 6, 0}));
    EXPECT_EQ(content_margins(*monster), (Margins{0, 0, 0, 0}));
    EXPECT_TRUE(color_is(monster->tint(), Color::hex("#6cf06c")));
}

TEST_F(StyleHelpersTest, MissingImagesFallBackAndStillDraw) {
    auto bar = styles._bar_style("assets/ui/pixel/missing_base.png", Color::white());
    ASSERT_TRUE(bar->texture().texture);
    EXPECT_TRUE(bar->texture().texture->is_fallback());
    EXPECT_EQ(texture_margins(*bar), (Margins{2, 0, 2, 0})) << "14 % of the 16 px fallback";
    // The requested region is far larger than the 16 px fallback. The call still has to return a
    // usable texture and not an empty one.
    auto atlas = styles._atlas_texture("assets/terrain/missing_sheet.png", {0, 0, 192, 192});
    ASSERT_TRUE(atlas.texture);
    EXPECT_TRUE(atlas.texture->is_fallback());
    auto* p = h.root().make_child<engine::Panel>("Missing");
    p->set_rect({0, 0, 300, 200});
    p->set_panel_style(styles._texture_style("assets/ui/pixel/missing.png", Color::white(), 28, 14));
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image) << "a nine-patch with margins wider than the fallback image draws";
}

TEST_F(StyleHelpersTest, AtlasRegionsAndTheDropdownArrow) {
    auto region = styles._atlas_texture("assets/ui/satchel/pocket.png", {10, 20, 30, 40});
    ASSERT_TRUE(region.texture);
    EXPECT_EQ(region.texture->name(), "assets/ui/satchel/pocket.png");
    EXPECT_EQ(region.source_rect(), engine::Rect2(10, 20, 30, 40));

    // The rows form a triangle pointing down that loses one pixel on each side per row: 9, 7, 5, 3
    // and 1 pixels, ending at x 5, the middle of 11. The outer rows and columns stay empty.
    const engine::PixelImage arrow = StyleHelpers::equipment_dropdown_arrow_image();
    ASSERT_EQ(arrow.width(), 11);
    ASSERT_EQ(arrow.height(), 7);
    const engine::Rgba8 ink{0xc8, 0xdd, 0xd2, 255};
    // Per row, the first and last x that are set (-1: none).
    const int rows[7][2] = {{-1, -1}, {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {-1, -1}};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool set = rows[y][0] >= 0 && x >= rows[y][0] && x <= rows[y][1];
            // Unset pixels are compared in all four channels, so a transparent pixel that still
            // carries the ink colour fails too.
            EXPECT_EQ(arrow.at(x, y), (set ? ink : engine::Rgba8{0, 0, 0, 0})) << x << ", " << y;
        }
    auto texture = styles._equipment_dropdown_arrow();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), engine::Vec2(11, 7));
}

}  // namespace

namespace {

TEST_F(StyleHelpersTest, SatchelPiecesLabelPlateFrameSeamAndDetailLine) {
    const Color ink = Color::hex("#f0dfad");
    // The size takes the same bump of 5, from 20 to 25, but the outline differs from that of
    // ordinary labels: 1 wide in a darker shade of the ink, where those have 4 in black.
    auto label = StyleHelpers::_satchel_label("装备", 20);
    EXPECT_EQ(label->font_size(), 25);
    EXPECT_TRUE(color_is(label->theme_color("font_color"), ink));
    EXPECT_TRUE(color_is(label->theme_color("font_outline_color"), ink.darkened(0.25f)));
    EXPECT_EQ(label->theme_constant("outline_size"), 1);

    // This parent is a plain local that never joins the harness, so the helpers have to work on a
    // control outside the scene tree.
    engine::Control parent("Parent");
    engine::Label* plate = styles._satchel_plate(parent, "探索档案", engine::Rect2(10, 20, 300, 70), 30);
    EXPECT_EQ(plate->parent(), &parent);
    EXPECT_EQ(plate->position(), engine::Vec2(10, 20));
    EXPECT_EQ(plate->size(), engine::Vec2(300, 70));
    EXPECT_TRUE(color_is(plate->theme_color("font_color"), ink));
    EXPECT_NE(plate->style_override("normal"), nullptr) << "the nameplate skin behind it";

    engine::Control* frame = styles._satchel_frame(parent, engine::Rect2(0, 0, 200, 120));
    EXPECT_EQ(frame->mouse_filter(), engine::MouseFilter::Ignore);
    auto frame_style = std::dynamic_pointer_cast<engine::StyleBoxTexture>(frame->style_override("panel"));
    ASSERT_NE(frame_style, nullptr);
    EXPECT_FLOAT_EQ(frame_style->texture_margin(engine::SIDE_LEFT), 18);
    EXPECT_TRUE(color_is(frame_style->tint(), StyleHelpers::STITCHED_TINT));

    styles._satchel_divider(parent, 312.6f);
    // The name carries the height cut down to a whole number: 312.6 gives 312, where rounding
    // would give 313 and the lookup would find nothing.
    auto* seam = parent.find<engine::TextureRect>("SatchelSeam_48_312", false);
    ASSERT_NE(seam, nullptr);
    // The strip cut from the sheet is 592 x 9 and is drawn at 624 x 8, so source and target sizes
    // are checked separately.
    EXPECT_EQ(seam->texture().region, engine::Rect2(24, 1, 592, 9));
    EXPECT_EQ(seam->size(), engine::Vec2(624, 8));
    EXPECT_EQ(seam->mouse_filter(), engine::MouseFilter::Ignore);

    engine::Label* line = StyleHelpers::_equipment_detail_line(parent, "套装 2/4");
    EXPECT_EQ(line->parent(), &parent);
    EXPECT_EQ(line->font_size(), 21);
    EXPECT_TRUE(line->wraps());
    EXPECT_EQ(line->h_align(), engine::HAlign::Center);
}

}  // namespace
