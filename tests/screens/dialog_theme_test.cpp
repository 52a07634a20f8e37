// The dialog skin: its panels, choice cards, the confirm button, and a dialog shell that stays
// centred at whole pixels as rows are added and its parent is resized.
#include "scripts/dialog_theme.hpp"

#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "skin_test_support.hpp"

namespace {

using namespace skin_test;
using engine::Color;
namespace dialog = orvane::dialog_theme;

class DialogTheme : public SkinTest {};

TEST_F(DialogTheme, PanelsUseTheConsoleImagesWithTheirOwnInsets) {
    const struct {
        const char* kind;
        const char* image;
        float edge;
        Margins content;
        engine::AxisStretch vertical;
    } cases[] = {
        {"shell", "header", 34, {32, 32, 32, 32}, engine::AxisStretch::Stretch},
        {"title", "vitals", 24, {24, 14, 24, 14}, engine::AxisStretch::Stretch},
        {"details", "vitals", 24, {24, 24, 24, 24}, engine::AxisStretch::Tile},
        {"footer", "vitals", 24, {24, 24, 24, 24}, engine::AxisStretch::Stretch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto s = dialog::panel(textures(), c.kind);
        EXPECT_EQ(image_of(*s), std::string("assets/ui/battle_console/") + c.image + ".png");
        EXPECT_EQ(texture_margins(*s), (Margins{c.edge, c.edge, c.edge, c.edge}));
        EXPECT_EQ(content_margins(*s), c.content);
        EXPECT_EQ(s->axis_stretch_horizontal(), engine::AxisStretch::Stretch);
        EXPECT_EQ(s->axis_stretch_vertical(), c.vertical);
    }
    EXPECT_EQ(image_of(*dialog::panel(textures())), "assets/ui/battle_console/header.png");
}

TEST_F(DialogTheme, ChoiceCardsPerStateAndSelection) {
    engine::Button* card = place_button({0, 0, 200, 260}, "", "Card");
    card->set_font_size(31);
    const struct {
        const char* state;
        Color tint;
    } states[] = {{"normal", Color::white()},
                  {"hover", Color::rgb(1.08f, 1.08f, 1.08f)},
                  {"pressed", Color::rgb(0.87f, 0.87f, 0.87f)},
                  {"hover_pressed", Color::rgb(0.87f, 0.87f, 0.87f)},
                  {"disabled", Color::rgb(0.55f, 0.55f, 0.55f)}};
    for (bool selected : {false, true}) {
        dialog::choice(textures(), *card, selected);
        for (const auto& st : states) {
            SCOPED_TRACE(std::string(st.state) + (selected ? " selected" : ""));
            auto s = texture_style(*card, st.state);
            ASSERT_TRUE(s);
            EXPECT_EQ(image_of(*s), selected ? dialog::CARD_SELECTED : dialog::CARD);
            EXPECT_EQ(texture_margins(*s), (Margins{16, 16, 16, 16}));
            EXPECT_EQ(content_margins(*s), (Margins{16, 16, 16, 16}));
            EXPECT_TRUE(color_is(s->tint(), st.tint));
        }
    }
    auto glow = flat_style(*card, "focus");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(color_is(glow->shadow_color(), Color::rgb(0.2f, 0.9f, 0.9f, 0.3f)));
    EXPECT_FLOAT_EQ(glow->shadow_size(), 6);
    EXPECT_FLOAT_EQ(glow->corner_radius(engine::CORNER_TOP_LEFT), 8);
    EXPECT_EQ(card->theme_font_size("font_size"), 31) << "the font is left alone";

    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    EXPECT_TRUE(pixel_is(*image, 100, 130, test_image("assets/ui/dialogs/card_selected.png")->body));
}

TEST_F(DialogTheme, ConfirmReplacesTheMinimumSize) {
    engine::Button* b = place_button({0, 0, 100, 40}, "确认", "Confirm");
    b->set_custom_minimum_size({500, 90});
    dialog::confirm(textures(), *b, 24);
    EXPECT_EQ(b->custom_minimum_size(), engine::Vec2(340, 72));
    EXPECT_EQ(image_of(*texture_style(*b, "pressed")), "assets/ui/battle_console/button_pressed.png");
    EXPECT_EQ(b->theme_font_size("font_size"), 24);
}

TEST_F(DialogTheme, CreateBuildsAShellThatStaysCentredAtWholePixels) {
    auto* layer = h.root().make_child<engine::Control>("Overlay");
    layer->set_rect({0, 0, 720, 1280});
    auto title = std::make_unique<engine::Label>("升级", "TitleLabel");
    title->set_font_size(30);
    engine::VBox* column = dialog::create(textures(), *layer, std::move(title), "LevelUpDialog");
    ASSERT_TRUE(column);
    auto* shell = h.find<engine::PanelContainer>("LevelUpDialog");
    ASSERT_TRUE(shell);
    EXPECT_EQ(column->parent(), shell);
    EXPECT_EQ(shell->child_count(), 1u);
    EXPECT_EQ(column->separation(), 14);
    auto* plate = h.find<engine::PanelContainer>("DialogTitle");
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->index_in_parent(), 0u);
    EXPECT_EQ(plate->h_size_flags(), engine::SIZE_SHRINK_CENTER);
    auto* label = h.find<engine::Label>("TitleLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), plate);
    EXPECT_EQ(label->h_align(), engine::HAlign::Center);
    EXPECT_EQ(label->v_align(), engine::VAlign::Center);

    h.step();
    EXPECT_FLOAT_EQ(shell->size().x, 636);
    EXPECT_GE(plate->size().x, 360);
    EXPECT_GE(plate->size().y, 72);
    EXPECT_FLOAT_EQ(plate->position().x, std::floor((shell->size().x - 64 - plate->size().x) / 2));
    auto expect_centred = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Vec2 free = (layer->size() - shell->size()) / 2.0f;
        EXPECT_FLOAT_EQ(shell->position().x, std::floor(free.x));
        EXPECT_FLOAT_EQ(shell->position().y, std::floor(free.y));
    };
    expect_centred("built");
    const float first_height = shell->size().y;
    auto* row = column->make_child<engine::Control>("Row");
    row->set_custom_minimum_size({0, 201});  // an odd growth: the centre falls between pixels
    h.step(2);
    EXPECT_GT(shell->size().y, first_height);
    expect_centred("a row added");
    layer->set_size({601, 999});
    h.step(2);
    expect_centred("the parent resized");
}

}  // namespace
