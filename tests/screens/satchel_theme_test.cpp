// The satchel skin: its kinds' images, margins and axis modes, the focus glow, and a satchel
// button's states, colours, size and filtering, read back and drawn.
#include "scripts/satchel_theme.hpp"

#include <string>

#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::AxisStretch;
using engine::Color;
namespace satchel = orvane::satchel_theme;

class SatchelTheme : public SkinTest {};

TEST_F(SatchelTheme, EachKindLoadsItsImageWithItsMarginsAndAxes) {
    const struct {
        const char* kind;
        const char* image;
        Margins texture;
        AxisStretch axis;
    } cases[] = {
        {"button_olive", "assets/ui/satchel/button_olive.png", {28, 19, 28, 23}, AxisStretch::Stretch},
        {"button_brown", "assets/ui/satchel/button_brown.png", {25, 18, 25, 22}, AxisStretch::Stretch},
        {"pocket", "assets/ui/satchel/pocket.png", {15, 13, 15, 65}, AxisStretch::Tile},
        {"nameplate", "assets/ui/satchel/nameplate.png", {26, 13, 26, 15}, AxisStretch::Stretch},
        {"backpack_panel", "assets/ui/satchel/background.png", {60, 120, 60, 110}, AxisStretch::Stretch},
        // Not in the table: the image named after the kind, with the olive margins.
        {"stitched_frame", "assets/ui/satchel/stitched_frame.png", {28, 19, 28, 23}, AxisStretch::Stretch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto s = satchel::style(textures(), c.kind);
        EXPECT_EQ(texture_margins(*s), c.texture);
        EXPECT_EQ(content_margins(*s), (Margins{30, 12, 30, 20}));
        EXPECT_EQ(s->axis_stretch_horizontal(), c.axis);
        EXPECT_EQ(s->axis_stretch_vertical(), c.axis);
        EXPECT_TRUE(color_is(s->tint(), Color::white()));
        EXPECT_TRUE(textures().is_loaded(c.image) || c.kind == std::string("stitched_frame"));
    }
    // The default kind is the olive button; a missing image falls back and still draws.
    EXPECT_EQ(image_of(*satchel::style(textures())), "assets/ui/satchel/button_olive.png");
    auto missing = satchel::style(textures(), "stitched_frame");
    ASSERT_TRUE(missing->texture().texture);
    EXPECT_TRUE(missing->texture().texture->is_fallback());
    EXPECT_TRUE(color_is(satchel::style(textures(), "pocket", Color::rgb(0.5f, 0.6f, 0.7f))->tint(),
                         Color::rgb(0.5f, 0.6f, 0.7f)));
}

TEST_F(SatchelTheme, FocusIsAWarmTransparentGlow) {
    auto f = satchel::focus();
    EXPECT_TRUE(color_is(f->fill(), Color::transparent()));
    EXPECT_TRUE(color_is(f->shadow_color(), Color::rgb(0.87f, 0.76f, 0.45f, 0.4f)));
    EXPECT_FLOAT_EQ(f->shadow_size(), 6);
    EXPECT_EQ(f->shadow_offset(), engine::Vec2(0, 0));
    for (int corner = 0; corner < 4; ++corner) EXPECT_FLOAT_EQ(f->corner_radius(engine::Corner(corner)), 8);
    EXPECT_NE(satchel::focus(), satchel::focus()) << "a new style each call";
}

TEST_F(SatchelTheme, ApplySetsStatesColoursSizeAndFilter) {
    engine::Button* b = place_button({20, 20, 240, 40});
    satchel::apply(textures(), *b, 22, "button_brown");
    EXPECT_FLOAT_EQ(b->custom_minimum_size().y, 56);
    EXPECT_EQ(b->texture_filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(b->theme_font_size("font_size"), 22) << "the size is used unchanged";
    const struct {
        const char* state;
        Color tint;
    } states[] = {{"normal", Color::white()},
                  {"hover", Color::rgb(1.1f, 1.08f, 1.03f)},
                  {"pressed", Color::rgb(0.74f, 0.74f, 0.7f)},
                  {"disabled", Color::rgb(0.57f, 0.57f, 0.54f)}};
    for (const auto& st : states) {
        SCOPED_TRACE(st.state);
        auto s = texture_style(*b, st.state);
        ASSERT_TRUE(s);
        EXPECT_EQ(image_of(*s), "assets/ui/satchel/button_brown.png");
        EXPECT_TRUE(color_is(s->tint(), st.tint));
        EXPECT_EQ(content_margins(*s), (Margins{30, 12, 30, 20}));
    }
    EXPECT_FALSE(b->style_override("hover_pressed")) << "hover-pressed falls back to pressed";
    EXPECT_TRUE(flat_style(*b, "focus"));
    using Mode = engine::Button::DrawMode;
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Normal), satchel::INK));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Hover), Color::hex("#fff0c5")));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Pressed), satchel::INK));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Disabled), Color::hex("#9b927a")));

    engine::Button* tall = place_button({20, 100, 240, 64}, "高", "Tall");
    tall->set_custom_minimum_size({120, 64});
    satchel::apply(textures(), *tall, 18);
    EXPECT_EQ(tall->custom_minimum_size(), engine::Vec2(120, 64)) << "a larger minimum stays";
    EXPECT_EQ(image_of(*texture_style(*tall, "normal")), "assets/ui/satchel/button_olive.png");
}

TEST_F(SatchelTheme, ButtonsDrawTheirImageTintedPerState) {
    engine::Button* normal = place_button({0, 0, 200, 72}, "", "Normal");
    engine::Button* off = place_button({0, 100, 200, 72}, "", "Off");
    satchel::apply(textures(), *normal, 20);
    satchel::apply(textures(), *off, 20);
    off->set_disabled(true);
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    const TestImage& olive = *test_image("assets/ui/satchel/button_olive.png");
    EXPECT_TRUE(pixel_is(*image, 100, 36, olive.body));
    EXPECT_TRUE(pixel_is(*image, 0, 0, olive.frame)) << "the border band is drawn unscaled";
    EXPECT_TRUE(pixel_is(*image, 100, 136, tinted(olive.body, Color::rgb(0.57f, 0.57f, 0.54f))));
}

}  // namespace
