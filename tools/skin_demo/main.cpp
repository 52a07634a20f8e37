// The skin demo: every skin of the game and every button state on one 720 × 1280 page, built
// headless on the generated art and captured to a PNG (the first argument, "skin_demo.png" by
// default). It doubles as a guide: each block shows one skin the way a page uses it.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/testing/harness.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/theme.hpp"
#include "scripts/battle_console_theme.hpp"
#include "scripts/dialog_theme.hpp"
#include "scripts/exploration_codex_theme.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/river_theme.hpp"
#include "scripts/satchel_theme.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using orvane::StyleHelpers;

struct Page {
    explicit Page(engine::Harness& harness) : h(harness), styles(harness.textures()) {}

    engine::Harness& h;
    StyleHelpers styles;
    engine::Control* root = nullptr;
    std::string hover_name;  // one pointer: one hovered button
    std::string focus_name;

    engine::TextureCache& textures() { return h.textures(); }

    engine::Label* label(const std::string& text, int size, Color color, Rect2 rect) {
        auto* l = root->add_child(StyleHelpers::_label(text, size, color));
        l->set_rect(rect);
        return l;
    }
    engine::Label* heading(const std::string& text, float y) {
        return label(text, 13, Color::hex("#ffe36e"), {16, y, 688, 24});
    }
    engine::Button* button(const std::string& text, const std::string& name, Rect2 rect) {
        auto* b = root->make_child<engine::Button>(text, name);
        b->set_rect(rect);
        return b;
    }
    // Shows a state the way a player makes it: pressed is held as a toggle, hover and focus by
    // pointer and focus after the first frame.
    void show_state(engine::Button& b, int state) {
        switch (state) {
            case 1: hover_name = b.name(); break;
            case 2:
                b.set_toggle_mode(true);
                b.set_pressed_no_signal(true);
                break;
            case 3: b.set_disabled(true); break;
            case 4: focus_name = b.name(); break;
            default: break;
        }
    }
};

const char* STATE_NAMES[] = {"普通", "悬停", "按下", "禁用", "焦点"};

void common_buttons(Page& p, float y) {
    p.heading("通用像素按钮 _style_button：普通 · 悬停 · 按下 · 禁用 · 焦点", y);
    for (int i = 0; i < 5; ++i) {
        engine::Button* b = p.button(STATE_NAMES[i], std::string("Pixel") + std::to_string(i),
                                     {16.0f + 138.0f * float(i), y + 30, 128, 56});
        p.styles._style_button(*b, Color::white(), Color::white(), 14);
        p.show_state(*b, i);
    }
    // Tinted fills, one translucent, and the resonance button with its icon child.
    const Color fills[] = {Color::hex("#e0a060"), Color::hex("#90d070"), Color::rgb(1, 1, 1, 0.5f)};
    const char* fill_names[] = {"橙色", "绿色", "半透明"};
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = p.button(fill_names[i], std::string("Fill") + std::to_string(i),
                                     {16.0f + 138.0f * float(i), y + 96, 128, 56});
        p.styles._style_button(*b, fills[i], Color::black(), 14);
    }
    for (int i = 0; i < 2; ++i) {
        engine::Button* b = p.button("共鸣", std::string("Resonance") + std::to_string(i),
                                     {430.0f + 140.0f * float(i), y + 96, 130, 60});
        p.styles._style_resonance_button(*b);
        if (i == 1) p.show_state(*b, 2);
    }
}

