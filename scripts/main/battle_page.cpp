/*
 * Builds the battle page's nodes under Main once and afterwards copies the battle model's state
 * into them. build() adds the layers in child order and keeps references to the nodes that change
 * later; refresh_all() rereads the model, rewrites texts, tints and visibility, rebuilds the charm
 * slots and may open one overlay. Input travels the other way: button signals call methods on
 * Main, which owns the model this page reads. The reels have two paths of their own, _set_reel for
 * a settled picture and _slide_reel for one step of motion. build() has to run before a refresh
 * can show anything, since the refresh skips nodes it has no reference to.
 */
#include "scripts/main/battle_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/link_button.hpp"
#include "engine/ui/theme.hpp"
#include "scripts/battle_console_theme.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

const Color CREAM = Color::hex("#fff1c8");
const Color PALE = Color::hex("#d0d6b3");
const Color GREY = Color::hex("#778c86");
const Color TEAL = Color::hex("#9fe3d2");
const Color MINT = Color::hex("#d9fff3");

}  // namespace

// Only stores the references and hands the same texture cache to the style helpers; no node exists
// until build(). Main and the cache must outlive the page.
BattlePage::BattlePage(Main& main, engine::TextureCache& textures)
    : main_(main), textures_(textures), styles_(textures) {}

// --- Tree --------------------------------------------------------------------------------------

void BattlePage::build() {
    Main& m = main_;
    // 1. Root theme: black outlines of 4 on every text control.
    auto theme = std::make_shared<engine::Theme>();
    // Set on the root theme, so a control gets this outline unless it sets its own, as the total
    // damage plate does with a width of 5.
    for (const char* type : {"Label", "Button", "LinkButton", "CheckBox", "RichTextLabel"}) {
        theme->set_color(type, "font_outline_color", Color::black());
        theme->set_constant(type, "outline_size", 4);
    }
    m.set_theme(theme);
    // Main may already have children. Noting the count here lets the loop at the end of build()
    // record just the nodes added below.
    const std::size_t first_child = m.child_count();

    // 2. Backdrop.
    auto* bg = m.add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(), "Background"));
    bg->set_stretch_mode(engine::StretchMode::KeepAspectCovered);
    bg->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    // ignore_mouse hands back the node it was given, so it can wrap an assignment. Decorative
    // nodes get it so that they do not take presses meant for the controls they overlap.
    background = ignore_mouse(bg);
    // Hidden because it has no template yet; refresh_all picks one from the stage number and shows
    // it.
    auto* room = m.add_child(std::make_unique<RoomTemplate>(textures_, "RoomBackground"));
    room->battle_layout = true;
    room->set_rect(Rect2(20, 176, 680, 340));
    room->hide();
    room_background = room;
    auto* tint = m.add_child(std::make_unique<engine::ColorRect>(Color(0.02f, 0.05f, 0.06f, 0.55f), "BackgroundTint"));
    // Dims the whole view until the first refresh_all, which sets its colour to fully transparent.
    tint->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    background_tint = ignore_mouse(tint);
    auto* band = m.add_child(std::make_unique<engine::ColorRect>(Color(0.02f, 0.04f, 0.05f, 0.72f), "ConsoleBand"));
    band->set_rect(Rect2(0, 655, 720, 625));
    ignore_mouse(band);

    // 3. Header.
    _build_header();
    // 4. Room frame, centre not drawn.
    auto* frame = m.add_child(std::make_unique<engine::Panel>("BattleRoomFrame"));
    auto frame_style = battle_console_theme::style(textures_, "frame");
    // The frame has the same rectangle as the room picture and is added after it, so a drawn
    // centre would cover the room.
    frame_style->set_draw_center(false);
    frame->set_panel_style(frame_style);
    frame->set_rect(Rect2(20, 176, 680, 340));
    ignore_mouse(frame);
    // 5. Battle area.
    _build_battle_area();
    // 6. Console.
    _build_console();
    // 7. Effect layer.
    _build_effect_layer();

    // 10. Page records: every child built here, in child order.
    for (std::size_t i = first_child; i < m.child_count(); ++i) {
        // Runs after every section is built, so each record pairs a node with the position its
        // rectangle gave it. A node added to Main after this loop gets no record, and later moves
        // do not update the stored position.
        engine::Node* node = m.child(i);
        m.battle_scene_nodes.push_back({engine::NodeRef<engine::Node>(node), node->position()});
    }
}

// The row owns the new button and the caller gets a borrowed pointer. Each button expands to fill,
// so the header's five share the width between them. The same fill goes in for both colour
// arguments.
engine::Button* BattlePage::_header_button(engine::HBox& row, std::string name, std::string text, Color fill) {
    auto* button = row.add_child(std::make_unique<engine::Button>(std::move(text), std::move(name)));
    button->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    styles_._style_button(*button, fill, fill, 18);
    return button;
}

void BattlePage::_build_header() {
    // The click handlers below capture `m` by reference. As `m` is itself a reference, they reach
    // the Main object and not a local of this function, so they stay valid after it returns.
    Main& m = main_;
    auto* header = m.add_child(std::make_unique<engine::PanelContainer>("BattleHeader"));
    auto style = battle_console_theme::style(textures_, "header");
    // The margins leave 680 - 34 - 34 = 612 by 152 - 24 - 18 = 110 for the title row, the button
    // row and the gap of 8 between them.
    style->set_content_margin(engine::SIDE_LEFT, 34);
    style->set_content_margin(engine::SIDE_RIGHT, 34);
    style->set_content_margin(engine::SIDE_TOP, 24);
    style->set_content_margin(engine::SIDE_BOTTOM, 18);
    header->set_panel_style(style);
    header->set_rect(Rect2(20, 18, 680, 152));
    auto* rows = header->add_child(std::make_unique<engine::VBox>("Rows"));
    rows->set_separation(8);
    auto* title = rows->add_child(std::make_unique<engine::HBox>("TitleRow"));
    auto zone = StyleHelpers::_label("菌穴前哨", 16, CREAM);
    zone->set_name("ZoneLabel");
    // The zone name takes all spare width, which pushes the stage label against the right edge.
    // Both texts are placeholders that refresh_all replaces.
    zone->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    zone->set_v_align(engine::VAlign::Center);
    zone_label = title->add_child(std::move(zone));
    auto stage = StyleHelpers::_label("第 01 关", 26, CREAM);
    stage->set_name("StageLabel");
    stage->set_h_align(engine::HAlign::Right);
    stage_label = title->add_child(std::move(stage));

    auto* buttons = rows->add_child(std::make_unique<engine::HBox>("BattleHeaderButtons"));
    buttons->set_separation(6);
    // The caption is chosen from the arrival guide's state at the moment of building; refresh_all
    // does not choose it again.
    daily_button = _header_button(*buttons, "DailyButton", m._arrival_guide_running() ? "河湾计划" : "每日委托",
                                  Color::hex("#88a36b"));
    daily_button->pressed.connect(m, [&m] { m._open_arrival_hub(); });
    equipment_button = _header_button(*buttons, "EquipmentButton", "装备", Color::white());
    equipment_button->pressed.connect(m, [&m] { m._show_equipment(); });
    item_button = _header_button(*buttons, "ItemButton", "物品", Color::white());
    item_button->pressed.connect(m, [&m] { m._show_item_bag(); });
    restart_button = _header_button(*buttons, "RestartButton", "重新游玩", Color::white());
    // During a purification action refresh_all changes this button's caption to the one for
    // leaving the action, but the handler stays the same, so _show_restart_confirmation is reached
    // in both situations.
    restart_button->pressed.connect(m, [&m] { m._show_restart_confirmation(); });
    records_button = _header_button(*buttons, "ExplorationCodexButton", "探索档案", Color::white());
    records_button->pressed.connect(m, [&m] { m._show_records(); });
}

