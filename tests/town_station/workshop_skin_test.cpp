// The workshop skin: the face and text colour of a button in each state by its kind, a second
// skin replacing the first, and the atlas cut into fresh regions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/harness.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/purification_theme.hpp"

namespace {

namespace theme = orvane::purification_theme;
using Mode = engine::Button::DrawMode;

// Text colour of a primary button in its normal, hover and focus states; pressed and disabled text
// do not depend on the kind.
const engine::Color INK = engine::Color::hex("#362414");
// Text colour of a disabled button, the same for every kind.
const engine::Color GREY_TEXT = engine::Color::hex("#a2aea0");

// Skins loose buttons that belong to no scene and reads the result back state by state. All
// textures come from the harness's one cache, so its list of failed loads also shows whether a
// material or the atlas could not be found.
class WorkshopSkin : public ::testing::Test {
protected:
    engine::Harness harness;
    engine::TextureCache& textures() { return harness.textures(); }

    // The material index a state's face is drawn from, or -1 when it is none of the six.
    static int material_of(const engine::Button& button, Mode mode) {
        // The cast gives null both for a state without a style and for a style that is not
        // textured. Either ends in -1, which matches no expected index, so the comparison fails
        // instead of crashing.
        auto* face = dynamic_cast<const engine::StyleBoxTexture*>(button.state_style(mode));
        if (!face || !face->texture().texture) return -1;
        for (std::size_t i = 0; i < theme::MATERIALS.size(); ++i)
            if (face->texture().texture->name() == "assets/purification/ui/" + std::string(theme::MATERIALS[i]) + ".png")
                return int(i);
        return -1;
    }
    static engine::Color tint_of(const engine::Button& button, Mode mode) {
        auto* face = dynamic_cast<const engine::StyleBoxTexture*>(button.state_style(mode));
        // Transparent equals neither expected tint, so a state without a textured face cannot
        // pass.
        return face ? face->tint() : engine::Color::transparent();
    }
};

// What differs between kinds. The pressed and disabled faces are the same for all of them, so the
// test states those directly.
struct Look {
    const char* kind;
    bool primary, selected;
    int normal, hover;  // material indices
    engine::Color normal_text, hover_text, focus_text;
};

TEST_F(WorkshopSkin, FaceAndTextByKindAndState) {
    // Primary wins over selected: the last row equals the one before it. A selected button already
    // wears material 2 at rest, the face a plain one gets only under the pointer.
    const Look looks[] = {
        {"plain", false, false, 0, 2, theme::LIGHT, theme::GOLD, theme::GOLD},
        {"selected", false, true, 2, 2, theme::GOLD, theme::GOLD, theme::GOLD},
        {"primary", true, false, 3, 3, INK, INK, INK},
        {"primary and selected", true, true, 3, 3, INK, INK, INK},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.kind);
        engine::Button button("开始");
        theme::apply_button(textures(), button, look.primary, look.selected);
        EXPECT_EQ(material_of(button, Mode::Normal), look.normal);
        EXPECT_EQ(material_of(button, Mode::Hover), look.hover);
        EXPECT_EQ(material_of(button, Mode::Pressed), 5);
        EXPECT_EQ(material_of(button, Mode::HoverPressed), 5);
        EXPECT_EQ(material_of(button, Mode::Disabled), 4);
        EXPECT_EQ(tint_of(button, Mode::Disabled), engine::Color::hex("#777e77"));
        EXPECT_EQ(tint_of(button, Mode::Normal), engine::Color::white());
        EXPECT_EQ(button.state_font_color(Mode::Normal), look.normal_text);
        EXPECT_EQ(button.state_font_color(Mode::Hover), look.hover_text);
        EXPECT_EQ(button.theme_color("font_focus_color"), look.focus_text);
        EXPECT_EQ(button.state_font_color(Mode::Pressed), theme::GOLD);
        EXPECT_EQ(button.state_font_color(Mode::Disabled), GREY_TEXT);
        // Focus is drawn by a flat box set as an override, unlike the textured faces of the other
        // states.
        EXPECT_NE(dynamic_cast<engine::StyleBoxFlat*>(button.style_override("focus").get()), nullptr);
        // The size when the caller passes none.
        EXPECT_EQ(button.theme_font_size("font_size"), 24);
    }
    EXPECT_TRUE(textures().failed_loads().empty());
}

TEST_F(WorkshopSkin, ASecondSkinReplacesTheFirst) {
    const Look looks[] = {
        {"plain", false, false, 0, 2, theme::LIGHT, theme::GOLD, theme::GOLD},
        {"selected", false, true, 2, 2, theme::GOLD, theme::GOLD, theme::GOLD},
        {"primary", true, false, 3, 3, INK, INK, INK},
    };
    // All nine ordered pairs, including a skin put on twice, so nothing of the first may show
    // through in any direction.
    for (const Look& first : looks)
        for (const Look& second : looks) {
            SCOPED_TRACE(std::string(first.kind) + " then " + second.kind);
            engine::Button button("换班");
            theme::apply_button(textures(), button, first.primary, first.selected, 30);
            theme::apply_button(textures(), button, second.primary, second.selected, 18);
            EXPECT_EQ(material_of(button, Mode::Normal), second.normal);
            EXPECT_EQ(material_of(button, Mode::Hover), second.hover);
            EXPECT_EQ(button.state_font_color(Mode::Normal), second.normal_text);
            EXPECT_EQ(button.state_font_color(Mode::Hover), second.hover_text);
            EXPECT_EQ(button.theme_color("font_focus_color"), second.focus_text);
            // The second call asks for 18 and 20 comes out, so small sizes are raised, and the
            // first call's 30 leaves no trace.
            EXPECT_EQ(button.theme_font_size("font_size"), 20);
        }
}

TEST_F(WorkshopSkin, KeepsATallerButtonAndRaisesAShortOne) {
    for (float height : {0.0f, 40.0f, 56.0f, 80.0f}) {
        engine::Button button("提交");
        button.set_custom_minimum_size({120, height});
        theme::apply_button(textures(), button);
        // Only the height has a floor: 0 and 40 become 56, while 56 and 80 stay. The width of 120
        // is left alone.
        EXPECT_EQ(button.custom_minimum_size(), engine::Vec2(120, std::max(height, 56.0f))) << height;
    }
}

TEST_F(WorkshopSkin, AtlasCellsAreFreshRegions) {
    for (int cell = 7; cell <= 15; ++cell) {
        const engine::TextureRegion region = theme::texture(textures(), cell);
        ASSERT_TRUE(region.texture);
        EXPECT_EQ(region.texture->name(), theme::ATLAS);
        // Cells are numbered row by row, four to a row. Cell 7 gives 7 % 4 = 3 and 7 / 4 = 1, so
        // its corner is (192, 64); cell 15 ends up at (192, 192).
        EXPECT_EQ(region.source_rect(), engine::Rect2(float(cell % 4 * 64), float(cell / 4 * 64), 64, 64)) << cell;
    }
    // Re-cutting one region, as the page's backdrop does, leaves the next call's cell whole.
    engine::TextureRegion backdrop = theme::texture(textures(), 7);
    backdrop.region = engine::Rect2(204, 79, 40, 37);
    EXPECT_EQ(theme::texture(textures(), 7).source_rect(), engine::Rect2(192, 64, 64, 64));
    EXPECT_TRUE(textures().failed_loads().empty());
}

}  // namespace