void console_buttons(Page& p, float y) {
    p.heading("战斗控制台 battle_console_theme：按钮 · 符文 · 面板", y);
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = p.button(STATE_NAMES[i], std::string("Console") + std::to_string(i),
                                     {16.0f + 112.0f * float(i), y + 30, 104, 60});
        orvane::battle_console_theme::button(p.textures(), *b, StyleHelpers::_display_font_size(13));
        p.show_state(*b, i);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Button* r = p.button(std::to_string(i + 1), std::string("Rune") + std::to_string(i),
                                     {470.0f + 80.0f * float(i), y + 30, 64, 60});
        orvane::battle_console_theme::button(p.textures(), *r, StyleHelpers::_display_font_size(14), "rune");
        if (i == 1) p.show_state(*r, 2);
        if (i == 2) p.show_state(*r, 3);
    }
    const char* kinds[] = {"frame", "header", "player_water", "console", "reel", "slot", "vitals", "player_grass",
                           "room_stone"};
    for (int i = 0; i < 9; ++i) {
        auto* panel = p.root->make_child<engine::Panel>(std::string("ConsolePanel_") + kinds[i]);
        panel->set_rect({16.0f + 77.0f * float(i), y + 100, 70, 70});
        panel->set_panel_style(orvane::battle_console_theme::style(p.textures(), kinds[i]));
        panel->set_texture_filter(engine::TextureFilter::Nearest);
    }
}

void satchel_skin(Page& p, float y) {
    p.heading("行囊 satchel_theme：橄榄 · 棕色 · 按下 · 禁用 · 口袋 · 名牌", y);
    const char* kinds[] = {"button_olive", "button_brown", "button_olive", "button_brown"};
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = p.button(i < 2 ? "装备" : STATE_NAMES[i], std::string("Satchel") + std::to_string(i),
                                     {16.0f + 120.0f * float(i), y + 30, 112, 60});
        orvane::satchel_theme::apply(p.textures(), *b, StyleHelpers::_display_font_size(14), kinds[i]);
        b->add_constant_override("outline_size", 4);  // the root theme's outline
        p.show_state(*b, i == 2 ? 2 : (i == 3 ? 3 : 0));
    }
    auto* pocket = p.root->make_child<engine::Panel>("Pocket");
    pocket->set_rect({500, y + 30, 96, 150});
    pocket->set_panel_style(orvane::satchel_theme::style(p.textures(), "pocket"));
    pocket->set_texture_filter(engine::TextureFilter::Nearest);
    auto* plate = p.root->make_child<engine::Panel>("Nameplate");
    plate->set_rect({16, y + 100, 300, 48});
    plate->set_panel_style(orvane::satchel_theme::style(p.textures(), "nameplate"));
    plate->set_texture_filter(engine::TextureFilter::Nearest);
    p.label("铁皮护甲 · 传说", 14, orvane::satchel_theme::INK, {44, y + 108, 260, 30});
    auto* bag = p.root->make_child<engine::Panel>("BackpackPanel");
    bag->set_rect({610, y + 30, 94, 150});
    bag->set_panel_style(orvane::satchel_theme::style(p.textures(), "backpack_panel"));
}

void dialog_skin(Page& p, float y) {
    p.heading("对话 dialog_theme：选项卡 · 确认 · 标题板 · 详情", y);
    for (int i = 0; i < 3; ++i) {
        engine::Button* card = p.button("", std::string("Choice") + std::to_string(i), {16.0f + 96.0f * float(i), y + 30, 88, 120});
        orvane::dialog_theme::choice(p.textures(), *card, i == 1);
        card->set_texture_filter(engine::TextureFilter::Nearest);
    }
    engine::Button* ok = p.button("确认", "Confirm", {310, y + 30, 340, 72});
    orvane::dialog_theme::confirm(p.textures(), *ok, StyleHelpers::_display_font_size(16));
    auto* title = p.root->make_child<engine::Panel>("TitlePlate");
    title->set_rect({310, y + 110, 180, 50});
    title->set_panel_style(orvane::dialog_theme::panel(p.textures(), "title"));
    auto* details = p.root->make_child<engine::Panel>("Details");
    details->set_rect({500, y + 110, 150, 50});
    details->set_panel_style(orvane::dialog_theme::panel(p.textures(), "details"));
}