void BattlePage::_build_battle_area() {
    Main& m = main_;
    auto* area = m.add_child(std::make_unique<engine::Control>("BattleArea"));
    // Spans y 112 to 780, so it overlaps the lower part of the header, which ends at 170, and the
    // top of the console, which starts at 724. It comes after the header in child order, so
    // without ignore_mouse it could take presses meant for the header buttons. Positions inside
    // the field count from this corner: field point (110, 478) is (130, 590) on the view.
    area->set_rect(Rect2(20, 112, 680, 668));
    ignore_mouse(area);
    battle_area = area;
    auto* field = area->add_child(std::make_unique<engine::Control>("BattleField"));
    field->set_rect(Rect2(0, 0, 680, 668));
    ignore_mouse(field);

    // Gets no rectangle here; _layout_battle_player sets its place, skin and tint on each refresh.
    auto* grass = field->add_child(std::make_unique<engine::Panel>("BattlePlayerGrass"));
    grass->set_panel_style(battle_console_theme::style(textures_, "player_grass"));
    player_grass = ignore_mouse(grass);

    auto* ground = field->add_child(std::make_unique<engine::TextureRect>(
        styles_._atlas_texture("assets/terrain/fungus_tiles.png", Rect2(0, 0, 192, 192)), "Terrain"));
    ground->set_stretch_mode(engine::StretchMode::Scale);
    ground->set_texture_filter(engine::TextureFilter::Nearest);
    ground->set_self_modulate(Color::hex("#b9c9b0"));
    ground->set_rect(Rect2(10, 448, 660, 220));
    terrain = ignore_mouse(ground);

    // floors and slots are paired by index: entry i names the node and its template, and slot i is
    // the member that receives it. Reorder or extend both together, along with the loop's bound.
    const std::pair<const char*, const char*> floors[] = {{"SewerTerrain", "sewer_player_panel"},
                                                          {"VillaTerrain", "villa_player_panel"},
                                                          {"SchoolTerrain", "school_player_stands"},
                                                          {"JapaneseTerrain", "japanese_player_floor"}};
    engine::NodeRef<RoomTemplate>* slots[] = {&sewer_terrain, &villa_terrain, &school_terrain, &japanese_terrain};
    for (int i = 0; i < 4; ++i) {
        auto* floor = field->add_child(std::make_unique<RoomTemplate>(textures_, floors[i].first));
        // A starting rectangle only; _layout_battle_player moves all four floors to their final
        // place and decides which one is visible.
        floor->set_rect(Rect2(10, 448, 660, 220));
        floor->show_template(floors[i].second);
        floor->hide();
        *slots[i] = floor;
    }

    auto* row = field->add_child(std::make_unique<engine::HBox>("MonsterRow"));
    row->set_alignment(engine::BoxAlignment::Center);
    row->set_separation(8);
    row->set_rect(Rect2(18, 102, 636, 304));
    monster_row = row;

    // Added before the hero sprite and later placed at the same point, so the two stay together if
    // the hero's position is changed in both places.
    auto* glow = field->add_child(std::make_unique<engine::Control>("HeroGlow"));
    hero_glow = ignore_mouse(glow);
    auto* sprite = field->add_child(std::make_unique<engine::AnimatedSprite>("Hero"));
    // The frames go in before play(), since "idle" is an animation defined by them.
    sprite->set_sprite_frames(_hero_frames());
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->play("idle");
    hero = sprite;

    // Starts hidden and without a picture. _layout_battle_player keeps it beside the hero, and
    // refresh_all leaves the rest to Main's _refresh_pet_companion.
    auto* pet = field->add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(), "PetCompanion"));
    pet->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    pet->set_texture_filter(engine::TextureFilter::Nearest);
    pet->set_size({56, 56});
    pet->hide();
    pet_companion = ignore_mouse(pet);

    auto name = StyleHelpers::_label("诺伊", 16, CREAM);
    name->set_name("HeroName");
    name->set_h_align(engine::HAlign::Right);
    hero_name = ignore_mouse(field->add_child(std::move(name)));
    auto level = StyleHelpers::_label("LV1", 13, TEAL);
    level->set_name("HeroLevel");
    hero_level = ignore_mouse(field->add_child(std::move(level)));

    auto* vitals = field->add_child(std::make_unique<engine::PanelContainer>("HpPanel"));
    vitals->set_panel_style(styles_._pixel_panel_style(Color::white(), 24));
    hp_panel = vitals;
    auto* column = vitals->add_child(std::make_unique<engine::VBox>("PlayerVitals"));
    column->set_separation(4);
    auto* life_row = column->add_child(std::make_unique<engine::HBox>("LifeRow"));
    auto life = StyleHelpers::_label("生命", 16, CREAM);
    life->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    life->set_v_align(engine::VAlign::Center);
    life_row->add_child(std::move(life));
    // The caption stays empty until refresh_all fills it. That refresh also hides the button
    // unless a purification state exists and has reached stage 2.
    auto* supply = life_row->add_child(std::make_unique<engine::Button>("", "BattleSupplyStatus"));
    styles_._style_button(*supply, Color::hex("#88a36b"), Color::hex("#88a36b"), 11);
    supply->pressed.connect(m, [&m] { m._show_supply_info(); });
    battle_supply_button = supply;
    auto hp = StyleHelpers::_label("100", 24, CREAM);
    hp->set_name("HpLabel");
    hp_label = life_row->add_child(std::move(hp));
    auto* bar = column->add_child(std::make_unique<engine::ProgressBar>("HpBar"));
    bar->set_show_percentage(false);
    // An empty style draws nothing, so the part of the bar for lost life shows the panel behind
    // it.
    bar->set_background_style(std::make_shared<engine::StyleBoxEmpty>());
    bar->set_fill_style(styles_._bar_style("assets/ui/pixel/big_bar_fill.png", Color::hex("#e0483e")));
    bar->set_custom_minimum_size({0, 18});
    bar->set_max_value(100);
    bar->set_value(100);
    hp_bar = bar;
    auto xp = StyleHelpers::_label("经验 0 / 50", 12, PALE);
    xp->set_name("XpLabel");
    xp_label = column->add_child(std::move(xp));
    auto* xbar = column->add_child(std::make_unique<engine::ProgressBar>("XpBar"));
    xbar->set_show_percentage(false);
    xbar->set_background_style(styles_._bar_style("assets/ui/pixel/small_bar_base.png", Color::white()));
    xbar->set_fill_style(styles_._bar_style("assets/ui/pixel/small_bar_fill.png", Color::white()));
    xbar->hide();
    xp_bar = xbar;
}

