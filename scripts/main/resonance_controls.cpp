/*
 * Draws the battle page's resonance strip from the model and opens a modal panel that explains the
 * rules. One refresh reads the points and the tuned icon and sets the button, the status text, the
 * progress cells and the icon choices from them, so the widgets hold no state of their own. A
 * choice travels the other way: the toggle handler asks the model to tune and, if it agrees,
 * triggers a full refresh that redraws the strip. The rules panel only shows fixed text and is
 * closed through Main's overlay.
 */
#include "scripts/main/resonance_controls.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/battle_console_theme.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color STATUS_IDLE = Color::hex("#9bb9b0");
const Color STATUS_CHAIN = Color::hex("#ffe18a");
const Color STATUS_BURST = Color::hex("#ff9b72");
const Color CELL_MINT = Color::hex("#85d8c2");
const Color CELL_YELLOW = Color::hex("#ffe36e");
const Color CELL_ORANGE = Color::hex("#ff8f61");
const Color CELL_DARK = Color::hex("#304a4c");
const Color TOAST = Color::hex("#92fff0");
const Color HEADING = Color::hex("#ffe18a");
const Color BODY = Color::hex("#e6fff6");
const Color TITLE = Color::hex("#fff1c8");
const Color SECTION_TINT = Color::hex("#8fb3aa");
// The modal panel, darkened so the outlined texts stand out from the light panel image.
const Color PANEL_TINT = Color(0.32f, 0.38f, 0.42f);

// RGB at 65 %, alpha untouched: the choice reads as unavailable but keeps its shape.
constexpr float DISABLED_FACTOR = 0.65f;
// Both thresholds come from the model, so colours and status follow it; the numbers written out in
// the texts of this file do not.
constexpr std::int64_t BURST_POINTS = BattleModel::RESONANCE_MAX_POINTS;
constexpr std::int64_t TUNE_POINTS = BattleModel::RESONANCE_TUNE_POINTS;

// The name shown for the tuned icon; "共鸣" stands in while none is tuned.
std::string tuned_name(std::string_view tuned) {
    const std::string_view name = ContentDB::icon_name(tuned);
    return name.empty() ? std::string("共鸣") : std::string(name);
}

std::string status_text(std::int64_t points, std::string_view tuned) {
    // Below the tuning threshold the tuned icon is not looked at, even if one is set.
    if (points < TUNE_POINTS) return "3个转轮图案\n都不同则共鸣+1";
    const std::string name = tuned_name(tuned);
    if (points >= BURST_POINTS) return name + "连锁 III\n下一次转动爆发";
    char text[128];
    std::snprintf(text, sizeof text, "%s连锁 %s\n再%lld次不同升级", name.c_str(), points == TUNE_POINTS ? "I" : "II",
                  static_cast<long long>(BURST_POINTS - points));
    return text;
}

Color status_color(std::int64_t points) {
    // The higher threshold is tested first, since points that reach it also pass the lower one.
    if (points >= BURST_POINTS) return STATUS_BURST;
    return points >= TUNE_POINTS ? STATUS_CHAIN : STATUS_IDLE;
}

// The colour depends on the total, not on the cell, so all lit cells change together when a
// threshold is crossed.
Color lit_cell_color(std::int64_t points) {
    if (points >= BURST_POINTS) return CELL_ORANGE;
    return points >= TUNE_POINTS ? CELL_YELLOW : CELL_MINT;
}

// The chain text an icon releases at the coming stage: points - 2, kept within I to III.
std::string coming_chain_text(std::string_view icon, std::int64_t points) {
    // An icon without a chain entry gives an empty text, and its tooltip then ends after the
    // separator.
    const auto found = Main::RESONANCE_CHAIN_DESCRIPTIONS.find(icon);
    if (found == Main::RESONANCE_CHAIN_DESCRIPTIONS.end()) return {};
    // Four points give stage 2 and so index 1. The clamp also keeps the index within 0 to 2 when
    // the points fall outside 3 to 5.
    const std::int64_t stage = std::clamp<std::int64_t>(points - 2, 1, 3);
    return found->second[std::size_t(stage - 1)];
}

}  // namespace