void river_skin(Page& p, float y) {
    p.heading("河湾 river_theme：羊皮纸 · 订单 · 插图 · 按钮", y);
    orvane::river_theme::frame(p.textures(), *p.root, {16, y + 30, 200, 130}, true);
    orvane::river_theme::frame(p.textures(), *p.root, {226, y + 30, 140, 130}, false);
    orvane::river_theme::art(p.textures(), *p.root, "assets/ui/river/guide_art.png", {36, y + 44, 160, 100});
    const bool primary[] = {true, false};
    const char* texts[] = {"接受", "稍后"};
    for (int i = 0; i < 2; ++i) {
        engine::Button* b = p.button(texts[i], std::string("River") + std::to_string(i), {380.0f + 164.0f * float(i), y + 30, 154, 80});
        orvane::river_theme::button(p.textures(), *b, StyleHelpers::_display_font_size(16), primary[i]);
        b->add_constant_override("outline_size", 4);
    }
}

void codex_skin(Page& p, float y) {
    p.heading("图鉴 exploration_codex_theme：卡片 · 标题 · 摘要 · 页签 · 返回", y);
    orvane::exploration_codex_theme::frame(p.textures(), *p.root, "card", {16, y + 30, 110, 140}, "CodexCard");
    orvane::exploration_codex_theme::frame(p.textures(), *p.root, "title", {136, y + 30, 300, 60}, "CodexTitle");
    p.label("探索图鉴", 16, orvane::exploration_codex_theme::INK, {240, y + 44, 200, 30});
    orvane::exploration_codex_theme::frame(p.textures(), *p.root, "summary", {136, y + 100, 300, 70}, "CodexSummary");
    const char* kinds[] = {"tab", "tab_active", "return", "return"};
    const char* texts[] = {"怪物", "地区", "返回", "禁用"};
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = p.button(texts[i], std::string("Codex") + std::to_string(i),
                                     {450.0f + 130.0f * float(i % 2), y + 30 + 72.0f * float(i / 2), 120, 64});
        orvane::exploration_codex_theme::button(p.textures(), *b, kinds[i], StyleHelpers::_display_font_size(14));
        if (i == 3) p.show_state(*b, 3);
    }
}

void panels_and_bars(Page& p, float y) {
    p.heading("面板 · 进度条 · 图集 · 下拉箭头", y);
    const Color tints[] = {Color::hex("#5e8f94"), Color::hex("#8b7850"), Color::hex("#6f1820")};
    for (int i = 0; i < 3; ++i) {
        auto* panel = p.root->make_child<engine::Panel>(std::string("PixelPanel") + std::to_string(i));
        panel->set_rect({16.0f + 120.0f * float(i), y + 30, 110, 80});
        panel->set_panel_style(i == 0 ? engine::StyleRef(p.styles._panel_style(tints[i], Color::black(), 2, 8))
                                      : engine::StyleRef(p.styles._pixel_panel_style(tints[i], i == 2 ? 24 : 28)));
    }
    struct BarLook {
        const char* base;
        const char* fill;
        Color tint;
        double value;
        float height;
    };
    const BarLook bars[] = {
        {"assets/ui/pixel/small_bar_base.png", "assets/ui/pixel/big_bar_fill.png", Color::hex("#e43b3f"), 72, 24},
        {"assets/ui/pixel/small_bar_base.png", "assets/ui/pixel/small_bar_fill.png", Color::hex("#6cc8f0"), 40, 16},
    };
    for (int i = 0; i < 2; ++i) {
        auto* bar = p.root->make_child<engine::ProgressBar>(std::string("Bar") + std::to_string(i));
        bar->set_rect({390, y + 30 + 34.0f * float(i), 314, bars[i].height});
        bar->set_background_style(p.styles._bar_style(bars[i].base, Color::white()));
        bar->set_fill_style(p.styles._bar_style(bars[i].fill, bars[i].tint));
        bar->set_value(bars[i].value);
    }
    auto* monster = p.root->make_child<engine::ProgressBar>("MonsterBar");
    monster->set_rect({390, y + 98, 200, 12});
    monster->set_background_style(p.styles._monster_bar_style("assets/ui/pixel/monster_bar_round_fill.png",
                                                              Color::rgb(0.2f, 0.2f, 0.2f), Color::white()));
    monster->set_fill_style(p.styles._monster_bar_style("assets/ui/pixel/monster_bar_round_fill.png", Color::white(),
                                                        Color::white()));
    monster->set_value(55);
    auto* arrow = p.root->make_child<engine::TextureRect>(engine::TextureRegion(p.styles._equipment_dropdown_arrow()),
                                                          "DropdownArrow");
    arrow->set_rect({620, y + 90, 44, 28});
    arrow->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    arrow->set_texture_filter(engine::TextureFilter::Nearest);
    auto* atlas = p.root->make_child<engine::TextureRect>(
        p.styles._atlas_texture("assets/ui/satchel/stitched_frame.png", {0, 0, 160, 80}), "Atlas");
    atlas->set_rect({600, y + 98, 16, 16});
    atlas->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
}