// The glyph sits on a child label and not in the button's own text, so its size (glyph_size) is
// independent of the button's font size. The column owns the button; the caller connects `pressed`
// on the pointer it gets back.
engine::Button* BattlePage::_arrow_button(engine::BoxContainer& column, std::string name, std::string glyph,
                                          std::string tooltip, int glyph_size, int font_size) {
    // `name` is copied here, unlike the glyph and tooltip, which are moved, because the child
    // label's name is built from it below.
    auto* button = column.add_child(std::make_unique<engine::Button>("", name));
    battle_console_theme::button(textures_, *button, font_size);
    button->set_tooltip_text(std::move(tooltip));
    button->set_custom_minimum_size({84, 84});
    auto icon = StyleHelpers::_label(std::move(glyph), glyph_size, CREAM);
    icon->set_name(name + "Icon");
    icon->set_h_align(engine::HAlign::Center);
    icon->set_v_align(engine::VAlign::Center);
    icon->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    ignore_mouse(button->add_child(std::move(icon)));
    return button;
}

// Stacks the console from top to bottom in child order: resonance strip, reels, charm title, charm
// slots, action row. Moving a block in this function moves it on screen.
void BattlePage::_build_console() {
    Main& m = main_;
    auto* console = m.add_child(std::make_unique<engine::PanelContainer>("BattleConsole"));
    console->set_panel_style(battle_console_theme::style(textures_, "console"));
    console->set_rect(Rect2(20, 724, 680, 550));
    auto* column = console->add_child(std::make_unique<engine::VBox>("ConsoleColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(6);

    // 6.1 Resonance strip.
    auto* strip = column->add_child(std::make_unique<engine::HBox>("ResonanceStrip"));
    strip->set_alignment(engine::BoxAlignment::End);
    strip->set_separation(6);
    resonance_strip = strip;
    auto* res = strip->add_child(std::make_unique<engine::Button>("共鸣", "ResonanceButton"));
    res->set_icon(styles_._atlas_texture(RESONANCE_ICON_PATH, Rect2(6, 3, 19, 20)));
    res->set_texture_filter(engine::TextureFilter::Nearest);
    styles_._style_resonance_button(*res);
    res->pressed.connect(m, [&m] { m._show_resonance_tuning(); });
    resonance_button = res;
    auto* block = strip->add_child(std::make_unique<engine::VBox>("ResonanceStateBlock"));
    block->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* progress = block->add_child(std::make_unique<engine::HBox>("ResonanceProgress"));
    progress->set_separation(4);
    // The cells are stored left to right, so index i in resonance_progress_cells is the node named
    // ResonanceProgress followed by i, from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        auto* cell = progress->add_child(
            std::make_unique<engine::ColorRect>(Color::hex("#31463f"), format_int("ResonanceProgress%lld", i)));
        cell->set_custom_minimum_size({18, 8});
        resonance_progress_cells.push_back(ignore_mouse(cell));
    }
    auto status = StyleHelpers::_label("3个转轮图案\n都不同则共鸣+1", 12, PALE);
    status->set_name("ResonanceStatus");
    status->set_wrap(true);
    status->set_v_align(engine::VAlign::Center);
    resonance_status_label = block->add_child(std::move(status));
    // The group makes the icon choices exclusive: ticking one releases the other. The member keeps
    // a shared hold on it beyond this function.
    resonance_choice_group = std::make_shared<engine::ButtonGroup>();
    const engine::TextureRef clear = textures_.from_pixels(engine::PixelImage(1, 1), "transparent_1x1");
    for (std::string_view icon : ContentDB::ICONS) {
        auto* choice = strip->add_child(std::make_unique<engine::CheckBox>("", "ResonanceInline_" + std::string(icon)));
        battle_console_theme::button(textures_, *choice, StyleHelpers::_display_font_size(14), "rune");
        // A check box would draw its tick mark beside the picture. The one-pixel texture takes the
        // mark's place in all four states, so the centred icon added below is what the player
        // sees.
        for (const char* key : {"checked", "unchecked", "checked_disabled", "unchecked_disabled"}) {
            choice->add_icon_override(key, engine::TextureRegion(clear));
        }
        choice->set_toggle_mode(true);
        choice->set_button_group(resonance_choice_group);
        choice->set_tooltip_text(std::string(ContentDB::icon_name(icon)));
        choice->set_custom_minimum_size({62, 62});
        auto* image = choice->add_child(std::make_unique<engine::TextureRect>(_icon_texture(icon), "CenteredIcon"));
        image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        // The inset of 14 on each side leaves a 34 by 34 picture at the minimum button size of 62
        // (62 - 28).
        image->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect, 14);
        ignore_mouse(image);
        // The handler outlives the loop variable, so it holds its own string copy of the id. The
        // same string is the key under which the choice is stored.
        const std::string id(icon);
        choice->toggled.connect(m, [&m, id](bool on) { m._on_resonance_choice_toggled(on, id); });
        resonance_choice_buttons[id] = choice;
    }

    // 6.2 Reels.
    auto* reel_frame = column->add_child(std::make_unique<engine::PanelContainer>("BattleReelFrame"));
    auto reel_style = std::make_shared<engine::StyleBoxTexture>(
        engine::TextureRegion(textures_.load("assets/ui/battle_console/reel_board.png")));
    reel_style->set_content_margin_all(12);
    reel_frame->set_panel_style(reel_style);
    auto* reels = reel_frame->add_child(std::make_unique<engine::HBox>("BattleReels"));
    reels->set_alignment(engine::BoxAlignment::Center);
    // _make_reel_card returns a raw pointer that nobody owns yet, and the unique_ptr takes it at
    // once. The push order matters: position i in reel_cards is reel i for _set_reel, _slide_reel
    // and the model's reel_result.
    for (int i = 0; i < 3; ++i) reel_cards.push_back(reels->add_child(std::unique_ptr<engine::Control>(_make_reel_card(i))));

    // 6.3-4 Charms.
    auto* charm_title = column->add_child(std::make_unique<engine::HBox>("CharmTitleRow"));
    charm_title->add_child(StyleHelpers::_label("挂件", 15, CREAM));
    auto* charms = column->add_child(std::make_unique<engine::HBox>("CharmRow"));
    charms->set_alignment(engine::BoxAlignment::Center);
    charms->set_separation(6);
    // Stays empty here; _refresh_charms creates the slots on each refresh.
    charm_row = charms;

    // 6.5 Action row.
    auto* action = column->add_child(std::make_unique<engine::HBox>("ActionRow"));
    action->set_alignment(engine::BoxAlignment::Center);
    action->set_separation(14);
    auto* left = action->add_child(std::make_unique<engine::VBox>("TownArrowColumn"));
    left->set_alignment(engine::BoxAlignment::End);
    auto* town = _arrow_button(*left, "TownSceneArrow", "↓", "向下前往城镇", 24, StyleHelpers::_display_font_size(20));
    town->pressed.connect(m, [&m] { m._go_to_town(); });
    // The column is packed towards its bottom, so this spacer lifts the arrow by 30 plus the
    // column's separation. In the right-hand column the rules link does the same for the other
    // arrow.
    left->add_child(std::make_unique<engine::Control>("Spacer"))->set_custom_minimum_size({0, 30});

    // The button has no text of its own. Its two lines are separate labels so that refresh_all can
    // change and colour the action and the cost independently.
    auto* spin = action->add_child(std::make_unique<engine::Button>("", "SpinButton"));
    battle_console_theme::button(textures_, *spin, StyleHelpers::_display_font_size(22));
    spin->set_custom_minimum_size({280, 116});
    auto* labels = spin->add_child(std::make_unique<engine::VBox>("SpinLabels"));
    labels->set_alignment(engine::BoxAlignment::Center);
    labels->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    // The labels fill the whole button, so they and their box must ignore the mouse for a press on
    // the text to reach the button.
    ignore_mouse(labels);
    auto act = StyleHelpers::_label("转动", 22, CREAM);
    act->set_name("SpinActionLabel");
    act->set_h_align(engine::HAlign::Center);
    spin_action_label = ignore_mouse(labels->add_child(std::move(act)));
    auto cost = StyleHelpers::_label("生命 -2", 14, PALE);
    cost->set_name("SpinCostLabel");
    cost->set_h_align(engine::HAlign::Center);
    spin_cost_label = ignore_mouse(labels->add_child(std::move(cost)));
    spin->pressed.connect(m, [&m] { m._on_spin_pressed(); });
    spin_button = spin;

    auto* right = action->add_child(std::make_unique<engine::VBox>("BuildArrowColumn"));
    right->set_alignment(engine::BoxAlignment::End);
    auto* build_arrow =
        _arrow_button(*right, "BuildSceneArrow", "→", "前往据点建设", 20, StyleHelpers::_display_font_size(20));
    build_arrow->pressed.connect(m, [&m] { m._go_to_farm(); });
    auto* rules = right->add_child(std::make_unique<engine::LinkButton>("规则", "BattleRules"));
    rules->set_font_size(StyleHelpers::_display_font_size(14));
    rules->set_text_alignment(engine::HAlign::Right);
    rules->pressed.connect(m, [&m] { m._show_rules(); });
}

