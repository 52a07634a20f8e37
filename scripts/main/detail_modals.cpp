/*
 * Builds the read-only detail windows over the battle page: the basic rules, the damage table of
 * one reel icon, the mechanics of one monster and the effect of one charm. Each opener first asks
 * a shared guard, checks its index if it takes one, plays the confirm sound, and has a common
 * builder make the shade, panel and titled column. It then appends its own content from top to
 * bottom and finishes with the close button, which clears the overlay. Texts are rendered from the
 * battle model and content tables at opening time, so an open window keeps the values it was built
 * with.
 */
#include "scripts/main/detail_modals.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color TITLE = Color::hex("#fff1c8");
const Color TEXT = Color::hex("#e6fff6");
const Color PALE = Color::hex("#d0d6b3");
const Color NOTE = Color::hex("#91aaa2");
const Color ACCENT = Color::hex("#ffe18a");
const Color ROW_TINT = Color::hex("#8fb3aa");
// The modal panel, darkened so the outlined texts stand out from the light panel image.
const Color PANEL_TINT = Color(0.32f, 0.38f, 0.42f);

// Replaces each "%d" or "%s" of `pattern` with the next of `values`, and "%%" with "%".
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
    // Scans byte by byte, which suits the Chinese patterns because in UTF-8 the byte of '%' never
    // occurs inside a multi-byte character. With "降低 %d%%" and "30" the result is "降低 30%".
    // Inserted values are not scanned again, so a '%' inside one stays as it is.
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (kind == 'd' || kind == 's') {
                // When the values run out, the placeholder is dropped and nothing replaces it;
                // surplus values are ignored. The mechanic lines rely on the second rule, since
                // they always pass two values.
                if (next != values.end()) out += *next++;
                ++i;
                continue;
            }
        }
        // Also reached by a '%' at the very end or before any other letter, which is copied
        // unchanged.
        out += pattern[i];
    }
    return out;
}

std::string num(std::int64_t value) { return std::to_string(static_cast<long long>(value)); }

// One mechanic line: it shows when `field` (a whole number) is above 0, or, for a flag, when
// the flag is set. Its placeholders take `value` (the field itself when empty) and `second`.
struct MechanicLine {
    // The views point at string literals in the table below, so a row must not be built from a
    // temporary string.
    std::string_view field;
    bool flag;
    std::string_view pattern;
    std::string_view value = {};
    std::string_view second = {};
};

// The fixed order of the mechanic lines. They read the base fields, never the "phase_" ones.
constexpr std::array<MechanicLine, 20> MECHANIC_LINES = {{
    {"residual_left", false, "残响：受到致命伤害时保留 1 点生命，可触发 %d 次。"},
    {"cost_aura", false, "时耗光环：存活时，每次转动额外消耗 %d 点生命。"},
    {"heal_on_death", false, "掉落血包：被击败后，诺伊恢复 %d 点生命。"},
    {"ally_reduce", false, "保护同伴：使其他怪物受到的伤害降低 %d%%。"},
    {"refresh_shield", false, "刷新护盾：每轮开始获得 %d 点护盾。"},
    {"ally_shield", false, "同伴护盾：每轮为其他怪物补充 %d 点护盾。"},
    {"block_first", false, "甲壳：每轮抵挡前 %d 段伤害。"},
    {"heal_others", false, "治疗同伴：每轮为其他怪物恢复 %d 点生命。"},
    {"hatch", false, "孵化：倒计时结束后变为其他怪物，剩余 %d 轮。", "hatch_left"},
    {"warm_nest", true, "暖巢：使场上孵化倒计时额外减少 1。"},
    {"intercept", true, "拦截：每轮首次替同伴承受一段单体攻击。"},
    {"swallow_overflow", true, "吞响：被击败时会吞掉本段攻击的溢出伤害。"},
    {"block_every", false, "周期免疫：每第 %d 段伤害无效。"},
    {"aoe_reduce", false, "范围防护：受到的全体伤害降低 %d%%。"},
    {"single_reduce", false, "单体防护：受到的单体伤害降低 %d%%。"},
    {"damage_cap", false, "伤害上限：每段最多受到 %d 点伤害。"},
    {"periodic_cycle", false, "周期时耗：每 %d 轮使转动额外消耗 %d 点生命。", "periodic_cycle", "periodic_cost"},
    {"link_reduce", false, "同步场：两名首领同时存活时，双方获得伤害减免。"},
    {"phase_shell", false, "半血阶段：首次进入第二阶段时获得 %d 点护盾。"},
    {"phase_cost", false, "半血阶段：转动成本额外增加 %d。"},
}};

