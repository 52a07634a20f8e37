// The engine's demo page: one page of every control and style, built headless and captured to a
// PNG (the first argument, "engine_demo.png" by default). It doubles as a guide to the engine's
// API: each block below shows one feature the way a page would use it.
//
// The art is drawn here from pixel buffers, so the demo needs no asset files; one image names a
// file that does not exist, to show the fallback texture.
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/testing/harness.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line.hpp"
#include "engine/ui/link_button.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/polygon.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/theme.hpp"

namespace {

using namespace engine;

// A 48 × 48 pixel-art frame: dark outline, light bevel, a teal body. Nine-patch margins 12.
PixelImage frame_image(Rgba8 body) {
    PixelImage image(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Distance to the nearest side, 0 on the outermost ring. At x = 3, y = 20 it is min(3,
            // 20, 44, 27) = 3, which falls in the light bevel. Rings 1 to 3 are light, 4 and 5
            // dark, and from 6 inwards the body colour stays.
            const int edge = std::min(std::min(x, y), std::min(47 - x, 47 - y));
            // Later tests overwrite earlier ones. The corner cut comes last so that it wins over
            // the outline, clearing a block of 2 × 2 pixels at each corner. The bevel sums are
            // capped at 255 because a larger value would wrap round in uint8_t: 220 + 60 would
            // become 24.
            Rgba8 c = body;
            if (edge == 0) c = {22, 30, 34, 255};
            else if (edge < 4) c = {uint8_t(std::min(255, body.r + 60)), uint8_t(std::min(255, body.g + 60)), uint8_t(std::min(255, body.b + 60)), 255};
            else if (edge < 6) c = {uint8_t(body.r / 2), uint8_t(body.g / 2), uint8_t(body.b / 2), 255};
            // Cut corners, as pixel panels do.
            if ((x < 2 || x > 45) && (y < 2 || y > 45)) c = {0, 0, 0, 0};
            image.set(x, y, c);
        }
    }
    return image;
}

// Four 32 × 32 frames of a bouncing slime.
PixelImage slime_sheet() {
    // The frames lie side by side in one row, frame f starting at x = 32 f. build_page cuts them
    // out again with cells of 32 × 32, so the two sizes must change together.
    PixelImage image(128, 32);
    for (int f = 0; f < 4; ++f) {
        // The angle moves on by about a quarter turn per frame, so the sine runs 0, 1, 0, -1 and
        // squash runs 1, 1.15, 1, 0.85. The last frame leads back to the first without a jump.
        const float squash = 1.0f + 0.15f * std::sin(float(f) * 1.5708f);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Position relative to the body's centre, in units of its radii. The width is
                // multiplied by squash and the height divided by it, so the area stays equal: at
                // 1.15 the radii are 13.8 and about 8.7 instead of 12 and 10.
                const float dx = (x - 15.5f) / (12.0f * squash), dy = (y - 20.0f) / (10.0f / squash);
                const float d = dx * dx + dy * dy;
                // Outside the ellipse the pixel is left as the image began. The limit on y gives a
                // flat underside at the same row in each frame; without it the tall frame, with a
                // radius of about 11.8, would reach row 31.
                if (d > 1.0f || y > 29) continue;
                // d is the squared distance, so the dark rim starts at about 0.89 of the radius.
                Rgba8 c = d > 0.8f ? Rgba8{30, 70, 40, 255} : Rgba8{110, 200, 90, 255};
                // Two eyes, equally far from the centre line at 15.5. They do not move or stretch
                // with squash.
                if ((x == 11 || x == 20) && y >= 16 && y <= 18) c = {20, 20, 20, 255};
                // A light spot up and to the left of the centre: with squash 1, x = 13 and y = 17
                // give d of about 0.13 and are inside it.
                if (d < 0.15f && x < 14 && y < 18) c = {200, 250, 170, 255};
                image.set(f * 32 + x, y, c);
            }
        }
    }
    return image;
}