void BattlePage::_build_effect_layer() {
    Main& m = main_;
    auto* effects = m.add_child(std::make_unique<engine::Control>("EffectLayer"));
    // Covers the full view and is built last, above the other page nodes, so it must ignore the
    // mouse or it would block the whole page. Main holds the reference, which gives the feedback
    // shows a common parent for their layers.
    effects->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    m.effect_layer = ignore_mouse(effects);
    auto* plate = effects->add_child(std::make_unique<engine::Label>("", "TotalDamage"));
    plate->set_font_size(StyleHelpers::_display_font_size(24));
    plate->set_font_color(Color::hex("#ff4d57"));
    plate->set_bold(true);
    plate->set_outline(Color::black(), 5);
    plate->set_h_align(engine::HAlign::Center);
    plate->set_v_align(engine::VAlign::Center);
    plate->set_background(styles_._pixel_panel_style(Color::hex("#5a1a1a"), 24));
    plate->set_rect(Rect2(504, 188, 176, 54));
    // Hidden until there is a total to show; the placement at the right, from x 504 to 680, is
    // fixed here.
    plate->hide();
    total_damage_label = ignore_mouse(plate);
}

// --- Reels ---------------------------------------------------------------------------------------

engine::Control* BattlePage::_make_reel_card(int index) {
    // Allocated with plain new and returned without an owner, so the caller must wrap or parent it
    // straight away, as _build_console does.
    auto* card = new engine::PanelContainer(format_int("ReelCard%lld", index));
    card->set_panel_style(std::make_shared<engine::StyleBoxEmpty>());
    card->set_custom_minimum_size({180, 180});
    card->set_cursor_shape(engine::CursorShape::PointingHand);
    // The handler uses the page through `this`, so the page must live as long as the card can
    // still receive input. The index is copied in, which ties the card to its reel for good.
    card->gui_event.connect(main_, [this, index](engine::InputEvent& event) { _on_reel_card_input(event, index); });
    auto* content = card->add_child(std::make_unique<engine::Control>("Content"));
    ignore_mouse(content);
    auto* window = content->add_child(std::make_unique<engine::Control>("Window"));
    window->set_rect(Rect2(22, 16, 136, 88));
    // Clipping is what makes a reel of two pictures work. The window is 88 high: Current at y 2
    // with height 84 ends at 86 and is fully visible, while Next at y 88 starts exactly at the
    // lower edge and is hidden. The x of 26 centres them, as 26 + 84 + 26 = 136.
    window->set_clip_contents(true);
    ignore_mouse(window);
    for (auto [name, y] : {std::pair<const char*, float>{"Current", 2.0f}, {"Next", 88.0f}}) {
        auto* image = window->add_child(std::make_unique<engine::TextureRect>(_icon_texture("blade"), name));
        image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        image->set_texture_filter(engine::TextureFilter::Nearest);
        image->set_rect(Rect2(26, y, 84, 84));
        ignore_mouse(image);
    }
    // Placed at y 116, below the window, which ends at 16 + 88 = 104, so the sliding pictures
    // never cross the name. The text matches the blade picture both images start with.
    auto label = StyleHelpers::_label("裂刃", 16, CREAM);
    label->set_name("Name");
    label->set_h_align(engine::HAlign::Center);
    label->set_rect(Rect2(0, 116, 180, 40));
    ignore_mouse(content->add_child(std::move(label)));
    return card;
}