constexpr std::string_view NO_MECHANICS = "无特殊机制。按普通伤害规则结算。";

// The second paragraph is two adjacent literals that C++ joins into one. A comma between them
// would make six entries, which the array of five rejects.
constexpr std::array<std::string_view, 5> RULE_PARAGRAPHS = {
    "每次转动消耗生命；三个转轴共用同一套战斗规则。",
    "三个不同图案会积攒共鸣。未攒满时，其他结果不会清空进度；偶尔出现的幸运三同也会完整保留进度。攒满五格后，"
    "下一次必定出现三个所选图案。",
    "点亮三格即可选择共鸣图案，之后每转都会包含它并额外消耗 1 点生命。三到五格会依次释放该图案的三段专属连锁。",
    "通关获得经验；升级强化一个图案并恢复生命。点击怪物切换目标，单体伤害可向右溢出。",
    "通关后可逐级挑战时间债务；敌人生命提高、恢复降低，并周期性提高转动成本。首次清偿获得红装升阶所需的逆时晶核。",
};

// The separator goes only between parts: none after the last, and an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// The column takes ownership of the label; the returned pointer is borrowed, for further settings
// such as wrapping. Mouse input is ignored so that the text does not catch clicks.
engine::Label* add_label(engine::VBox& column, std::string text, int size, Color color, std::string name,
                         engine::HAlign align = engine::HAlign::Center) {
    auto label = StyleHelpers::_label(std::move(text), size, color);
    label->set_name(std::move(name));
    label->set_h_align(align);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return column.add_child(std::move(label));
}

// A wrapping body that takes what height the column has left.
engine::Label* add_body(engine::VBox& column, std::string text, int line_spacing, std::string name,
                        engine::HAlign align) {
    engine::Label* body = add_label(column, std::move(text), 12, TEXT, std::move(name), align);
    body->set_wrap(true);
    body->set_line_spacing(line_spacing);
    body->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return body;
}

}  // namespace

// Linear search of the scale table by icon id. An icon without an entry is drawn at its natural
// size, 1.0.
float DetailModals::detail_icon_scale(std::string_view icon) {
    for (const IconScale& entry : DETAIL_ICON_SCALES) {
        if (entry.icon == icon) return entry.scale;
    }
    return 1.0f;
}

DetailModals::DetailModals(Main& main) : main_(main) {}

// The common precondition of the four openers. Besides refusing to open during a busy phase or
// over another overlay, it proves that the overlay layer, battle page and model exist, which the
// openers then dereference without further checks.
bool DetailModals::_can_open() const {
    return !main_.busy && !main_.overlay_open() && main_.overlay_layer && main_.battle_page && main_.model;
}