PixelImage diamond_icon() {
    PixelImage image(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The sum of the two distances from (10, 10) gives a diamond instead of a circle. It
            // reaches from 2 to 18 on both axes, with the values 7 and 8 as its dark outline.
            const int d = std::abs(x - 10) + std::abs(y - 10);
            if (d <= 8) image.set(x, y, d >= 7 ? Rgba8{60, 30, 80, 255} : Rgba8{220, 150, 255, 255});
        }
    return image;
}

PixelImage rope_image() {
    PixelImage image(24, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x) {
            // Slanted bands 4 pixels wide that shift 2 pixels to the left per row: row 0 is light
            // for x = 0 to 3, row 1 for x = 0 and 1. The pattern repeats after 8 pixels, and the
            // width of 24 holds three repeats, so copies laid end to end join without a seam.
            const bool strand = ((x + y * 2) / 4) % 2 == 0;
            image.set(x, y, y == 0 || y == 11 ? Rgba8{70, 45, 20, 255} : (strand ? Rgba8{200, 160, 90, 255} : Rgba8{150, 110, 60, 255}));
        }
    return image;
}

// Returns the new child so that the caller can go on setting it up, as the title and the paragraph
// do.
Label* label(Node& parent, const std::string& text, int size, Color color = Color::white()) {
    auto* l = parent.make_child<Label>(text);
    l->set_font_size(size);
    l->set_font_color(color);
    return l;
}

Label* heading(Node& parent, const std::string& text) {
    Label* l = label(parent, text, 21, Color::hex("#ffe36e"));
    return l;
}

// Makes a new style at each call, so changing one later leaves the others alone. The result always
// points to a StyleBoxFlat, which is what lets build_page cast it back to set shadows and single
// corners.
StyleRef flat(Color fill, float radius, float border, Color border_color, float margin = 8) {
    auto s = std::make_shared<StyleBoxFlat>(fill);
    s->set_corner_radius_all(radius);
    s->set_border_width_all(border);
    s->set_border_color(border_color);
    s->set_content_margin_all(margin);
    return s;
}

// One margin serves both as the nine-patch cut and as the space around the content. The default of
// 12 must exceed the 6 pixels of border in frame_image, so that the border stays in the outer
// patches and the middle one is plain body colour.
StyleRef frame_style(const TextureRef& texture, Color tint, float margin = 12) {
    auto s = std::make_shared<StyleBoxTexture>(TextureRegion(texture));
    s->set_texture_margin_all(margin);
    s->set_content_margin_all(margin);
    s->set_tint(tint);
    return s;
}

void style_pixel_button(Button& button, const TextureRef& frame, Color base) {
    button.set_style("normal", frame_style(frame, base));
    button.set_style("hover", frame_style(frame, base.lightened(0.25f)));
    // The cast is sound because frame_style makes a StyleBoxTexture, and it is needed to reach the
    // margins of single sides.
    auto pressed = std::static_pointer_cast<StyleBoxTexture>(frame_style(frame, base.darkened(0.2f)));
    // 16 above and 8 below instead of 12 and 12: the text sinks by 4 while the sum stays 24, so
    // the button keeps its height when pressed.
    pressed->set_content_margin(SIDE_TOP, 16);
    pressed->set_content_margin(SIDE_BOTTOM, 8);
    button.set_style("pressed", pressed);
    button.set_style("disabled", frame_style(frame, Color::hex("#3d5557")));
    // The fill is transparent, so this style adds just a soft glow made from its shadow and does
    // not cover the button's face.
    auto focus = std::make_shared<StyleBoxFlat>(Color::transparent());
    focus->set_shadow_color(Color::rgb(0.65f, 0.94f, 0.75f, 0.6f));
    focus->set_shadow_size(7);
    focus->set_shadow_offset({0, 2});
    focus->set_corner_radius_all(8);
    button.set_style("focus", focus);
    button.set_font_color("font_color", Color::hex("#fff1c8"));
    button.set_font_color("font_hover_color", Color::white());
    button.set_font_color("font_disabled_color", Color::hex("#778c86"));
    // Sets a least height and leaves the width to the text or the container.
    button.set_custom_minimum_size({0, 56});
}

