/*
 * Shows the dialog in which the player picks one reel icon to strengthen after a level-up. The
 * dialog is built once per opening; picking another icon redraws only the preview and the button
 * styles, and the model changes only on confirmation. The pick is kept in
 * main_.pending_upgrade_icon, outside the dialog, so it is still there when the next one opens.
 * The preview works on node references that _show_level_up fills, so they must be set before the
 * first refresh.
 */
#include "scripts/main/level_up_overlay.hpp"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/dialog_theme.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color CREAM = Color::hex("#fff1c8");
const Color PALE = Color::hex("#d0d6b3");
const Color GREY = Color::hex("#8a9c96");
// Marks the damage after the upgrade, so the gain stands out from the current value beside it.
const Color GAIN = Color::hex("#8ff08f");
const Color HEAL = Color::hex("#9fe3b0");
const Color SHADE = Color(0.01f, 0.02f, 0.035f, 0.82f);
// Serves as both text and separator: the preview joins two damage values with it and
// _upgrade_table_row searches for it to split them again. Both must use this constant, spaces
// included, or the cell stays a single label.
constexpr std::string_view ARROW = " → ";

// The icons that deal one hit to all monsters at a time; the others strike one target.
bool hits_all(std::string_view icon) { return icon == "fire" || icon == "vortex"; }

std::string level_text(std::int64_t level) { return "LV" + std::to_string(level); }

// The label is returned unattached, so the caller can name it before handing it to a parent.
std::unique_ptr<engine::Label> centred_label(std::string text, int font_size, Color color) {
    auto label = StyleHelpers::_label(std::move(text), font_size, color);
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    return label;
}

}  // namespace

LevelUpOverlay::LevelUpOverlay(Main& main) : main_(main) {}

// Opens the dialog for one pending level-up. Calling it with nothing pending, or while an overlay
// is open, changes nothing, so dialogs never stack; several level-ups are handled one dialog after
// another.
void LevelUpOverlay::_show_level_up() {
    Main& m = main_;
    if (!m.model || !m.battle_page || !m.overlay_layer) return;
    BattleModel& model = *m.model;
    if (model.pending_level_ups <= 0 || m.overlay_open()) return;

    // The remembered icon stays unless it is no icon or cannot rise any more.
    if (!ContentDB::is_icon(m.pending_upgrade_icon) || model.icon_level(m.pending_upgrade_icon) >= BattleModel::ICON_MAX_LEVEL) {
        // Takes the first icon, in the order of ContentDB::ICONS, that is still below the top
        // level.
        for (std::string_view icon : ContentDB::ICONS) {
            if (model.icon_level(icon) < BattleModel::ICON_MAX_LEVEL) {
                m.pending_upgrade_icon = std::string(icon);
                break;
            }
        }
    }

    BattlePage& page = *m.battle_page;
    engine::TextureCache& textures = page.styles().textures();
    engine::Control& layer = *m.overlay_layer;
    // Keeps the pointer from the battle page while the choice is open.
    layer.set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = layer.make_child<engine::ColorRect>(SHADE, "LevelUpShade");
    shade->set_rect(engine::Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    engine::VBox* column =
        dialog_theme::create(textures, *shade, centred_label("等级提升", 26, CREAM), "LevelUpDialog");

    std::string subtitle = "诺伊升至 " + level_text(model.player_level) + " · 选择一个转轮图案强化";
    // The count includes the level-up being chosen now.
    if (model.pending_level_ups > 1) subtitle += "\n（还有 " + std::to_string(model.pending_level_ups) + " 次）";
    auto subtitle_label = centred_label(std::move(subtitle), 16, PALE);
    subtitle_label->set_name("LevelUpSubtitle");
    column->add_child(std::move(subtitle_label));

    // Only reports the amount the model gives; no life is restored here.
    auto heal = centred_label("升级已恢复 " + std::to_string(model.level_up_heal()) + " 点生命", 14, HEAL);
    heal->set_name("LevelUpHeal");
    column->add_child(std::move(heal));

    // Drops the entries of an earlier dialog, whose buttons are not part of this one.
    upgrade_icon_buttons.clear();
    auto* row = column->make_child<engine::HBox>("UpgradeChoices");
    row->set_alignment(engine::BoxAlignment::Center);
    row->set_separation(8);
    for (std::string_view icon : ContentDB::ICONS) {
        // A string of its own, because the press handler and the button map both keep the id
        // beyond this loop.
        const std::string id(icon);
        const std::int64_t level = model.icon_level(icon);
        // An icon at the top level keeps its place in the row but is disabled, greyed and
        // captioned MAX.
        const bool maxed = level >= BattleModel::ICON_MAX_LEVEL;
        auto* button = row->make_child<engine::Button>("", "UpgradeChoice_" + id);
        button->set_custom_minimum_size({104, 150});
        button->set_disabled(maxed);
        // The content covers the button, so it must ignore the pointer for presses to reach the
        // button itself. The offsets inset it by 8 px at the sides and 12 px above and below: 88
        // by 126 on a card of 104 by 150.
        auto* content = ignore_mouse(button->make_child<engine::VBox>("Content"));
        content->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
        content->set_offsets(8, 12, -8, -12);
        content->set_alignment(engine::BoxAlignment::Center);
        content->set_separation(6);
        // A maxed icon is greyed as a whole, not only its card.
        if (maxed) content->set_modulate(Color::rgb(0.6f, 0.6f, 0.6f));
        auto* image = ignore_mouse(
            content->add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(page._icon_texture(icon)), "Icon")));
        image->set_custom_minimum_size({64, 64});
        image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        image->set_texture_filter(engine::TextureFilter::Nearest);
        image->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
        auto caption =
            centred_label(std::string(ContentDB::icon_name(icon)) + "\n" + (maxed ? std::string("MAX") : level_text(level)),
                          14, maxed ? GREY : CREAM);
        caption->set_name("Caption");
        content->add_child(std::move(caption));
        button->pressed.connect(m, [this, id] { _select_upgrade_icon(id); });
        upgrade_icon_buttons[id] = button;
    }

    // Added empty at this point to fix its place between the icons and the confirm button; the
    // refresh fills it.
    upgrade_preview_box = column->make_child<engine::VBox>("UpgradePreview");

    // Has no text yet, since the label names the chosen icon and is set by the refresh.
    auto* confirm = column->make_child<engine::Button>("", "UpgradeConfirm");
    confirm->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    confirm->pressed.connect(m, [this] { _confirm_icon_upgrade(); });
    upgrade_confirm_button = confirm;

    // Must stay last: it needs the preview box, the icon buttons and the confirm button stored
    // above.
    _refresh_upgrade_preview();
}