void BattlePage::_on_reel_card_input(engine::InputEvent& event, int index) {
    // Accepts a touch press or pointer button 1; releases, movement and other buttons fall out
    // here. The damage view is also refused while the page is busy or an overlay is open, so it
    // cannot open over either.
    if (event.type != engine::InputEvent::Type::PointerPress || !(event.touch || event.button == 1)) return;
    if (main_.busy || main_.overlay_open()) return;
    main_._show_icon_damage(index);
}

engine::TextureRef BattlePage::_icon_texture(std::string_view icon) {
    // A path is built only from an id that ContentDB knows; an empty or unknown id shows the
    // fallback texture.
    if (!ContentDB::is_icon(icon)) return textures_.fallback();
    return textures_.load(std::string(REEL_ROOT) + std::string(icon) + ".png");
}

// Puts a reel at rest: both pictures get the icon, their rest positions and plain white tints,
// which clears whatever a slide left behind. It does not stop a running slide, whose tween would
// go on moving the pictures, so settle a reel after its slide has ended.
void BattlePage::_set_reel(int index, std::string_view icon) {
    // The negative test has to come first, because the cast would turn -1 into a huge index. The
    // last test covers a card node that no longer exists.
    if (index < 0 || std::size_t(index) >= reel_cards.size() || !reel_cards[std::size_t(index)]) return;
    engine::Control* card = reel_cards[std::size_t(index)].get();
    const engine::TextureRef image = _icon_texture(icon);
    const std::pair<const char*, float> parts[] = {{"Content/Window/Current", 2.0f}, {"Content/Window/Next", 88.0f}};
    for (const auto& [path, y] : parts) {
        if (auto* rect = card->get<engine::TextureRect>(path)) {
            rect->set_texture(engine::TextureRegion(image));
            rect->set_position({26, y});
            rect->set_self_modulate(Color::white());
            rect->set_modulate(Color::white());
        }
    }
    if (auto* name = card->get<engine::Label>("Content/Name")) name->set_text(std::string(ContentDB::icon_name(icon)));
}

// Moves the reel up by one picture, and can be called again and again to make it spin. The name
// under the window is not touched, so a _set_reel call is needed at the end to bring it in line
// with the final icon.
void BattlePage::_slide_reel(int index, std::string_view icon, double duration) {
    if (index < 0 || std::size_t(index) >= reel_cards.size() || !reel_cards[std::size_t(index)]) return;
    engine::Control* card = reel_cards[std::size_t(index)].get();
    auto* current = card->get<engine::TextureRect>("Content/Window/Current");
    auto* next = card->get<engine::TextureRect>("Content/Window/Next");
    if (!current || !next) return;
    // After the previous slide Next stands at y 2, in full view. Current takes over its picture
    // and tints and jumps to that spot, so the swap is not visible, and Next is free to go back
    // below the window with the new icon. Next must be read here before it is overwritten further
    // down.
    if (next->texture()) current->set_texture(next->texture());
    current->set_self_modulate(next->self_modulate());
    current->set_modulate(next->modulate());
    current->set_position({26, 2});
    next->set_texture(engine::TextureRegion(_icon_texture(icon)));
    next->set_self_modulate(Color::white());
    next->set_modulate(Color::white());
    next->set_position({26, 88});
    // Without a scene tree there can be no tween: the pictures are set up for the step, but Next
    // stays below the window.
    if (!main_.tree()) return;
    auto tween = main_.tree()->create_tween(main_);
    tween->set_trans(engine::Trans::Linear);
    // Both pictures travel 86 in the same time, Current from 2 to -84 and Next from 88 to 2, so
    // the gap between them stays constant. At -84 the 84-high picture ends at y 0, just out of the
    // window. Linear motion lets consecutive steps join without a change of speed.
    tween->position_y(*current, -84.0f, duration);
    // Makes the second movement run together with the first; without it Next would start only
    // after Current had left.
    tween->parallel();
    tween->position_y(*next, 2.0f, duration);
}

void BattlePage::_refresh_reels() {
    const auto& result = main_.model->reel_result;
    // The shorter of the two lists sets the bound, so an empty or partial result leaves the
    // remaining reels as they are.
    const std::size_t count = std::min(result.size(), reel_cards.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (result[i].empty()) continue;  // no entry for this reel: it keeps what it shows
        _set_reel(int(i), result[i]);
    }
}

// --- Backdrop and player area ------------------------------------------------------------------

Color BattlePage::_room_cycle_tint(std::int64_t stage_number) {
    // Stages up to 30 keep their own colours. After that the tint changes every five stages: 31 to
    // 35 give index 0, and stage 47 gives (47 - 31) / 5 = 3, "#ffe5eb". From 56 on it stays at
    // index 5, because the clamp holds larger values there.
    if (stage_number <= 30) return Color::white();
    static const char* const tints[] = {"#ffeddb", "#dcefff", "#e0ffe9", "#ffe5eb", "#e5efff", "#f2e5ff"};
    const std::int64_t index = std::clamp<std::int64_t>((stage_number - 31) / 5, 0, 5);
    return Color::hex(tints[index]);
}