// Returns the column that receives the content, already holding the title, or null without a layer
// or page. The openers skip the null test because _can_open has checked the same two pointers.
engine::VBox* DetailModals::_build_rules_modal(const std::string& title) {
    if (!main_.overlay_layer || !main_.battle_page) return nullptr;
    // The layer has to stop mouse input while the window is up, otherwise clicks beside the panel
    // could reach the page below.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(
        std::make_unique<engine::ColorRect>(Color(0.01f, 0.02f, 0.025f, 0.76f), "RulesModal"));
    shade->set_rect(engine::Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    auto* panel = shade->add_child(std::make_unique<engine::PanelContainer>("RulesPanel"));
    auto style = main_.battle_page->styles()._pixel_panel_style(PANEL_TINT, 30);
    // The margin leaves 568 - 2 * 40 = 488 by 480 units for content. The damage rows, 470 wide,
    // fit within that, so widening them or the margin needs both numbers checked.
    style->set_content_margin_all(40);
    panel->set_panel_style(style);
    panel->set_rect(engine::Rect2(76, 310, 568, 560));

    auto* column = panel->add_child(std::make_unique<engine::VBox>("RulesColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(14);
    add_label(*column, title, 20, TITLE, "RulesTitle");
    return column;
}

// Call this last: the column stacks its children in the order they are added, so the button lands
// at the bottom only after the rest.
void DetailModals::_add_rules_close(engine::VBox& column) {
    auto* close = column.add_child(std::make_unique<engine::Button>("知道了", "RulesClose"));
    main_.battle_page->styles()._style_button(*close, Color::white(), Color::white(), 18);
    close->set_custom_minimum_size({210, 60});
    close->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The handler outlives this call. Capturing the local reference binds it to the Main object
    // itself, not to this stack frame, and avoids capturing the modal helper.
    Main& m = main_;
    close->pressed.connect(m, [&m] { m._clear_overlay(); });
}

void DetailModals::_show_rules() {
    if (!_can_open()) return;
    main_._play_sfx("ui_confirm");
    engine::VBox* column = _build_rules_modal("基本规则");
    // Converts the views to strings, because joined takes a vector of strings.
    std::vector<std::string> paragraphs(RULE_PARAGRAPHS.begin(), RULE_PARAGRAPHS.end());
    add_body(*column, joined(paragraphs, "\n\n"), 8, "RulesBody", engine::HAlign::Left);
    _add_rules_close(*column);
}

void DetailModals::_show_icon_damage(int reel_index) {
    if (!_can_open()) return;
    const BattleModel& model = *main_.model;
    // The negative test must come before the cast, which would turn -1 into a huge unsigned
    // number. Returning here also comes before the sound, so a bad index does nothing at all.
    if (reel_index < 0 || std::size_t(reel_index) >= model.reel_result.size()) return;
    main_._play_sfx("ui_confirm");
    const std::string icon = model.reel_result[std::size_t(reel_index)];
    const std::string_view known = ContentDB::icon_name(icon);
    // An icon id without a known name still opens, under the generic word, which then also appears
    // in the title and in each row.
    const std::string name = known.empty() ? std::string("图案") : std::string(known);

    engine::VBox* column = _build_rules_modal(name + "伤害计算");
    StyleHelpers& styles = main_.battle_page->styles();

    auto* intro = column->add_child(std::make_unique<engine::HBox>("IconDamageIntro"));
    intro->set_alignment(engine::BoxAlignment::Center);
    intro->set_separation(12);
    intro->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* box = intro->add_child(std::make_unique<engine::Control>("IconDamageArt"));
    box->set_custom_minimum_size({64, 64});
    // Cuts off what the scaled sprite draws outside its 64 by 64 box, so that a large icon cannot
    // cover the level text beside it.
    box->set_clip_contents(true);
    box->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* art = box->add_child(std::make_unique<engine::AnimatedSprite>("Animation"));
    art->set_sprite_frames(main_.battle_page->_detail_icon_frames(icon));
    art->set_texture_filter(engine::TextureFilter::Nearest);
    // The middle of the 64 by 64 box; it must move with the box size.
    art->set_position({32, 32});
    const float scale = detail_icon_scale(icon);
    art->set_scale({scale, scale});
    art->play("default");
    auto level = StyleHelpers::_label(fill("LV%d · 当前伤害加成 +%d%%", {num(model.icon_level(icon)),
                                                                        num(model.icon_bonus_percent(icon))}),
                                      14, ACCENT);
    level->set_name("IconDamageLevel");
    level->set_v_align(engine::VAlign::Center);
    level->set_mouse_filter(engine::MouseFilter::Ignore);
    intro->add_child(std::move(level));

    // Chooses only the wording "全体" or "单体". The figures come from the model, so an icon whose
    // targeting changes there must be changed here too.
    const bool all = icon == "fire" || icon == "vortex";
    // Lists every possible count on the three reels, whatever the current spin shows. The count is
    // also the suffix of the row's node name, from IconDamageRow1 to IconDamageRow3.
    for (std::int64_t count = 1; count <= 3; ++count) {
        auto* row = column->add_child(std::make_unique<engine::PanelContainer>("IconDamageRow" + num(count)));
        row->set_panel_style(styles._pixel_panel_style(ROW_TINT, 24));
        row->set_custom_minimum_size({470, 64});
        row->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
        row->set_mouse_filter(engine::MouseFilter::Ignore);
        auto line = StyleHelpers::_label(
            fill("转轮出现%d个%s：%s攻击%d次，总伤害 %d", {num(count), name, all ? "全体" : "单体",
                                                       num(model.icon_attack_count(icon, count)),
                                                       num(model.icon_damage(icon, count))}),
            13, TEXT);
        line->set_name("Line");
        line->set_h_align(engine::HAlign::Left);
        line->set_v_align(engine::VAlign::Center);
        row->add_child(std::move(line));
    }
    add_label(*column, "实际伤害会受到护盾、减伤和挂件效果影响。", 11, NOTE, "IconDamageNote")->set_wrap(true);
    _add_rules_close(*column);
}

// The index refers to the model's current monster list, and one outside it is ignored silently.
// Name, life and mechanics are turned into text here, so no reference to the record is kept by the
// window.
void DetailModals::_show_monster_detail(std::int64_t index) {
    if (!_can_open()) return;
    const BattleModel& model = *main_.model;
    if (index < 0 || std::size_t(index) >= model.monsters.size()) return;
    main_._play_sfx("ui_confirm");
    const MonsterRecord& mob = model.monsters[std::size_t(index)];
    engine::VBox* column = _build_rules_modal(engine::get_text(mob, "name") + " · 机制");
    add_label(*column,
              fill("当前生命  %d / %d\u3000·\u3000已设为首目标",
                   {num(engine::get_int(mob, "hp")), num(engine::get_int(mob, "max_hp"))}),
              14, ACCENT, "MonsterDetailStatus");
    add_body(*column, joined(_monster_mechanic_descriptions(mob), "\n\n"), 7, "MonsterDetailBody",
             engine::HAlign::Left);
    _add_rules_close(*column);
}

// Takes a slot index into the held charms, not a charm id; the id is read from that slot and then
// looked up in the content table.
void DetailModals::_show_charm_detail(std::int64_t index) {
    if (!_can_open()) return;
    const BattleModel& model = *main_.model;
    if (index < 0 || std::size_t(index) >= model.charms.size()) return;
    main_._play_sfx("ui_confirm");
    const std::string& id = model.charms[std::size_t(index)];
    const CharmRecord& charm = ContentDB::charm_by_id(id);
    // A held id the table does not know still opens, under its id, so the slot never looks dead.
    engine::VBox* column = _build_rules_modal(charm.name.empty() ? id : charm.name);
    add_label(*column, "挂件效果", 14, PALE, "CharmDetailSubtitle");

    auto* image = column->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(main_.battle_page->_charm_texture(id)), "CharmDetailImage"));
    image->set_custom_minimum_size({96, 96});
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    image->set_mouse_filter(engine::MouseFilter::Ignore);

    // The expanding body absorbs the spare height, which pushes the note and the button to the
    // lower end of the panel.
    add_body(*column, charm.desc, 8, "CharmDetailDesc", engine::HAlign::Center);

    std::string note;
    if (charm.tier == "evolved") {
        note = "已合成强化挂件";
    } else {
        // Copies of a charm occupy separate slots, so the count is taken over the whole list:
        // holding a, b, a and opening a shows 2. It is at least 1, as the id came from this list.
        const auto held = std::count(model.charms.begin(), model.charms.end(), id);
        note = fill("当前装备 %d 个 · 同名挂件效果可以叠加", {num(std::int64_t(held))});
    }
    const std::string recipe = ContentDB::recipe_text_for_charm(id);
    // Appended for both kinds of note, on a second line; a charm without recipe text keeps the
    // single line.
    if (!recipe.empty()) note += "\n合成路径：" + recipe;
    add_label(*column, std::move(note), 12, NOTE, "CharmDetailNote")->set_wrap(true);
    _add_rules_close(*column);
}

// Walks the table in its order, so the lines appear in the same sequence for every monster. The
// result is never empty.
std::vector<std::string> DetailModals::_monster_mechanic_descriptions(const MonsterRecord& mob) {
    std::vector<std::string> lines;
    for (const MechanicLine& line : MECHANIC_LINES) {
        const bool shown = line.flag ? engine::get_bool(mob, line.field) : engine::get_int(mob, line.field) > 0;
        if (!shown) continue;
        // The field that decides whether a line shows may differ from the one it prints: with
        // hatch at 4 and hatch_left at 2, the hatch line shows because 4 is above 0 and reads "剩余
        // 2 轮".
        const std::string_view value_field = line.value.empty() ? line.field : line.value;
        const std::int64_t second = line.second.empty() ? 0 : engine::get_int(mob, line.second);
        // Both numbers are passed for each line, flags included; patterns with fewer placeholders
        // leave the rest unused. With periodic_cycle 3 and periodic_cost 2 the line reads "每 3
        // 轮使转动额外消耗 2 点生命".
        lines.push_back(fill(line.pattern, {num(engine::get_int(mob, value_field)), num(second)}));
    }
    if (lines.empty()) lines.emplace_back(NO_MECHANICS);
    return lines;
}

}  // namespace orvane