void build(Page& p) {
    auto* page = p.h.add(std::make_unique<engine::Control>("SkinDemo"));
    page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    page->make_child<engine::ColorRect>(Color::hex("#1c2a2c"), "Background")
        ->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    p.root = page;
    auto* title = p.label("皮肤演示 · 每种皮肤与按钮状态", 20, Color::hex("#fff1c8"), {0, 12, 720, 36});
    title->set_h_align(engine::HAlign::Center);
    common_buttons(p, 56);
    console_buttons(p, 230);
    satchel_skin(p, 420);
    dialog_skin(p, 618);
    river_skin(p, 790);
    codex_skin(p, 960);
    panels_and_bars(p, 1140);
}

// A dialog as the level-up overlay builds it: a dimmed layer, the centred shell with its title
// plate, a row of choice cards and the confirm button.
void dialog_page(Page& p) {
    auto* layer = p.h.add(std::make_unique<engine::Control>("Overlay"));
    layer->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    layer->make_child<engine::ColorRect>(Color::rgb(0, 0, 0, 0.6f), "Dim")
        ->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    engine::VBox* column = orvane::dialog_theme::create(
        p.textures(), *layer, StyleHelpers::_label("升级！选择一项", 18, Color::hex("#fff1c8")), "LevelUpDialog");
    auto* cards = column->make_child<engine::HBox>("Cards");
    cards->set_separation(12);
    const char* names[] = {"锋刃", "回春", "坚盾"};
    for (int i = 0; i < 3; ++i) {
        auto* card = cards->make_child<engine::Button>(names[i], std::string("Card") + std::to_string(i));
        card->set_custom_minimum_size({0, 200});
        card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        card->set_font_size(StyleHelpers::_display_font_size(16));
        card->add_constant_override("outline_size", 4);
        orvane::dialog_theme::choice(p.textures(), *card, i == 1);
        card->set_texture_filter(engine::TextureFilter::Nearest);
    }
    auto* confirm = column->make_child<engine::Button>("确认", "Confirm");
    confirm->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    orvane::dialog_theme::confirm(p.textures(), *confirm, StyleHelpers::_display_font_size(16));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "skin_demo.png";
    engine::Harness harness;
    if (!harness.ok()) {
        std::fprintf(stderr, "skin_demo: no renderer: %s\n", harness.error().c_str());
        return 1;
    }
    Page page(harness);
    build(page);
    harness.step(2);
    if (auto* c = harness.find<engine::Control>(page.hover_name)) harness.move_to(c->to_global(c->size() * 0.5f));
    if (auto* c = harness.find<engine::Control>(page.focus_name)) c->grab_focus();
    harness.step(3);
    for (const std::string& missing : harness.textures().failed_loads())
        std::fprintf(stderr, "skin_demo: missing image %s\n", missing.c_str());
    const engine::CaptureStatus status = harness.capture(out);
    std::printf("skin_demo: %s -> %s\n", out.c_str(), engine::capture_status_text(status));

    // The second capture: a dialog over the page.
    const std::string dialog_out = out.substr(0, out.rfind('.')) + "_dialog.png";
    dialog_page(page);
    harness.step(3);
    const engine::CaptureStatus dialog_status = harness.capture(dialog_out);
    std::printf("skin_demo: %s -> %s\n", dialog_out.c_str(), engine::capture_status_text(dialog_status));
    return status == engine::CaptureStatus::Ok && dialog_status == engine::CaptureStatus::Ok ? 0 : 2;
}