std::string BattlePage::room_template_for(std::int64_t room_stage) {
    // Ordered by room stage, five rooms to each region, so the position in the table is the rule.
    // Values outside 1..30 are clamped: 0 gives the first room and 31 the last. Wrapping later
    // stages back to the start is the caller's job, done in refresh_all.
    static const char* const rooms[30] = {
        "fungus_entry", "fungus_storage", "fungus_tool_room", "fungus_grow_room", "fungus_throne_room",
        "mirror_entry", "mirror_garden", "mirror_stone_room", "mirror_resource_room", "mirror_boss_grove",
        "sewer_entry", "sewer_monitor_room", "sewer_broken_passage", "sewer_device_room", "sewer_core_room",
        "villa_treehouse_entry", "villa_flower_deck", "villa_rest_room", "villa_play_yard", "villa_tree_crown",
        "school_court_entry", "school_double_court", "school_spectator_court", "school_activity_court",
        "school_floodlit_court", "japanese_grey_room_entry", "japanese_tea_room", "japanese_shoji_room",
        "japanese_display_room", "japanese_boss_room"};
    return rooms[std::clamp<std::int64_t>(room_stage, 1, 30) - 1];
}

std::string BattlePage::floor_skin_for(std::int64_t room_stage) {
    // One skin for each block of five room stages: room stage 12 gives (12 - 1) / 5 = 2,
    // "room_stone". The fourth and sixth blocks share "console".
    static const char* const skins[6] = {"player_grass", "player_water", "room_stone", "console", "vitals", "console"};
    return skins[(std::clamp<std::int64_t>(room_stage, 1, 30) - 1) / 5];
}

void BattlePage::_layout_battle_player(std::int64_t room_stage) {
    // Uses the model's running stage number and not room_stage. room_stage wraps at 30 and would
    // therefore always give white.
    const Color stage_tint = _room_cycle_tint(main_.model->stage_number);
    if (player_grass) {
        player_grass->set_panel_style(battle_console_theme::style(textures_, floor_skin_for(room_stage)));
        player_grass->set_rect(Rect2(0, 418, 680, 180));
        player_grass->set_self_modulate(stage_tint);
        player_grass->show();
    }
    // The tiled ground is hidden on every refresh; the skinned panel above stands in its place.
    if (terrain) terrain->hide();
    for (RoomTemplate* floor : {sewer_terrain.get(), villa_terrain.get(), school_terrain.get(), japanese_terrain.get()}) {
        if (!floor) continue;
        floor->set_rect(Rect2(24, 436, 632, 140));
        floor->set_scale({1, 1});
        // Only the last region, room stages 26 to 30, lays its floor template over the skinned
        // panel. The other three floors are hidden each time, which also clears a floor shown for
        // an earlier stage.
        floor->set_visible(floor == japanese_terrain.get() && room_stage >= 26 && room_stage <= 30);
    }
    if (hero) {
        // Hero and glow share the point (110, 478), so change both together. The scale turns a 48
        // by 96 frame into 60 by 120.
        hero->set_position({110, 478});
        hero->set_scale({1.25f, 1.25f});
    }
    if (hero_glow) hero_glow->set_position({110, 478});
    if (hero_name) {
        hero_name->set_position({58, 547});
        hero_name->set_font_color(CREAM);
        hero_name->set_outline(Color::black(), 4);
    }
    if (hero_level) {
        hero_level->set_position({136, 547});
        hero_level->set_font_color(TEAL);
        hero_level->set_outline(Color::black(), 4);
    }
    if (pet_companion) pet_companion->set_position({150, 450});
    if (hp_panel) {
        auto style = battle_console_theme::style(textures_, "vitals");
        // With 16 above and below, the panel's height of 112 leaves 80 for the life row, the bar
        // and the experience line.
        style->set_content_margin(engine::SIDE_TOP, 16);
        style->set_content_margin(engine::SIDE_BOTTOM, 16);
        hp_panel->set_panel_style(style);
        hp_panel->set_rect(Rect2(238, 458, 416, 112));
    }
}

engine::SpriteFramesRef BattlePage::_hero_frames() {
    auto frames = std::make_shared<engine::SpriteFrames>();
    const engine::TextureRef sheet = textures_.load(HERO_SHEET);
    frames->add_animation("idle", 6.0, true);
    // Both idle frames are the same cell, the fourth in the sheet's top row (144 / 48 = 3), so the
    // hero stands still. The walk frames are the first six cells of the row below, at x 0 to 240.
    for (int i = 0; i < 2; ++i) frames->add_frame("idle", engine::TextureRegion(sheet, Rect2(144, 0, 48, 96)));
    frames->add_animation("walk", 9.0, true);
    for (int i = 0; i < 6; ++i) frames->add_frame("walk", engine::TextureRegion(sheet, Rect2(float(i * 48), 96, 48, 96)));
    return frames;
}

engine::SpriteFramesRef BattlePage::_effect_frames(std::string_view path) {
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("default", 18.0, false);
    const engine::TextureRef sheet = textures_.load(path);
    // Takes whole cells of 100 from the top row, eight at most: a sheet 650 wide gives 6 and one
    // 1200 wide gives 8. A texture that did not load gives 0, so the animation exists but has no
    // frames.
    const int count = std::min(8, sheet ? sheet->width() / 100 : 0);
    for (int i = 0; i < count; ++i) frames->add_frame("default", engine::SpriteFrames::cell(sheet, i, 0, {100, 100}));
    return frames;
}

engine::SpriteFramesRef BattlePage::_detail_icon_frames(std::string_view icon) {
    struct DetailSheet {
        std::string_view icon, path;
        int frames;
    };
    // `frames` is the number of filled cells and has to match the picture, since the last row of a
    // sheet may be only partly used.
    static constexpr DetailSheet sheets[] = {{"blade", "assets/effects/blade_detail.png", 46},
                                             {"fire", "assets/effects/fire.png", 61},
                                             {"frost", "assets/effects/frost.png", 86},
                                             {"time", "assets/effects/time_detail.png", 121},
                                             {"vortex", "assets/effects/vortex.png", 61}};
    const DetailSheet* chosen = nullptr;
    for (const DetailSheet& entry : sheets) {
        if (entry.icon == icon) chosen = &entry;
    }
    // An unknown icon falls back to the first entry, so the blade sheet must stay first. It then
    // plays only as many frames as the sheet has columns, that is its top row.
    const engine::TextureRef sheet = textures_.load(chosen ? chosen->path : sheets[0].path);
    // At least 1, because the loop divides by it and a missing sheet would otherwise give 0.
    const int columns = std::max(1, sheet ? sheet->width() / 100 : 0);
    const int count = chosen ? chosen->frames : columns;
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("default", 18.0, true);
    for (int k = 0; k < count; ++k) {
        // Reads the sheet row by row: with 10 columns, frame 23 is column 3 of row 2.
        frames->add_frame("default", engine::SpriteFrames::cell(sheet, k % columns, k / columns, {100, 100}));
    }
    return frames;
}

