/*
 * Builds the codex pages on the overlay layer: a tab page with cards and set progress, and a
 * detail page for one discovered entry. Moving between them is always a full rebuild: the old
 * overlay is cleared, then the next page is built from the tables and the progress held by the
 * root screen. The clearing must come first, because the tab page refuses to open over another
 * overlay. The active tab is the state that carries over, and it is what the detail page's return
 * button goes back to.
 */
#include "scripts/main/codex_screen.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
namespace theme = exploration_codex_theme;

// Board layout (720 × 1280 view).
constexpr float SIDE = 36;
// 720 - 2 * 36 = 648, the width shared by the tabs, the grid and the summary.
constexpr float CONTENT_WIDTH = Main::VIEW_WIDTH - 2 * SIDE;
constexpr float TAB_TOP = 144;
constexpr float TAB_HEIGHT = 70;
constexpr float TAB_GAP = 8;
constexpr float GRID_TOP = 230;
constexpr float SUMMARY_BOTTOM = 1150;
constexpr float SUMMARY_HEIGHT = 150;
constexpr float SUMMARY_HEIGHT_TWO_SETS = 250;
constexpr float GAP = 12;
constexpr int GRID_COLUMNS = 3;
// Three cards and two gaps fill the content width: (648 - 2 * 12) / 3 = 208.
constexpr float CARD_WIDTH = (CONTENT_WIDTH - (GRID_COLUMNS - 1) * GAP) / GRID_COLUMNS;
constexpr float CARD_HEIGHT = 250;
constexpr Rect2 RETURN_RECT{210, 1170, 300, 72};  // the skin image's height: it stretches only sideways
// The detail page's own elements are placed relative to this rect's corner, not to the view.
constexpr Rect2 DETAIL_RECT{30, 60, 660, 1160};

// One block of the detail page. The key ends up in the node name, so "drop" gives
// "CodexSection_drop"; the heading is the text the player sees.
struct DetailSection {
    std::string_view key;  // node name suffix
    std::string_view heading;
    std::string_view color;
};
constexpr DetailSection SECTION_PLACE{"place", "出现地点", "#8fc8ff"};
constexpr DetailSection SECTION_ABILITY{"ability", "能力", "#ffe18a"};
constexpr DetailSection SECTION_DROP{"drop", "掉落", "#8fd6a8"};
constexpr DetailSection SECTION_STORY{"story", "记录", "#c9d7e8"};
constexpr DetailSection SECTION_SETS{"sets", "成套进度", "#dfadff"};

std::string num(std::int64_t value) { return std::to_string(static_cast<long long>(value)); }

// Returns a reference to one of its arguments. With a literal as fallback that is a temporary
// string, so the result has to be used or copied within the same statement, as the calls below do.
const std::string& or_else(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// These two tabs share two treatments: their grid pictures are trimmed and their detail page has a
// drop section.
bool is_monster_tab(std::string_view category) { return category == "monsters" || category == "bosses"; }


}  // namespace

CodexScreen::CodexScreen(Main& main) : main_(main) {}

// The entry point from the game: it opens the tab shown last, and does nothing while the game is
// busy or an overlay is open.
void CodexScreen::_show_records() {
    if (main_.busy || main_.overlay_open()) return;
    _show_codex(codex_active_tab, true);
}

