// The codex skin: its kinds (the title and return images cut into three columns), codex
// buttons, frames, and the trimmed-sprite cache that scans each source once per key.
#include "scripts/exploration_codex_theme.hpp"

#include <string>

#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::Color;
namespace codex = orvane::exploration_codex_theme;

class CodexTheme : public SkinTest {
protected:
    // A 40 × 20 image, transparent but for two opaque blocks: x 5..9, y 2..6 and x 25..34,
    // y 10..17 (so its two halves trim differently).
    engine::TextureRef sheet() {
        engine::PixelImage image(40, 20);
        for (int y = 2; y <= 6; ++y)
            for (int x = 5; x <= 9; ++x) image.set(x, y, {255, 0, 0, 255});
        for (int y = 10; y <= 17; ++y)
            for (int x = 25; x <= 34; ++x) image.set(x, y, {0, 0, 255, 255});
        return textures().from_pixels(image, "test/sheet");
    }
};

TEST_F(CodexTheme, KindsTakeTheirEdgeAndTitleAndReturnStretchOnlySideways) {
    const struct {
        const char* kind;
        Margins texture;
    } cases[] = {
        {"card", {24, 24, 24, 24}},    {"title", {24, 40, 24, 40}},   // the 80 px title image
        {"tab", {22, 22, 22, 22}},     {"tab_active", {22, 22, 22, 22}},
        {"summary", {26, 26, 26, 26}}, {"return", {28, 36, 28, 36}},  // the 72 px return image
        {"background", {24, 24, 24, 24}}, {"reading_panel", {24, 24, 24, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto s = codex::style(textures(), c.kind);
        EXPECT_EQ(texture_margins(*s), c.texture);
        EXPECT_EQ(content_margins(*s), (Margins{18, 14, 18, 22}));
        EXPECT_TRUE(color_is(s->tint(), Color::white()));
    }
    EXPECT_EQ(image_of(*codex::style(textures(), "summary")), "assets/ui/exploration_codex/summary.png");
    EXPECT_TRUE(color_is(codex::style(textures(), "card", Color::rgb(0.5f, 0.5f, 0.5f))->tint(),
                         Color::rgb(0.5f, 0.5f, 0.5f)));
}

TEST_F(CodexTheme, ButtonsTintEachStateWithLinearFilteringAndNoMinimumHeight) {
    engine::Button* b = place_button({0, 0, 240, 50}, "返回", "Return");
    codex::button(textures(), *b, "return", 21);
    EXPECT_EQ(b->theme_font_size("font_size"), 21);
    EXPECT_EQ(b->theme_constant("outline_size"), 1);
    EXPECT_TRUE(color_is(b->theme_color("font_outline_color"), codex::INK.darkened(0.25f)));
    const struct {
        const char* state;
        Color tint;
    } states[] = {{"normal", Color::white()},
                  {"hover", Color::rgb(1.12f, 1.09f, 1.03f)},
                  {"pressed", Color::rgb(0.8f, 0.79f, 0.74f)},
                  {"disabled", Color::rgb(0.65f, 0.65f, 0.61f)}};
    for (const auto& st : states) {
        SCOPED_TRACE(st.state);
        auto s = texture_style(*b, st.state);
        ASSERT_TRUE(s);
        EXPECT_EQ(image_of(*s), "assets/ui/exploration_codex/return.png");
        EXPECT_TRUE(color_is(s->tint(), st.tint));
    }
    EXPECT_FALSE(b->style_override("hover_pressed"));
    using Mode = engine::Button::DrawMode;
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Normal), codex::INK));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Hover), codex::INK));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Pressed), codex::INK));
    EXPECT_TRUE(color_is(b->state_font_color(Mode::Disabled), codex::MUTED));
    auto glow = flat_style(*b, "focus");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(color_is(glow->shadow_color(), Color::rgb(0.65f, 0.52f, 0.25f, 0.12f)));
    EXPECT_FLOAT_EQ(glow->shadow_size(), 4);
    EXPECT_FALSE(glow->draws_center());
    EXPECT_EQ(b->texture_filter(), engine::TextureFilter::Linear);
    EXPECT_EQ(b->custom_minimum_size(), engine::Vec2(0, 0));
}