// --- Charms --------------------------------------------------------------------------------------

engine::TextureRef BattlePage::_charm_texture(std::string_view charm_id) {
    // Only ids in this list reach the file path, and any other id shows the "blade_shard" picture.
    // A new charm needs an entry here as well as its image.
    static constexpr std::string_view ids[] = {
        "blade_shard", "ember_jar", "frost_needle", "echo_coil", "return_impeller", "double_reed", "tri_phase_ring",
        "overload_lamp", "targeting_lens", "arc_capacitor", "storm_blade_core", "solar_furnace",
        "absolute_zero_coil", "orvane_turbine", "thunder_sight"};
    std::string_view chosen = "blade_shard";
    for (std::string_view id : ids) {
        if (id == charm_id) chosen = id;
    }
    return textures_.load(std::string(CHARM_ROOT) + std::string(chosen) + ".png");
}

void BattlePage::_refresh_charms() {
    if (!charm_row) return;
    // All slots are thrown away and built anew, so a pointer to a slot must not be kept across a
    // refresh. Clearing first also keeps the CharmSlot names from being used twice in the row.
    charm_row->free_children();
    const auto& held = main_.model->charms;
    for (std::size_t i = 0; i < BattleModel::MAX_CHARMS; ++i) {
        auto* slot = charm_row->add_child(std::make_unique<engine::Button>("", format_int("CharmSlot%lld", std::int64_t(i))));
        battle_console_theme::button(textures_, *slot, StyleHelpers::_display_font_size(18), "slot");
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
            if (auto style = slot->style_override(state)) {
                // The style may be shared with other buttons, so the margins are changed on a copy
                // that only this slot uses.
                auto copy = style->duplicate();
                copy->set_content_margin(engine::SIDE_TOP, 10);
                copy->set_content_margin(engine::SIDE_BOTTOM, 18);
                slot->set_style(state, copy);
            }
        }
        slot->set_custom_minimum_size({104, 84});
        // Held charms fill the slots from the left and the rest become disabled placeholders.
        // Charms beyond MAX_CHARMS would get no slot.
        if (i < held.size()) {
            auto* image = slot->add_child(std::make_unique<engine::TextureRect>(_charm_texture(held[i]), "Icon"));
            image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
            image->set_texture_filter(engine::TextureFilter::Nearest);
            image->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
            // Leaves 104 - 40 = 64 by 84 - 40 = 44 for the picture at the slot's minimum size.
            image->set_offsets(20, 16, -20, -24);
            ignore_mouse(image);
            Main& m = main_;
            // Copied into the handler as a position in the model's charm list. It matches the
            // picture only until that list changes, so any change to the charms needs a refresh.
            const auto index = std::int64_t(i);
            slot->pressed.connect(m, [&m, index] { m._show_charm_detail(index); });
        } else {
            slot->set_text("＋");
            slot->set_disabled(true);
        }
    }
}