// Builds the whole tree under one page node. The harness must have a working renderer, and main
// later finds two of the buttons by their node names.
void build_page(Harness& h) {
    Resources& res = h.resources();
    TextureCache& textures = res.textures();
    // The textures are made once here and shared by the styles, sprites and lines below. The frame
    // is tinted per use, so one picture serves all the button and panel colours.
    const TextureRef frame = textures.from_pixels(frame_image({94, 143, 148, 255}), "demo/frame");
    const TextureRef slime = textures.from_pixels(slime_sheet(), "demo/slime");
    const TextureRef icon = textures.from_pixels(diamond_icon(), "demo/icon");
    const TextureRef rope = textures.from_pixels(rope_image(), "demo/rope");

    // The page's theme: every label and button gets a black outline of 2.
    auto theme = std::make_shared<Theme>();
    for (const char* type : {"Label", "Button", "CheckBox", "LinkButton"}) {
        theme->set_color(type, "font_outline_color", Color::black());
        theme->set_constant(type, "outline_size", 2);
    }

    auto* page = h.add(std::make_unique<Control>("DemoPage"));
    page->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    page->set_theme(theme);
    page->make_child<ColorRect>(Color::hex("#1c2a2c"), "Background")->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

    auto* margin = page->make_child<MarginContainer>("Margin");
    margin->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    margin->set_margins(20, 16, 20, 16);
    auto* column = margin->make_child<VBox>("Column");
    column->set_separation(10);

    auto* title = label(*column, "引擎演示 · Engine demo", 32, Color::hex("#fff1c8"));
    title->set_h_align(HAlign::Center);
    // Replaces the theme's black outline of 2 for this label alone.
    title->set_outline(Color::hex("#6f1820"), 4);

    // Labels: wrapping mixed text on a flat background, alignment, symbols.
    heading(*column, "标签 Label");
    // The adjacent literals form one string. Its mix of scripts and full-width punctuation is
    // there to exercise the line breaking, so shortening it to one line would show nothing.
    auto* para = label(*column,
                       "狸宝在河湾边种下了第一棵树，Noah 说：“明天我们再来浇水！”这段文字混合了中文与 Latin "
                       "words，换行时不会让逗号、句号或感叹号出现在行首。",
                       18, Color::hex("#f0dfad"));
    para->set_wrap(true);
    para->set_line_spacing(4);
    para->set_background(flat(Color::hex("#2b3f42"), 6, 2, Color::hex("#5e8f94"), 10));
    auto* symbols = label(*column, "符号：↑↓→← · × ◆◇ ＋ …… “引号”　全角空格", 18, Color::hex("#c8ddd2"));
    symbols->set_h_align(HAlign::Right);

    // Buttons in every state, a toggle group, check boxes and a link.
    heading(*column, "按钮 Button");
    auto* buttons = column->make_child<HBox>("Buttons");
    buttons->set_separation(8);
    const char* names[] = {"普通", "悬停", "按下", "禁用", "焦点"};
    const char* nodes[] = {"NormalButton", "HoverButton", "PressedButton", "DisabledButton", "FocusButton"};
    // The arrays names and nodes run in parallel, and i picks the state. Pressed and disabled are
    // set in this loop; hover and focus come from main, which looks up "HoverButton" and
    // "FocusButton". If one of those is renamed here, main skips it without a message.
    for (int i = 0; i < 5; ++i) {
        auto* b = buttons->make_child<Button>(names[i], nodes[i]);
        style_pixel_button(*b, frame, Color::hex("#5e8f94"));
        b->set_font_size(18);
        b->set_h_size_flags(SIZE_EXPAND_FILL);
        if (i == 2) {
            // Toggle mode lets the button stay down with no pointer holding it, as a still picture
            // needs.
            b->set_toggle_mode(true);
            b->set_pressed_no_signal(true);
        }
        if (i == 3) b->set_disabled(true);
    }
    auto* toggles = column->make_child<HBox>("Toggles");
    toggles->set_separation(12);
    // The three boxes share this one group, which makes them a choice of one; a group for each
    // would leave them independent.
    auto group = std::make_shared<ButtonGroup>();
    for (int i = 0; i < 3; ++i) {
        // The text counts from 1 and the node name from 0, so the box chosen below reads 符文2 but
        // is named Rune1.
        auto* rune = toggles->make_child<CheckBox>(std::string("符文") + std::to_string(i + 1), "Rune" + std::to_string(i));
        rune->set_button_group(group);
        rune->set_font_size(18);
        if (i == 1) rune->set_pressed_no_signal(true);
    }
    auto* iconed = toggles->make_child<Button>("共鸣", "IconButton");
    style_pixel_button(*iconed, frame, Color::hex("#88a36b"));
    iconed->set_icon(TextureRegion(icon));
    iconed->set_font_size(18);
    auto* link = toggles->make_child<LinkButton>("规则", "RulesLink");
    link->set_font_size(18);
    link->set_underline(Underline::Always);
    // Keeps the link at its own height in the middle of the row, which the button beside it makes
    // at least 56 high.
    link->set_v_size_flags(SIZE_SHRINK_CENTER);

    // Styles: flat (rounded, border, shadow) and texture (stretched, tiled, bright tint).
    heading(*column, "样式 Style");
    auto* styles = column->make_child<HBox>("Styles");
    styles->set_separation(14);
    // The panels below are empty and so have no content to give the row a height.
    styles->set_custom_minimum_size({0, 92});
    auto shadowed = std::static_pointer_cast<StyleBoxFlat>(flat(Color::hex("#e43b3f"), 14, 3, Color::hex("#6f1820")));
    shadowed->set_shadow_color(Color::rgb(0, 0, 0, 0.6f));
    shadowed->set_shadow_size(8);
    shadowed->set_shadow_offset({3, 4});
    // Starts with square corners and then rounds two opposite ones, which shows that each corner
    // has its own radius.
    auto corners = std::static_pointer_cast<StyleBoxFlat>(flat(Color::hex("#668d77"), 0, 4, Color::hex("#fff1c8")));
    corners->set_corner_radius(CORNER_TOP_LEFT, 24);
    corners->set_corner_radius(CORNER_BOTTOM_RIGHT, 24);
    auto tiled = std::static_pointer_cast<StyleBoxTexture>(frame_style(frame, Color::white()));
    tiled->set_axis_stretch(AxisStretch::Tile, AxisStretch::Tile);
    // In the same order as swatch_names. The last tint goes above 1 in red and green to show that
    // a tint can brighten a texture as well as darken it.
    const StyleRef swatches[] = {shadowed, corners, frame_style(frame, Color::white()), tiled,
                                 frame_style(frame, Color::rgb(1.6f, 1.3f, 0.7f))};
    const char* swatch_names[] = {"FlatShadow", "FlatCorners", "TextureStretch", "TextureTile", "TextureBright"};
    for (int i = 0; i < 5; ++i) {
        auto* p = styles->make_child<Panel>(swatch_names[i]);
        p->set_panel_style(swatches[i]);
        p->set_h_size_flags(SIZE_EXPAND_FILL);
    }

    // Images: stretch modes, a region, and the fallback for a missing file.
    heading(*column, "图片 TextureRect");
    auto* images = column->make_child<HBox>("Images");
    images->set_separation(10);
    images->set_custom_minimum_size({0, 80});
    const StretchMode modes[] = {StretchMode::Scale, StretchMode::Tile, StretchMode::KeepAspectCentered,
                                 StretchMode::KeepAspectCovered};
    for (StretchMode mode : modes) {
        auto* cell = images->make_child<PanelContainer>();
        cell->set_panel_style(flat(Color::hex("#0f1819"), 0, 1, Color::hex("#5e8f94"), 2));
        cell->set_h_size_flags(SIZE_EXPAND_FILL);
        // The first frame of the sheet, the same for each mode, so that the cells differ by
        // stretch mode alone.
        auto* image = cell->make_child<TextureRect>(SpriteFrames::cell(slime, 0, 0, {32, 32}));
        image->set_stretch_mode(mode);
        // The small art is shown enlarged; nearest sampling keeps its pixels sharp where linear
        // sampling would blur them.
        image->set_texture_filter(TextureFilter::Nearest);
    }
    auto* missing = images->make_child<TextureRect>(TextureRegion(textures.load("assets/demo/missing.png")), "Missing");
    // Given outright, so the size of this cell does not depend on whatever picture stands in for
    // the file.
    missing->set_custom_minimum_size({80, 80});
    missing->set_texture_filter(TextureFilter::Nearest);

    // Bars, a grid of colour swatches (modulate above 1), a scroll list.
    heading(*column, "进度条 · 网格 · 滚动");
    auto* row = column->make_child<HBox>("Row");
    row->set_separation(12);
    auto* bars = row->make_child<VBox>("Bars");
    bars->set_h_size_flags(SIZE_EXPAND_FILL);
    for (double value : {30.0, 75.0, 100.0}) {
        auto* bar = bars->make_child<ProgressBar>();
        bar->set_value(value);
        bar->set_custom_minimum_size({0, 22});
        bar->set_fill_style(flat(Color::hex("#e43b3f"), 4, 0, Color::black(), 0));
        bar->set_background_style(flat(Color::hex("#222222"), 4, 2, Color::hex("#555555"), 0));
        // Shows the number on the middle bar alone. Comparing doubles for equality is exact here,
        // as both sides come from the same literal.
        bar->set_show_percentage(value == 75.0);
    }
    // Four columns turn the eight swatches into two rows; i >= 4 is the second row, which is the
    // brightened one.
    auto* grid = row->make_child<GridContainer>(4, "Grid");
    grid->set_separation(4, 4);
    const char* hexes[] = {"#8b7850", "#668d77", "#796e8c", "#5d8990", "#52666a", "#7f8f57", "#88a36b", "#5e8f94"};
    for (int i = 0; i < 8; ++i) {
        auto* swatch = grid->make_child<ColorRect>(Color::hex(hexes[i]));
        swatch->set_custom_minimum_size({34, 34});
        if (i >= 4) swatch->set_modulate(Color::rgb(1.5f, 1.5f, 1.5f));  // brighter than white
    }
    auto* scroll = row->make_child<ScrollContainer>("Scroll");
    scroll->set_custom_minimum_size({200, 100});
    auto* list = scroll->make_child<VBox>("List");
    for (int i = 1; i <= 12; ++i) label(*list, "第 " + std::to_string(i) + " 行 · row", 16);
    // How far the list can scroll depends on its laid-out height, so the layout is forced before
    // the offset is set. Twelve rows at size 16 are well over the 100 of the view.
    scroll->layout_now();
    scroll->set_scroll_vertical(37);

    // Sprites, a filled polygon group (a hat) and a textured rope.
    heading(*column, "精灵 · 多边形 · 线");
    auto* stage = column->make_child<Panel>("Stage");
    stage->set_custom_minimum_size({0, 170});
    stage->set_panel_style(flat(Color::hex("#243436"), 8, 0, Color::black(), 0));
    // One set of frames for the three sprites; each sprite keeps its own current frame.
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("idle", 6, true);
    for (int f = 0; f < 4; ++f) frames->add_frame("idle", SpriteFrames::cell(slime, f, 0, {32, 32}));
    for (int i = 0; i < 3; ++i) {
        auto* sprite = stage->make_child<AnimatedSprite>("Slime" + std::to_string(i));
        sprite->set_sprite_frames(frames);
        sprite->play("idle");
        // Comes after play so that starting the animation cannot undo it. The sprites show frames
        // 0, 1 and 2, three different poses in one picture.
        sprite->set_frame(i);
        sprite->set_texture_filter(TextureFilter::Nearest);
        // The centres lie at x = 70, 180 and 290, to the left of the hat and the lines.
        sprite->set_position({70.0f + 110.0f * float(i), 80});
        sprite->set_scale(i == 1 ? Vec2{-3, 3} : Vec2{3, 2.5f});  // the middle one mirrored
        if (i == 2) sprite->set_rotation(0.3f);
    }
    // A bare node used as a group: its position and scale apply to all the polygons below, whose
    // points are given around its origin. The brim, 38 units wide, becomes about 91 wide at a
    // scale of 2.4.
    auto* hat = stage->make_child<Node>("Hat");
    hat->set_position({470, 70});
    hat->set_scale({2.4f, 2.4f});
    // Listed from back to front. A dark shape comes before the slightly smaller bright one that
    // lies on it, and what stays visible is the outline: the brim's inner strip leaves 2 units of
    // dark on each side. In the reverse order the dark shapes would hide the bright ones.
    const struct {
        const char* color;
        std::vector<Vec2> points;
    } parts[] = {
        {"#6f1820", {{-15, 6}, {-13, -2}, {-7, -9}, {5, -10}, {14, -4}, {16, 6}}},
        {"#e43b3f", {{-12, 5}, {-10, -1}, {-5, -7}, {4, -8}, {11, -3}, {13, 5}}},
        {"#6f1820", {{-19, 5}, {19, 5}, {19, 11}, {-19, 11}}},
        {"#ff5550", {{-17, 7}, {17, 7}, {17, 9}, {-17, 9}}},
        {"#ff5550", {{-8, -12}, {-4, -16}, {1, -15}, {3, -10}, {-2, -7}, {-7, -8}}},
    };
    for (const auto& part : parts) hat->make_child<Polygon>(part.points, Color::hex(part.color));
    auto* line = stage->make_child<Line>(std::vector<Vec2>{{420, 140}, {660, 110}}, 10.0f, "Rope");
    line->set_texture(TextureRegion(rope), LineTextureMode::Tile);
    line->set_antialiased(true);
    // Three points and no texture, to show a bend and a plain colour next to the straight,
    // textured rope.
    auto* plain = stage->make_child<Line>(std::vector<Vec2>{{560, 20}, {660, 60}, {600, 90}}, 4.0f, "Plain");
    plain->set_color(Color::hex("#ffe36e"));
    plain->set_antialiased(true);

    // A centred badge on top (z above its siblings) with a label that lets touches through.
    auto* badge_holder = page->make_child<CenterContainer>("BadgeHolder");
    badge_holder->set_anchors_and_offsets_preset(LayoutPreset::BottomWide);
    // Must follow the preset, which sets offsets of its own. Measured from the bottom edge, the
    // strip runs from 70 to 10 above it and is 60 high.
    badge_holder->set_offsets(0, -70, 0, -10);
    auto* badge = badge_holder->make_child<PanelContainer>("Badge");
    badge->set_panel_style(frame_style(frame, Color::hex("#8b7850")));
    badge->set_z_index(10);
    auto* badge_text = label(*badge, "z 10 · 居中徽章", 20, Color::hex("#fff1c8"));
    badge_text->set_h_align(HAlign::Center);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "engine_demo.png";
    engine::Harness harness;
    // Checked before build_page, which uses the harness's resources straight away.
    if (!harness.ok()) {
        std::fprintf(stderr, "engine_demo: no renderer: %s\n", harness.error().c_str());
        return 1;
    }
    build_page(harness);
    // Lets the layout settle first: the hover position below is worked out from the button's size
    // and place, which are not final until then.
    harness.step(2);
    // Show the hover and focus states the way a player makes them.
    if (auto* hover = harness.find<engine::Control>("HoverButton"))
        harness.move_to(hover->to_global(hover->size() * 0.5f));
    if (auto* focus = harness.find<engine::Control>("FocusButton")) focus->grab_focus();
    // Gives the page time to take in the pointer and the focus; a capture made at once could still
    // show both buttons in their normal state.
    harness.step(2);
    const engine::CaptureStatus status = harness.capture(out);
    std::printf("engine_demo: %s -> %s\n", out.c_str(), engine::capture_status_text(status));
    // Exit status 2 means that the capture failed, as against 1 for no renderer. The status text
    // is printed in both cases.
    return status == engine::CaptureStatus::Ok ? 0 : 2;
}