// Shown in this order by the rules panel. The cell counts and the life cost are part of the
// wording, so they must be edited along with the model's rules.
const std::array<ResonanceControls::RuleSection, 3> ResonanceControls::RULE_SECTIONS = {{
    {"1  什么时候能勾选", "每次转出三个不同图案，就会点亮一格。\n点亮三格后开放选择，并自动勾选裂刃。"},
    {"2  勾选后有什么效果",
     "每次转动都包含所选图案，并额外消耗 1 点生命。\n三、四、五格会依次释放该图案的 I、II、III 段专属连锁。"},
    {"3  幸运三同与最终爆发",
     "未满五格也可能偶遇幸运三同，且完整保留共鸣。\n点亮五格后的下一转必定出现三个所选图案，随后清空进度。"},
}};

// Only a reference is kept, so the Main object must outlive this one.
ResonanceControls::ResonanceControls(Main& main) : main_(main) {}

// Builds each of the two dimmed skins on first use and keeps it in its slot, so later refreshes
// share it. battle_page is dereferenced without a check here; the caller must have made sure it
// exists.
const engine::StyleRef& ResonanceControls::_disabled_skin(bool pressed) {
    engine::StyleRef& slot = pressed ? disabled_rune_selected_ : disabled_rune_;
    if (!slot) {
        auto skin = battle_console_theme::style(main_.battle_page->styles().textures(), pressed ? "rune_selected" : "rune");
        skin->set_content_margin_all(8);
        skin->set_tint(Color(DISABLED_FACTOR, DISABLED_FACTOR, DISABLED_FACTOR, 1.0f));
        slot = std::move(skin);
    }
    return slot;
}

// Safe to call at any time: without a model or page it does nothing, and each widget is skipped on
// its own if it is gone.
void ResonanceControls::_refresh_resonance_button() {
    if (!main_.model || !main_.battle_page) return;
    BattlePage& page = *main_.battle_page;
    const BattleModel& model = *main_.model;
    const std::int64_t points = model.resonance_points();
    const std::string& tuned = model.resonance_tuned_icon;

    if (engine::Button* button = page.resonance_button.get()) {
        button->set_text("共鸣");
        button->set_disabled(main_.busy);
        char tooltip[96];
        std::snprintf(tooltip, sizeof tooltip, "查看共鸣规则 · 当前进度 %lld/5", static_cast<long long>(points));
        button->set_tooltip_text(tooltip);
    }
    if (engine::Label* status = page.resonance_status_label.get()) {
        status->set_text(status_text(points, tuned));
        status->set_font_color(status_color(points));
    }
    // Cell i is lit while i is below the points: 3 points light cells 0, 1 and 2. Points beyond
    // the number of cells simply light them all.
    for (std::size_t i = 0; i < page.resonance_progress_cells.size(); ++i) {
        if (engine::ColorRect* cell = page.resonance_progress_cells[i].get()) {
            cell->set_color(std::int64_t(i) < points ? lit_cell_color(points) : CELL_DARK);
        }
    }

    // The model's permission and an idle page are both needed; while busy, every choice is locked
    // whatever the points.
    const bool usable = model.can_tune_resonance() && !main_.busy;
    for (std::string_view icon : ContentDB::ICONS) {
        const auto found = page.resonance_choice_buttons.find(icon);
        if (found == page.resonance_choice_buttons.end()) continue;
        engine::CheckBox* choice = found->second.get();
        if (!choice) continue;
        const bool chosen = icon == tuned;
        choice->set_disabled(!usable);
        // Silent: this refresh also runs inside the toggle handler, which must not re-enter.
        choice->set_pressed_no_signal(chosen);
        // The disabled look has to be picked again on each refresh, because the tuned icon keeps
        // its selected skin even while locked.
        choice->set_style("disabled", _disabled_skin(chosen));
        const std::string name(ContentDB::icon_name(icon));
        choice->set_tooltip_text(usable ? "选择" + name + " · " + coming_chain_text(icon, points)
                                        : name + " · 继续积攒共鸣后可选");
    }
}