std::unique_ptr<engine::Button> BattlePage::_make_charm_reward_button(const CharmRecord& charm, std::string_view prefix,
                                                                    int height) {
    // The height picks the layout. From 150 up the button has the large icon, the description and
    // the recipe; at 120, for example, it has a 78-high icon and the name at size 18 only.
    const bool full = height >= 150;
    auto button = std::make_unique<engine::Button>("", "CharmRewardButton");
    button->set_tooltip_text("");
    button->set_custom_minimum_size({0, float(height)});
    // No press handler is attached here; the caller owns the button and connects its own.
    styles_._style_button(*button, Color::white(), Color::white(), 18);
    auto* row = button->add_child(std::make_unique<engine::HBox>("Row"));
    row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    row->set_offsets(20, 10, -20, -18);
    ignore_mouse(row);
    auto* icon = row->add_child(std::make_unique<engine::TextureRect>(_charm_texture(charm.id), "Icon"));
    icon->set_custom_minimum_size({112, full ? 112.0f : 78.0f});
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    ignore_mouse(icon);
    auto* column = row->add_child(std::make_unique<engine::VBox>("Text"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    ignore_mouse(column);
    // Adds a text line and makes it ignore the mouse, so that a press anywhere on the text still
    // counts for the button.
    auto add_line = [column](std::string text, int size, Color color, std::string name, bool wrap) {
        auto label = StyleHelpers::_label(std::move(text), size, color);
        label->set_name(std::move(name));
        if (wrap) label->set_wrap(true);
        ignore_mouse(column->add_child(std::move(label)));
    };
    if (!prefix.empty()) add_line(std::string(prefix), 16, PALE, "Prefix", false);
    add_line(charm.name, full ? 22 : 18, CREAM, "Name", false);
    if (full) {
        add_line(charm.desc, 14, PALE, "Desc", true);
        const std::string recipe = ContentDB::recipe_text_for_charm(charm.id);
        if (!recipe.empty()) {
            // An evolved charm presents its recipe as a fusion that happens at once, in yellow;
            // other charms show it in a muted colour as a path to a fusion. Without a recipe text
            // there is no line at all.
            const bool evolved = charm.tier == "evolved";
            add_line((evolved ? "立即合成：" : "合成路径：") + recipe, 14,
                     Color::hex(evolved ? "#ffe36e" : "#91aaa2"), "Recipe", true);
        }
    }
    return button;
}

std::int64_t BattlePage::_preview_cost() const { return main_.model->preview_spin_cost(); }

// --- Refresh ----------------------------------------------------------------------------

void BattlePage::refresh_all() {
    Main& m = main_;
    BattleModel& model = *m.model;
    // Comes first because it can change the model: the resonance button refreshed further down
    // should see a selection that is already settled.
    model.ensure_default_resonance_selection();
    const StageRecord info = model.stage_info();
    // Wraps the endless stage number onto the 30 rooms: 30 stays 30, 31 becomes 1 and 65 becomes
    // 5. The extra + 30 is for C++ remainders, which are negative for negative values: stage 0
    // gives -1, then 29, then room 30, and not an index below 1.
    const std::int64_t room_stage = ((model.stage_number - 1) % 30 + 30) % 30 + 1;
    const Color stage_tint = _room_cycle_tint(model.stage_number);
    Color backdrop_tint = stage_tint;
    // With this codex set complete, the room and floors move 18 percent of the way from the stage
    // tint to MINT. From white, red goes from 1.0 to about 0.97. The player's ground panel keeps
    // the plain stage tint.
    if (m._codex_has_set("all_regions")) backdrop_tint = Color(stage_tint.r + (MINT.r - stage_tint.r) * 0.18f, stage_tint.g + (MINT.g - stage_tint.g) * 0.18f,
                                                         stage_tint.b + (MINT.b - stage_tint.b) * 0.18f, 1.0f);

    if (room_background) {
        room_background->show();
        room_background->show_template(room_template_for(room_stage));
        room_background->set_modulate(backdrop_tint);
    }
    if (background) background->hide();
    if (background_tint) background_tint->set_color(Color(0, 0, 0, 0));
    for (RoomTemplate* floor : {sewer_terrain.get(), villa_terrain.get(), school_terrain.get(), japanese_terrain.get()}) {
        if (floor) floor->set_modulate(backdrop_tint);
    }
    // Repeats the whole player layout on each refresh, so a position changed in between returns to
    // its fixed place.
    _layout_battle_player(room_stage);

    // The purification state may be absent, so the pointer is tested first. The flag switches the
    // stage, zone and restart texts, and below it also decides which end screen opens.
    const bool action = m.purification && m.purification->action_active;
    if (stage_label) {
        if (action) {
            stage_label->set_text(format_int("净水 %lld/5", model.stage_number));
        } else {
            // Pads to two digits, so stage 3 reads "第 03 关". The debt part appears only above
            // zero.
            std::string text = format_int("第 %02lld 关", model.stage_number);
            if (model.debt_level > 0) text += format_int(" · 债务%lld", model.debt_level);
            stage_label->set_text(text);
        }
    }
    if (zone_label) {
        zone_label->set_text(action ? "污染 · " + std::string(PurificationState::pollution(m.purification->action_week,
                                                                                          m.clock()).name)
                                    : info.title);
    }
    if (restart_button) restart_button->set_text(action ? "退出行动" : "重新游玩");
    if (battle_supply_button) {
        battle_supply_button->set_visible(m.purification && m.purification->stage >= 2);
        // Used wins over ready: a soup that has been eaten shows as used even if it is still
        // marked as carried.
        battle_supply_button->set_text(model.supply_used ? "蔬菜汤 · 已用"
                                                         : (model.supply_ready ? "蔬菜汤 · 已携带" : "补给 · 未携带"));
    }

    if (hp_label) hp_label->set_text(std::to_string(model.player_hp));
    if (hp_bar) {
        // The scale never drops below 100, and it grows with life above that: 80 shows as 80 of
        // 100, while 130 fills the bar as 130 of 130. The maximum is written before the value so
        // that the value is set against the new range.
        hp_bar->set_max_value(double(std::max<std::int64_t>(100, model.player_hp)));
        hp_bar->set_value(double(model.player_hp));
    }
    if (hero_level) hero_level->set_text(format_int("LV%lld", model.player_level));
    const std::int64_t to_next = model.experience_to_next_level();
    if (xp_bar) {
        xp_bar->set_max_value(double(to_next));
        xp_bar->set_value(double(model.player_xp));
    }
    if (xp_label) {
        if (model.player_level >= BattleModel::PLAYER_MAX_LEVEL) {
            xp_label->set_text("经验 已满");
        } else {
            // format_int takes a single number and this line needs two. The casts match %lld
            // whatever type std::int64_t is on the platform, and two 20-digit numbers with the
            // text still fit the buffer.
            char text[96];
            std::snprintf(text, sizeof text, "经验 %lld / %lld", static_cast<long long>(model.player_xp),
                          static_cast<long long>(to_next));
            xp_label->set_text(text);
        }
    }

    // Computed only when a refresh runs, so code that changes `busy` must refresh afterwards for
    // the button and its colours to follow.
    const bool disabled = !model.can_spin() || m.busy;
    if (spin_cost_label) {
        spin_cost_label->set_text(format_int("生命 -%lld", _preview_cost()));
        spin_cost_label->set_font_color(disabled ? GREY : PALE);
    }
    if (spin_button) spin_button->set_disabled(disabled);
    if (spin_action_label) {
        // The exhausted text depends on life alone. A button disabled for another reason keeps its
        // normal caption in grey.
        spin_action_label->set_text(model.player_hp <= 0 ? "耗尽" : "转动");
        spin_action_label->set_font_color(disabled ? GREY : CREAM);
    }

    m._refresh_resonance_button();
    _refresh_reels();
    _refresh_monsters();
    _refresh_charms();
    m._refresh_pet_companion();

    // Opens at most one overlay, and none over an open one. The order is the priority: if a
    // level-up and a charm choice are both due, the level-up opens now and the charm choice waits
    // for a later refresh with no overlay open. Within an action the purification end screen
    // replaces the two ordinary ones.
    if (!m.overlay_open()) {
        if (action && (model.game_over || model.victory)) m._show_purification_end();
        else if (model.pending_level_ups > 0) m._show_level_up();
        else if (model.awaiting_charm) m._show_charm_choice();
        else if (model.game_over) m._show_end(false);
        else if (model.victory) m._show_end(true);
    }

    // While the page is busy the codex keeps the stage it showed before, so it moves on only with
    // a refresh made after `busy` is cleared.
    if (!m.busy) {
        m.codex_visible_stage = model.stage_number;
        if (m.pending_codex_stage == model.stage_number) {
            // Both fields are read and cleared before the call, so a refresh triggered from inside
            // it finds nothing pending and cannot announce the stage twice. A pending stage other
            // than the current one is left waiting.
            const bool announce = m.pending_codex_stage_announce;
            m.pending_codex_stage_announce = false;
            m.pending_codex_stage = 0;
            m._sync_stage_codex(model.stage_number, announce);
        }
    }
    if (m.tree()) {
        // Deferred so that the tutorial check runs after the current call chain, when the page and
        // any overlay opened above are in place. Without a tree there is no queue to defer to, so
        // the check runs at once.
        m.tree()->call_deferred(m, [&m] { m._maybe_show_tutorial(); });
    } else {
        m._maybe_show_tutorial();
    }
}

}  // namespace orvane