// Changes the pick but not the model. An unknown icon or one at the top level is refused, which
// leaves the earlier pick and the preview as they were.
void LevelUpOverlay::_select_upgrade_icon(std::string_view icon) {
    Main& m = main_;
    if (!m.model || !ContentDB::is_icon(icon) || m.model->icon_level(icon) >= BattleModel::ICON_MAX_LEVEL) return;
    m._play_sfx("ui_confirm");
    m.pending_upgrade_icon = std::string(icon);
    _refresh_upgrade_preview();
}

// Redraws everything that depends on the pick: the card styles, the table and the confirm button's
// text. It reads the model without changing it, so it may run any number of times.
void LevelUpOverlay::_refresh_upgrade_preview() {
    Main& m = main_;
    engine::VBox* box = upgrade_preview_box.get();
    // A closed overlay leaves the area out of the tree until the end of the frame.
    if (!box || !box->is_inside_tree() || !m.model || !m.battle_page) return;
    const BattleModel& model = *m.model;
    engine::TextureCache& textures = m.battle_page->styles().textures();

    // Emptied now, not at the end of the frame: the new table is laid out in its place at once.
    while (box->child_count() > 0) box->remove_child(box->child(box->child_count() - 1));

    const std::string& icon = m.pending_upgrade_icon;
    // All cards are restyled, not just the new one, so the previous pick loses its highlight.
    for (const auto& [id, button] : upgrade_icon_buttons) {
        if (engine::Button* b = button.get()) dialog_theme::choice(textures, *b, id == icon);
    }

    const std::string name(ContentDB::icon_name(icon));
    const std::int64_t level = model.icon_level(icon);
    auto* details = box->make_child<engine::PanelContainer>("UpgradeDetails");
    details->set_panel_style(dialog_theme::panel(textures, "details"));
    auto* rows = details->make_child<engine::VBox>("Rows");
    rows->set_separation(8);
    auto heading = centred_label(name + "  " + level_text(level) + " → " + level_text(level + 1), 18, CREAM);
    heading->set_name("UpgradeHeading");
    rows->add_child(std::move(heading));
    auto header = _upgrade_table_row("转轮图案", "攻击次数", "总伤害", true);
    header->set_name("UpgradeHeader");
    rows->add_child(std::move(header));
    const std::string scope = hits_all(icon) ? "全体" : "单体";
    // One row for each of 1, 2 and 3 matching icons. Both damage values use the same n and differ
    // only in level, so the step between them is what this upgrade brings. With values 10 and 14
    // the cell text is "10 → 14".
    for (std::int64_t n = 1; n <= 3; ++n) {
        auto line = _upgrade_table_row(std::to_string(n) + "个" + name,
                                       scope + std::to_string(model.icon_attack_count(icon, n)) + "次",
                                       std::to_string(model.icon_damage(icon, n, level)) + std::string(ARROW) +
                                           std::to_string(model.icon_damage(icon, n, level + 1)),
                                       false);
        line->set_name("UpgradeDamage" + std::to_string(n));
        rows->add_child(std::move(line));
    }

    if (engine::Button* confirm = upgrade_confirm_button.get()) {
        confirm->set_text("确认强化「" + name + "」");
        dialog_theme::confirm(textures, *confirm, StyleHelpers::_display_font_size(18));
    }
}