TEST_F(CodexTheme, FramesAndCapturedPixels) {
    engine::Panel* card = codex::frame(textures(), h.root(), "card", {10, 10, 200, 260}, "MonsterCard");
    EXPECT_EQ(card->name(), "MonsterCard");
    EXPECT_EQ(card->mouse_filter(), engine::MouseFilter::Ignore);
    // The title is 80 px high: its side columns are whole, only its middle stretches sideways.
    codex::frame(textures(), h.root(), "title", {250, 10, 460, 80}, "Title");
    // A kind without art falls back and still draws.
    codex::frame(textures(), h.root(), "tab", {250, 200, 120, 64}, "Tab");
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    const TestImage& c = *test_image("assets/ui/exploration_codex/card.png");
    EXPECT_TRUE(pixel_is(*image, 110, 140, c.body));
    EXPECT_TRUE(pixel_is(*image, 11, 11, c.frame));
    const TestImage& t = *test_image("assets/ui/exploration_codex/title.png");
    EXPECT_TRUE(pixel_is(*image, 480, 50, t.body));
    EXPECT_TRUE(pixel_is(*image, 480, 10, t.frame)) << "the top frame is not stretched away";
    EXPECT_NE(h.find("Tab"), nullptr);
}

TEST_F(CodexTheme, TrimmedSpritesAreScannedOncePerKey) {
    codex::SpriteCache cache;
    const engine::TextureRef image = sheet();
    const engine::TextureRegion whole(image);
    const engine::TextureRegion left(image, {0, 0, 20, 20});
    const engine::TextureRegion right(image, {20, 0, 20, 20});

    const engine::TextureRegion trimmed = cache.trimmed_sprite(whole);
    EXPECT_EQ(trimmed.source_rect(), engine::Rect2(5, 2, 30, 16));
    EXPECT_EQ(cache.trimmed_sprite(whole), trimmed) << "the very same sprite";
    EXPECT_EQ(cache.scans(), 1u);

    EXPECT_EQ(cache.trimmed_sprite(left).source_rect(), engine::Rect2(5, 2, 5, 5));
    EXPECT_EQ(cache.trimmed_sprite(right).source_rect(), engine::Rect2(25, 10, 10, 8));
    EXPECT_EQ(cache.trimmed_sprite(right).source_rect(), engine::Rect2(25, 10, 10, 8));
    EXPECT_EQ(cache.size(), 3u) << "two regions of one sheet are cached apart";
    EXPECT_EQ(cache.scans(), 3u);

    const engine::TextureRegion clear(textures().from_pixels(engine::PixelImage(8, 8), "test/clear"));
    EXPECT_EQ(cache.trimmed_sprite(clear), clear) << "a fully transparent image comes back as it is";
    EXPECT_EQ(cache.trimmed_sprite(clear), clear);
    EXPECT_EQ(cache.size(), 3u) << "and is not cached";
    EXPECT_FALSE(cache.trimmed_sprite(engine::TextureRegion()).valid());

    // A file's sprite is keyed by its path.
    const engine::TextureRegion file(textures().load("assets/ui/exploration_codex/card.png"));
    EXPECT_EQ(cache.trimmed_sprite(file).source_rect(), engine::Rect2(0, 0, 160, 200));
    EXPECT_EQ(cache.trimmed_sprite(engine::TextureRegion(textures().load("assets/ui/exploration_codex/card.png"))),
              cache.trimmed_sprite(file));
    EXPECT_EQ(cache.scans(), 6u) << "the transparent image was scanned each time";
}

}  // namespace