// Acts on ticks only. An untick returns at once, so this handler never clears the tuned icon.
void ResonanceControls::_on_resonance_choice_toggled(bool pressed, const std::string& icon) {
    if (!pressed || main_.busy || !main_.model) return;
    // The model has the last word: when it refuses, there is no sound, refresh or toast.
    if (!main_.model->tune_resonance(icon)) return;
    main_._play_sfx("resonance_tune");
    main_._refresh_all();
    main_._show_toast("已选择" + std::string(ContentDB::icon_name(icon)) + " · 下一转会额外消耗生命", TOAST);
}

void ResonanceControls::_show_resonance_tuning() {
    // An overlay that is already open blocks this one, so repeated presses cannot stack panels.
    if (main_.busy || main_.overlay_open() || !main_.overlay_layer || !main_.battle_page) return;
    StyleHelpers& styles = main_.battle_page->styles();
    main_._play_sfx("ui_confirm");
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);

    // The shade is the root of the whole dialog and covers the full view; the panel and its
    // contents are its children.
    auto* shade = main_.overlay_layer->add_child(
        std::make_unique<engine::ColorRect>(Color(0.01f, 0.02f, 0.035f, 0.82f), "ResonanceRules"));
    shade->set_rect(engine::Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    auto* panel = shade->add_child(std::make_unique<engine::PanelContainer>("ResonancePanel"));
    panel->set_panel_style(styles._pixel_panel_style(PANEL_TINT, 30));
    // Centred by fixed numbers: 62 + 596 + 62 = 720 across and 315 + 650 + 315 = 1280 down.
    // Another view size needs a new rect.
    panel->set_rect(engine::Rect2(62, 315, 596, 650));
    auto* column = panel->add_child(std::make_unique<engine::VBox>("ResonanceColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(16);

    auto title = StyleHelpers::_label("共鸣：选择、专属连锁与爆发", 20, TITLE);
    title->set_name("ResonanceTitle");
    title->set_h_align(engine::HAlign::Center);
    column->add_child(std::move(title));

    for (std::size_t i = 0; i < RULE_SECTIONS.size(); ++i) {
        const std::string suffix = std::to_string(i);
        auto* section = column->add_child(std::make_unique<engine::PanelContainer>("ResonanceRuleSection" + suffix));
        auto style = styles._pixel_panel_style(SECTION_TINT, 30);
        style->set_content_margin(engine::SIDE_LEFT, 18);
        style->set_content_margin(engine::SIDE_RIGHT, 18);
        style->set_content_margin(engine::SIDE_TOP, 12);
        style->set_content_margin(engine::SIDE_BOTTOM, 12);
        section->set_panel_style(style);
        section->set_custom_minimum_size({0, 116});
        auto* lines = section->add_child(std::make_unique<engine::VBox>("Lines"));
        lines->set_separation(6);
        auto heading = StyleHelpers::_label(std::string(RULE_SECTIONS[i].heading), 15, HEADING);
        heading->set_name("Heading");
        lines->add_child(std::move(heading));
        auto body = StyleHelpers::_label(std::string(RULE_SECTIONS[i].body), 11, BODY);
        // The first body has no suffix, the others end in 1 and 2; code that looks them up by name
        // must allow for that.
        body->set_name(i == 0 ? std::string("ResonanceDescription") : "ResonanceDescription" + suffix);
        body->set_wrap(true);
        body->set_line_spacing(3);
        lines->add_child(std::move(body));
    }

    auto* back = column->add_child(std::make_unique<engine::Button>("返回", "ResonanceBack"));
    styles._style_button(*back, Color::white(), Color::white(), 18);
    back->set_custom_minimum_size({220, 60});
    back->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The handler captures Main itself rather than this object, so it does not depend on the
    // controls.
    Main& m = main_;
    back->pressed.connect(m, [&m] { m._clear_overlay(); });
}

}  // namespace orvane