// Builds one table line of three cells and returns it unattached for the caller to name and add.
// Header and damage lines share it, so their columns match.
std::unique_ptr<engine::HBox> LevelUpOverlay::_upgrade_table_row(std::string_view first, std::string_view second,
                                                                 std::string_view third, bool header) {
    // Each line is a separate box, so columns align only because every line asks for the same
    // least widths: 144 + 144 + 216 and two gaps of 4 make 512 px.
    static constexpr float WIDTHS[3] = {144, 144, 216};
    const Color color = header ? GREY : CREAM;
    auto row = std::make_unique<engine::HBox>();
    row->set_separation(4);
    ignore_mouse(row.get());
    const std::string_view texts[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        const std::string_view text = texts[i];
        const std::size_t arrow = text.find(ARROW);
        std::unique_ptr<engine::Control> cell;
        // Only the third cell of a damage line is split, so that the new value can have its own
        // colour. A text without the separator falls through to a plain label.
        if (!header && i == 2 && arrow != std::string_view::npos) {
            auto split = std::make_unique<engine::HBox>();
            split->set_alignment(engine::BoxAlignment::Center);
            split->set_separation(6);
            ignore_mouse(split.get());
            auto current = centred_label(std::string(text.substr(0, arrow)), 15, color);
            current->set_name("Current");
            split->add_child(std::move(current));
            auto mark = centred_label("→", 15, color);
            mark->set_name("Arrow");
            split->add_child(std::move(mark));
            // Positions and ARROW.size() both count bytes, so the multi-byte arrow is skipped
            // whole. In "10 → 14" the separator is found at 2, "10" lies before it and "14"
            // follows it.
            auto next = centred_label(std::string(text.substr(arrow + ARROW.size())), 15, GAIN);
            next->set_name("Next");
            split->add_child(std::move(next));
            cell = std::move(split);
        } else {
            cell = centred_label(std::string(text), 15, color);
        }
        // Set after the branch, so plain and split cells carry the same names, Cell1 to Cell3.
        cell->set_name("Cell" + std::to_string(i + 1));
        cell->set_custom_minimum_size({WIDTHS[i], 0});
        cell->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        row->add_child(std::move(cell));
    }
    return row;
}

// Applies the pick to the model and closes the dialog. A press with no level-up pending does
// nothing.
void LevelUpOverlay::_confirm_icon_upgrade() {
    Main& m = main_;
    if (!m.model || m.model->pending_level_ups <= 0) return;
    // Comes before the refresh, which has to see the upgraded icon and the level-ups still left.
    m.model->choose_icon_upgrade(m.pending_upgrade_icon);
    m._clear_overlay();
    // After the current input event: the refresh opens this overlay again while level-ups
    // remain, then the charm choice or the end of the run.
    if (engine::SceneTree* tree = m.tree()) {
        tree->call_deferred(m, [&m] { m._refresh_all(); });
    } else {
        // Without a tree there is no later moment to defer to, so the refresh runs at once.
        m._refresh_all();
    }
}

}  // namespace orvane
