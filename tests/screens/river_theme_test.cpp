// The river skin: its two panels, framed panels and pictures that let touches through, and the
// tall-inset olive and brown buttons.
#include "scripts/river_theme.hpp"

#include <string>

#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::Color;
namespace river = orvane::river_theme;

class RiverTheme : public SkinTest {};

TEST_F(RiverTheme, PanelsAndFrames) {
    const struct {
        bool parchment;
        const char* image;
    } cases[] = {{false, "assets/ui/merchant/order_panel.png"}, {true, "assets/ui/river/parchment.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        auto s = river::panel(textures(), c.parchment);
        EXPECT_EQ(image_of(*s), c.image);
        EXPECT_EQ(texture_margins(*s), (Margins{20, 20, 20, 20}));
        EXPECT_EQ(content_margins(*s), (Margins{24, 24, 24, 24}));
    }
    EXPECT_EQ(image_of(*river::panel(textures())), "assets/ui/merchant/order_panel.png");

    engine::Panel* frame = river::frame(textures(), h.root(), {40, 60, 300, 200}, true);
    EXPECT_EQ(frame->rect(), engine::Rect2(40, 60, 300, 200));
    EXPECT_EQ(frame->mouse_filter(), engine::MouseFilter::Ignore);
    engine::TextureRect* art = river::art(textures(), h.root(), "assets/ui/river/guide_art.png", {400, 60, 300, 300});
    EXPECT_EQ(art->rect(), engine::Rect2(400, 60, 300, 300));
    EXPECT_EQ(art->stretch_mode(), engine::StretchMode::KeepAspectCentered);
    EXPECT_EQ(art->texture_filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(art->mouse_filter(), engine::MouseFilter::Ignore);

    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    EXPECT_TRUE(pixel_is(*image, 190, 160, test_image("assets/ui/river/parchment.png")->body));
    // The 320 × 192 picture fits the 300 × 300 box as 300 × 180, centred: rows 120..300.
    const TestImage& picture = *test_image("assets/ui/river/guide_art.png");
    EXPECT_TRUE(pixel_is(*image, 550, 210, picture.body));
    EXPECT_TRUE(pixel_is(*image, 550, 100, {0, 0, 0, 255})) << "above the fitted picture";
    EXPECT_EQ(h.tree().pick({190, 160}), nullptr) << "touches pass through";
}

TEST_F(RiverTheme, ButtonsAreSatchelButtonsWithTallInsets) {
    const struct {
        bool primary;
        const char* image;
    } cases[] = {{false, "assets/ui/satchel/button_brown.png"}, {true, "assets/ui/satchel/button_olive.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        engine::Button* b = place_button({0, 0, 200, 60});
        river::button(textures(), *b, 26, c.primary);
        EXPECT_EQ(b->theme_font_size("font_size"), 26);
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
            auto s = texture_style(*b, state);
            ASSERT_TRUE(s) << state;
            EXPECT_EQ(image_of(*s), c.image) << state;
            EXPECT_EQ(content_margins(*s), (Margins{30, 22, 30, 30})) << state;
        }
        b->remove_and_free();
    }
    engine::Button* plain = place_button({0, 0, 200, 60});
    river::button(textures(), *plain);
    EXPECT_EQ(plain->theme_font_size("font_size"), 24);
    EXPECT_EQ(image_of(*texture_style(*plain, "normal")), "assets/ui/satchel/button_brown.png");
}

}  // namespace