void CodexScreen::_show_codex(std::string category, bool play_sound) {
    // 1-3.
    if (main_.overlay_open() || !main_.overlay_layer || !main_.battle_page) return;
    // An unknown category falls back to the monsters tab. This happens before the category is
    // stored, so the active tab is a valid one after every opening.
    if (!ExplorationCodexDB::is_category(category)) category = "monsters";
    codex_active_tab = category;
    if (play_sound) main_._play_sfx("ui_confirm");
    engine::TextureCache& textures = main_.battle_page->styles().textures();

    // 4. Shade and board.
    engine::Control& layer = *main_.overlay_layer;
    // The layer takes the touches while a page is open, so they do not reach the game under it.
    layer.set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = layer.add_child(std::make_unique<engine::ColorRect>(Color(0, 0, 0, 0.86f), "CodexShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    engine::Panel* board =
        theme::frame(textures, *shade, "background", Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT), "CodexBoard");

    // 5. Title plate and the overall count.
    theme::frame(textures, *board, "title", Rect2(150, 40, 420, 80), "CodexTitlePlate");
    _codex_copy(*board, "探索档案", Rect2(150, 42, 420, 42), 22, "CodexTitle");
    _codex_copy(*board, num(main_._codex_total_discovered()) + " / " + num(main_._codex_total_entries()),
                Rect2(150, 82, 420, 30), 14, "CodexTotal", theme::MUTED);

    // 6. The tabs.
    const float tab_width = (CONTENT_WIDTH - 3 * TAB_GAP) / 4;
    for (std::size_t i = 0; i < ExplorationCodexDB::CATEGORY_ORDER.size(); ++i) {
        const std::string tab(ExplorationCodexDB::CATEGORY_ORDER[i]);
        const std::string text = std::string(ExplorationCodexDB::CATEGORY_NAMES[i]) + "\n" +
                                 num(main_._codex_discovered_count(tab)) + "/" +
                                 num(std::int64_t(ExplorationCodexDB::ids(tab).size()));
        auto* button = board->add_child(std::make_unique<engine::Button>(text, "CodexTab_" + tab));
        const bool current = tab == category;
        theme::button(textures, *button, current ? "tab_active" : "tab", StyleHelpers::_display_font_size(13));
        button->set_toggle_mode(true);
        // Marks the current tab without emitting a signal, so that building the page cannot set
        // off a tab change.
        button->set_pressed_no_signal(current);
        button->set_rect(Rect2(SIDE + float(i) * (tab_width + TAB_GAP), TAB_TOP, tab_width, TAB_HEIGHT));
        button->pressed.connect(main_, [this, tab] { _switch_codex_tab(tab); });
    }

    // 8 (its height first: the grid takes what is left above it).
    const std::vector<CodexSet> sets = ExplorationCodexDB::sets_for_category(category);
    // With one set or none the summary starts at 1150 - 150 = 1000 and the grid is 1000 - 12 - 230
    // = 758 high. With two or more it starts at 900 and the grid shrinks to 658.
    const float summary_height = sets.size() > 1 ? SUMMARY_HEIGHT_TWO_SETS : SUMMARY_HEIGHT;
    const float summary_top = SUMMARY_BOTTOM - summary_height;

    // 7. The grid of cards in a direct-drag list.
    auto* scroll = board->add_child(std::make_unique<engine::ScrollContainer>("CodexScroll"));
    scroll->set_rect(Rect2(SIDE, GRID_TOP, CONTENT_WIDTH, summary_top - GAP - GRID_TOP));
    main_._enable_direct_drag_scroll(*scroll);
    auto* grid = scroll->add_child(std::make_unique<engine::GridContainer>(GRID_COLUMNS, "CodexGrid"));
    grid->set_columns(GRID_COLUMNS);
    grid->set_separation(int(GAP), int(GAP));
    // Pass rather than Stop, so the grid does not keep a drag that is meant for the scroll list
    // around it.
    grid->set_mouse_filter(engine::MouseFilter::Pass);
    for (const std::string& id : ExplorationCodexDB::ids(category)) _make_codex_card(*grid, category, id);

    // 8. The set summary.
    engine::Panel* summary = theme::frame(textures, *board, "summary", Rect2(SIDE, summary_top, CONTENT_WIDTH, summary_height),
                                          "CodexSummary");
    auto* lines = summary->add_child(std::make_unique<engine::VBox>("Lines"));
    lines->set_rect(Rect2(28, 20, CONTENT_WIDTH - 56, summary_height - 40));
    lines->set_alignment(engine::BoxAlignment::Center);
    lines->set_separation(6);
    lines->set_mouse_filter(engine::MouseFilter::Ignore);
    // Captures the line box by reference and is used just within this method. Wrapping is on
    // because a set's description can be longer than the panel is wide.
    auto add_line = [&](std::string text, int size, Color color, std::string name) {
        auto label = StyleHelpers::_satchel_label(std::move(text), size, color);
        label->set_name(std::move(name));
        label->set_h_align(engine::HAlign::Center);
        label->set_wrap(true);
        label->set_mouse_filter(engine::MouseFilter::Ignore);
        lines->add_child(std::move(label));
    };
    // A category without sets still gets the panel, with one muted line in place of the progress.
    if (sets.empty()) {
        add_line(std::string(NO_SETS_LINE), 13, theme::MUTED, "NoSets");
    } else {
        for (const CodexSet& set : sets) {
            // The same test as in _set_title_line, so the highlight colour and the "能力已生效" text
            // appear together.
            const bool complete = main_._codex_set_progress(set) >= std::int64_t(set.members.size());
            add_line(_set_title_line(set), 14, complete ? Color::hex(COMPLETE_COLOR) : theme::INK, "SetTitle_" + set.id);
            add_line(_set_description_line(set), 11, theme::INK, "SetDesc_" + set.id);
        }
    }

    // 9.
    auto* back = board->add_child(std::make_unique<engine::Button>("返回", "CodexReturn"));
    theme::button(textures, *back, "return", StyleHelpers::_display_font_size(18));
    back->set_rect(RETURN_RECT);
    // The lambda captures the root screen itself, so closing does not go through this object.
    Main& m = main_;
    back->pressed.connect(m, [&m] { m._clear_overlay(); });
}

// The category is taken by value: the caller's string lives in the handler of a tab button that
// the clearing removes. Clearing has to come before showing, since _show_codex returns at once
// while an overlay is open. No sound is played for a tab change.
void CodexScreen::_switch_codex_tab(std::string category) {
    main_._clear_overlay(false);
    _show_codex(std::move(category), false);
}

// For a set with 2 of 5 members found this gives the name, "2/5" and "收集中"; at 5 of 5 the last
// part becomes "能力已生效".
std::string CodexScreen::_set_title_line(const CodexSet& set) const {
    const bool complete = main_._codex_set_progress(set) >= std::int64_t(set.members.size());
    return set.name + "  " + num(main_._codex_set_progress(set)) + "/" + num(std::int64_t(set.members.size())) +
           "  ·  " + (complete ? "能力已生效" : "收集中");
}

// Replaces the first occurrence of the phrase with the same phrase plus a line break; a
// description without it is left as it is.
std::string CodexScreen::_set_description_line(const CodexSet& set) {
    std::string desc = set.desc;
    const std::string from = "周期加费距离";
    const auto at = desc.find(from);
    if (at != std::string::npos) desc.replace(at, from.size(), "周期加费\n距离");
    return set.ability + "：" + desc;
}

// Adds one card to the grid and returns it; the parent owns it. An undiscovered entry keeps its
// card, so the grid shows how much is left, but its name is hidden and its picture is a dark
// shape.
engine::Button* CodexScreen::_make_codex_card(engine::Node& parent, const std::string& category,
                                               const std::string& entry_id) {
    // 1-2.
    const bool discovered = main_._codex_is_discovered(category, entry_id);
    const CodexEntry entry = ExplorationCodexDB::entry(category, entry_id);
    auto* card = parent.add_child(std::make_unique<engine::Button>("", "CodexCard_" + entry_id));
    theme::button(main_.battle_page->styles().textures(), *card, "card", StyleHelpers::_display_font_size(12));
    // A container sets the size of its children, so the card asks for its 208 x 250 through the
    // minimum size instead of a rect.
    card->set_custom_minimum_size({CARD_WIDTH, CARD_HEIGHT});
    // Undiscovered cards get no handler, so a press on them opens nothing. The strings are copied
    // into the lambda because the references end with this call.
    if (discovered) card->pressed.connect(main_, [this, category, entry_id] { _show_codex_detail(category, entry_id); });

    // 3. The picture: monsters cropped to their used pixels, a silhouette until discovered.
    engine::TextureRegion picture = _codex_entry_texture(entry);
    // Trimming drops the empty border around a sprite, so that small figures fill the picture
    // area. The cache keeps the result for the next rebuild of the page.
    if (is_monster_tab(category)) picture = sprite_cache_.trimmed_sprite(picture);
    auto* image = card->add_child(std::make_unique<engine::TextureRect>(picture, "Picture"));
    // Positions inside the card are relative to it: the picture is 208 - 44 = 164 wide, and the
    // name starts at 172, below its lower edge at 166.
    image->set_rect(Rect2(22, 18, CARD_WIDTH - 44, 148));
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    image->set_self_modulate(discovered ? Color::white() : Color::hex(SILHOUETTE));

    // 4-5.
    _codex_copy(*card, discovered ? or_else(entry.name, entry_id) : "未发现", Rect2(8, 172, CARD_WIDTH - 16, 36), 13,
                "Name", discovered ? theme::INK : theme::MUTED);
    _codex_copy(*card, discovered ? "点击查看档案" : "继续探索", Rect2(8, 206, CARD_WIDTH - 16, 28), 10, "Hint",
                theme::MUTED);
    return card;
}

// Opened from a card, so category and id are taken by value: the card and the handler holding them
// go away with the overlay below. Discovery is checked again here, so a call from elsewhere cannot
// show a hidden entry.
void CodexScreen::_show_codex_detail(std::string category, std::string entry_id) {
    // 1.
    if (main_._backpack_click_is_blocked() || !main_._codex_is_discovered(category, entry_id)) return;
    // Checked before the clearing, so a refusal leaves the current page standing.
    if (!main_.overlay_layer || !main_.battle_page) return;
    const CodexEntry entry = ExplorationCodexDB::entry(category, entry_id);
    engine::TextureCache& textures = main_.battle_page->styles().textures();

    // 2.
    main_._clear_overlay(false);
    main_._play_sfx("ui_confirm");
    engine::Control& layer = *main_.overlay_layer;
    layer.set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = layer.add_child(std::make_unique<engine::ColorRect>(Color(0, 0, 0, 0.88f), "CodexDetailShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    // 3. Title, picture, reading panel.
    engine::Panel* panel = theme::frame(textures, *shade, "background", DETAIL_RECT, "CodexDetail");
    const float inner = DETAIL_RECT.size.x - 80;
    const std::string_view accent = ExplorationCodexDB::category_color(category);
    _codex_copy(*panel, or_else(entry.name, entry_id), Rect2(40, 34, inner, 56), 22, "CodexDetailTitle",
                accent.empty() ? theme::INK : Color::hex(accent));

    const bool region = category == "regions";
    // Region art is a scene rather than a figure, so it gets 100 more units of height and is not
    // trimmed. Unlike in the grid, entries of all the other categories are trimmed here.
    const float picture_height = region ? 380 : 280;
    engine::TextureRegion picture = _codex_entry_texture(entry);
    if (!region) picture = sprite_cache_.trimmed_sprite(picture);
    auto* image = panel->add_child(std::make_unique<engine::TextureRect>(picture, "CodexDetailPicture"));
    image->set_rect(Rect2(40, 100, inner, picture_height));
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_mouse_filter(engine::MouseFilter::Ignore);

    // The reading panel takes what the picture leaves. For a region it runs from 100 + 380 + 16 =
    // 496 to 1160 - 124 = 1036, so 540 high; otherwise it starts at 396 and is 640 high. The
    // return button at 1060 stays below it in both cases.
    const float reading_top = 100 + picture_height + 16;
    const float reading_bottom = DETAIL_RECT.size.y - 124;
    engine::Panel* reading =
        theme::frame(textures, *panel, "reading_panel", Rect2(30, reading_top, DETAIL_RECT.size.x - 60, reading_bottom - reading_top),
                     "CodexReadingPanel");
    auto* column = reading->add_child(std::make_unique<engine::VBox>("Sections"));
    column->set_rect(Rect2(26, 22, DETAIL_RECT.size.x - 112, reading_bottom - reading_top - 44));
    column->set_separation(14);
    column->set_mouse_filter(engine::MouseFilter::Ignore);

    auto section = [&](const DetailSection& kind, const std::string& body) {
        _codex_detail_section(*column, std::string(kind.heading), body, Color::hex(kind.color),
                              "CodexSection_" + std::string(kind.key));
    };
    // The place falls back to the stages and then to "未知", so the section never stands empty.
    section(SECTION_PLACE, or_else(entry.place, or_else(entry.stages, "未知")));
    section(SECTION_ABILITY, or_else(entry.ability, "区域档案已记录。"));
    if (is_monster_tab(category)) section(SECTION_DROP, or_else(entry.drop, "未知"));
    section(SECTION_STORY, or_else(entry.story, "尚无文字记录。"));
    std::string progress;
    // Collects the sets of this category that contain the entry, joined as in "A 2/4 · B 1/3". An
    // entry that is in no set leaves the string empty and gets no section.
    for (const CodexSet& set : ExplorationCodexDB::sets()) {
        if (set.category != category) continue;
        if (std::find(set.members.begin(), set.members.end(), entry_id) == set.members.end()) continue;
        if (!progress.empty()) progress += " · ";
        progress += set.name + " " + num(main_._codex_set_progress(set)) + "/" + num(std::int64_t(set.members.size()));
    }
    if (!progress.empty()) section(SECTION_SETS, progress);

    // 4. The way back to the tab it came from.
    auto* back = panel->add_child(std::make_unique<engine::Button>("返回档案", "CodexDetailReturn"));
    theme::button(textures, *back, "return", StyleHelpers::_display_font_size(18));
    back->set_rect(Rect2((DETAIL_RECT.size.x - 300) / 2, DETAIL_RECT.size.y - 100, 300, 72));
    back->pressed.connect(main_, [this] { _return_to_codex(); });
}

// The detail page does not touch the active tab, so it still names the page the player came from.
void CodexScreen::_return_to_codex() {
    main_._clear_overlay(false);
    _show_codex(codex_active_tab, false);
}

// Places a centred line in the parent's coordinates; the parent owns the label. It ignores touches
// because most uses lie on a button or a panel, and a press on a card's text has to reach the
// card.
engine::Label* CodexScreen::_codex_copy(engine::Node& parent, std::string text, engine::Rect2 rect, int font_size,
                                        std::string node_name, engine::Color color) {
    auto label = StyleHelpers::_satchel_label(std::move(text), font_size, color);
    label->set_name(std::move(node_name));
    label->set_rect(rect);
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return parent.add_child(std::move(label));
}

// Stacks a heading over a wrapped body. As a box inside the column's box, a long body pushes the
// following sections down instead of running over them.
engine::VBox* CodexScreen::_codex_detail_section(engine::Node& parent, const std::string& heading,
                                                 const std::string& body_text, engine::Color color,
                                                 std::string node_name) {
    auto* box = parent.add_child(std::make_unique<engine::VBox>(std::move(node_name)));
    box->set_separation(4);
    box->set_mouse_filter(engine::MouseFilter::Ignore);
    auto head = StyleHelpers::_satchel_label(heading, 14, color);
    head->set_name("Heading");
    head->set_h_align(engine::HAlign::Left);
    head->set_mouse_filter(engine::MouseFilter::Ignore);
    box->add_child(std::move(head));
    auto body = StyleHelpers::_label(body_text, 12, theme::INK);
    body->set_name("Body");
    body->set_h_align(engine::HAlign::Left);
    body->set_wrap(true);
    body->set_line_spacing(4);
    body->set_mouse_filter(engine::MouseFilter::Ignore);
    box->add_child(std::move(body));
    return box;
}

// Returns an empty region without a battle page, without an art path or when the image fails to
// load, so callers can build their picture node without a check. The reveal card uses it too.
engine::TextureRegion CodexScreen::_codex_entry_texture(const CodexEntry& entry) {
    if (!main_.battle_page || entry.art.empty()) return {};
    engine::TextureRef image = main_.battle_page->styles().textures().try_load(entry.art);
    if (!image) return {};
    // An entry with a region shows that one frame of a larger sheet; without it the whole image is
    // the picture.
    if (entry.region) {
        const CodexFrame& f = *entry.region;
        return engine::TextureRegion(image, Rect2(float(f.x), float(f.y), float(f.width), float(f.height)));
    }
    return engine::TextureRegion(image);
}

}  // namespace orvane
