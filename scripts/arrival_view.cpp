/*
 * Lays out one full page of fixed-position controls on a 720 by 1280 canvas. setup() clears the
 * view, puts down a panel, a backdrop and a content layer, then runs one of three page builders.
 * The builders place titles, texts, pictures and buttons through shared helpers, several of which
 * attach to `content_`, so that layer has to exist before any builder runs. Game state is read
 * only while building, so the amounts shown do not follow later changes. Presses leave the view as
 * signals, with the route copied into the button's handler where one is needed.
 */
#include "scripts/arrival_view.hpp"

#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/ranch_db.hpp"
#include "scripts/river_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;

const Color GOLD = Color::hex("#ffd36a");
const Color CAPTION_INK = Color::hex("#392615");

constexpr std::string_view ROOT = river_theme::ROOT;
// Used as it stands, unlike the page art names, which asset() prefixes with ROOT.
constexpr std::string_view COIN_ICON = "assets/ui/icons/coin.png";

// Page columns: every frame and button spans the same width.
constexpr float MARGIN_X = 40.0f;
// 720 - 2 * 40 = 640.
constexpr float PAGE_W = ArrivalView::WIDTH - 2 * MARGIN_X;
constexpr Rect2 TITLE_RECT{MARGIN_X, 40, PAGE_W, 96};
constexpr float BUTTON_H = 80.0f;
constexpr float BUTTON_GAP = 10.0f;
constexpr float BOTTOM_MARGIN = 36.0f;
constexpr float PICTURE_INSET = 16.0f;

constexpr std::string_view GENERAL_SUMMARY = "准备当前阶段所需物资。";
constexpr std::string_view GENERAL_STATUS = "已有进度会保留";
constexpr std::string_view ROWS_NOTE = "主线奖励仅发一次 · 不随日期重置";
constexpr std::string_view KIT_LINE = "启程物资已入背包：胡萝卜种子3、土豆种薯2、金币10。";

// The title is the lookup key and has to equal the goal's title exactly. All views here point at
// string literals, so copies of the text stay valid for the whole run.
struct GoalRow {
    std::string_view title;
    ArrivalView::GoalText text;
};

// Goals with an empty status show the gate's resource rows.
constexpr std::array<GoalRow, 10> GOAL_ROWS = {{
    {"带回第一份希望", {"击败1只怪物，带回第一批种子。", "首战奖励：胡萝卜种子3、土豆种薯2、金币10"}},
    {"种下第一株作物", {"前往农场，点击空地播种。", "首株60秒成熟 · 其余作物正常成长"}},
    {"收获第一份口粮", {"成熟后点击作物，收获第一份口粮。", "首次收获奖励20金币"}},
    {"去认识狸宝", {"到河狸湾认识狸宝，开始修复家园。", "修复河狸之家需要10金币"}},
    {"修复牧场入口", {"备齐物资，迎接牧场的新伙伴。", ""}},
    {"给新伙伴添上食物", {"使用启程饲料，等待第一枚鸡蛋。", "成年白鸡已就位 · 约两分钟后收蛋"}},
    {"收起第一枚鸡蛋", {"点击地上的鸡蛋收集，为净水工程备料。", "首次收集产物奖励30金币"}},
    {"发现废弃净水站", {"收集牧场产物，准备前往净水站。", ""}},
    {"让清水流回河湾", {"先勘查废井，再逐步修复净水站。", "净水工程已开放 · 修复进度永久保存"}},
    {"继续修复河湾", {"准备当前入口所需物资，开放新的区域。", ""}},
}};

// The wording and art of one chapter page. `divider_width` is the width on the page, from which
// the drawn height is worked out using the image's proportions; `route` is what the main button
// sends.
struct Chapter {
    std::string_view title, art, first, second, divider;
    float divider_width;
    std::string_view action, route;
};

constexpr Chapter RANCH_CHAPTER{
    "牧场有了新伙伴", "ranch_art.png",
    "狸宝送来一只成年白鸡和启程饲料。\n先添上食物，约两分钟后收第一枚蛋。",
    "首次收集产物奖励30金币。\n三枚鸡蛋就能支援净水工程，\n无需出售动物。",
    "ranch_divider.png", 248.0f, "去添饲料", "feed"};
constexpr Chapter STATION_CHAPTER{
    "找到废弃净水站", "station_art.png",
    "这里曾经养活整个据点。\n先勘查废井，再用大家带回的物资修复它。",
    "勘查不消耗材料。\n后续工程可分批提交，\n每完成一阶段都有变化。",
    "station_divider.png", 444.0f, "前往勘查", "station"};

// Plain concatenation with no separator added between the two parts.
std::string asset(std::string_view file) { return std::string(ROOT) + std::string(file); }

// Reads a count without inserting: a crop that is not in the map counts as 0.
std::int64_t held(const CropCounts& counts, std::string_view id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// Top of the first of `count` buttons stacked at the page's bottom.
float buttons_top(int count) {
    // Two buttons start at 1280 - 36 - 160 - 10 = 1074, four at 1280 - 36 - 320 - 30 = 894.
    // Callers step down by BUTTON_H + BUTTON_GAP from there, so the last button ends 36 above the
    // bottom edge.
    return ArrivalView::HEIGHT - BOTTOM_MARGIN - count * BUTTON_H - (count - 1) * BUTTON_GAP;
}

}  // namespace

const std::string_view ArrivalView::STORY_CAPTIONS[4] = {
    "时间裂隙中，你来到河湾。",
    "洪水过后，狸宝的家只剩残木。",
    "你带回种子，田里冒出新芽。",
    "修好净水站，清水将回河湾。",
};

// Compares titles one by one. Rewording a goal elsewhere without changing the table raises no
// error; the guide just shows the general lines. A matching row may return an empty status, which
// the caller has to handle.
ArrivalView::GoalText ArrivalView::goal_text(std::string_view title) {
    for (const GoalRow& row : GOAL_ROWS)
        if (row.title == title) return row.text;
    return {GENERAL_SUMMARY, GENERAL_STATUS};
}

// Only a reference to the cache is kept, so the cache must outlive the view.
ArrivalView::ArrivalView(engine::TextureCache& textures, std::string name)
    : engine::Control(std::move(name)), textures_(textures) {}

void ArrivalView::setup(const CultivationState& state, const std::string& mode) {
    // Keeps the mode as given, so page() returns an unknown name unchanged even though the guide
    // is built for it.
    page_ = mode;
    free_children();
    set_rect(Rect2(0, 0, WIDTH, HEIGHT));
    set_mouse_filter(engine::MouseFilter::Stop);

    auto* panel = make_child<engine::Panel>("ArrivalPanel");
    // The panel only groups the page; the empty style replaces the theme's filled one, and the
    // backdrop supplies the look.
    panel->set_panel_style(std::make_shared<engine::StyleBoxEmpty>());
    panel->set_rect(Rect2(0, 0, WIDTH, HEIGHT));
    panel->set_mouse_filter(engine::MouseFilter::Stop);

    const bool chapter = mode == "ranch" || mode == "station";
    // Story, ranch and station have backdrops named after themselves; any other mode gets
    // "guide_background.png".
    const std::string backdrop = mode == "story" || chapter ? mode : std::string("guide");
    auto* back = panel->make_child<engine::TextureRect>(
        engine::TextureRegion(textures_.load(asset(backdrop + "_background.png"))), "ArrivalBackdrop");
    back->set_stretch_mode(engine::StretchMode::Scale);
    back->set_rect(Rect2(0, 0, WIDTH, HEIGHT));
    back->set_mouse_filter(engine::MouseFilter::Ignore);

    // Set before the builders run, since _title(), _picture() and _button() attach to it without
    // checking for null.
    content_ = panel->make_child<engine::Control>("ArrivalContent");
    content_->set_rect(Rect2(0, 0, WIDTH, HEIGHT));
    content_->set_mouse_filter(engine::MouseFilter::Ignore);

    if (mode == "story") _build_story(state);
    else if (chapter) _build_chapter(mode == "station");
    else _build_guide(state);
}

// --- Pages -------------------------------------------------------------------------------------

void ArrivalView::_build_story(const CultivationState& state) {
    _title("河湾的第一滴清水");
    _text(*content_, "一段短故事 · 随时跳过，之后可以回看", Rect2(MARGIN_X, 144, PAGE_W, 40), 18, river_theme::INK,
          "StorySubtitle");

    constexpr float card_gap = 16.0f;
    // (640 - 16) / 2 = 312, so two cards and the gap fill the page width exactly.
    constexpr float card_w = (PAGE_W - card_gap) / 2;
    constexpr float card_h = 368.0f;
    constexpr float caption_h = 84.0f;
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer quotient the row. Card 3 lands in column
        // 1, row 1: x = 40 + 328 = 368 and y = 196 + 384 = 580.
        const float x = MARGIN_X + float(i % 2) * (card_w + card_gap);
        const float y = 196.0f + float(i / 2) * (card_h + card_gap);
        engine::Panel* card = river_theme::frame(textures_, *content_, Rect2(x, y, card_w, card_h));
        card->set_name("StoryCard" + std::to_string(i));
        const float inner_w = card_w - 2 * PICTURE_INSET;
        // Three insets are taken off: above the picture, between picture and caption, and below
        // the caption. That leaves 368 - 48 - 84 = 236.
        const float picture_h = card_h - 3 * PICTURE_INSET - caption_h;
        river_theme::art(textures_, *card, asset("story_" + std::to_string(i) + ".png"),
                         Rect2(PICTURE_INSET, PICTURE_INSET, inner_w, picture_h))
            ->set_name("StoryPicture" + std::to_string(i));
        engine::Panel* plate = river_theme::frame(
            textures_, *card, Rect2(PICTURE_INSET, card_h - PICTURE_INSET - caption_h, inner_w, caption_h), true);
        plate->set_name("StoryCaptionFrame" + std::to_string(i));
        auto* caption = plate->make_child<engine::Label>(std::string(STORY_CAPTIONS[i]),
                                                         "StoryCaption" + std::to_string(i));
        caption->set_rect(Rect2(12, 6, inner_w - 24, caption_h - 12));
        caption->set_font_size(18);
        caption->set_font_color(CAPTION_INK);
        // Dark ink on parchment: the inherited 4 px black outline would swallow it.
        caption->set_outline(CAPTION_INK, 0);
        caption->set_wrap(true);
        caption->set_h_align(engine::HAlign::Center);
        caption->set_v_align(engine::VAlign::Center);
        caption->set_mouse_filter(engine::MouseFilter::Ignore);
    }

    const float top = buttons_top(2);
    // `arrival` is tested before it is read because it may be empty. The line sits in the space
    // between the cards, which end at 948, and the first button at 1074: it runs from 990 to 1062.
    // Its amounts are fixed text, not read from the state.
    if (state.arrival && state.arrival->kit)
        _text(*content_, KIT_LINE, Rect2(MARGIN_X, top - 84, PAGE_W, 72), 18, river_theme::INK, "StoryKitLine");
    _button("看看下一步", "StoryContinue", top, true)->pressed.connect(*this, [this] { route_requested.emit_values("guide"); });
    _button("跳过故事", "StorySkip", top + BUTTON_H + BUTTON_GAP, false)->pressed.connect(*this, [this] { closed.emit(); });
}

void ArrivalView::_build_guide(const CultivationState& state) {
    _title("河湾修复计划");
    const ArrivalGoal goal = state.arrival_goal();
    const GoalText text = goal_text(goal.title);

    // One resource row: what is held against what is needed. `id` serves only to name the row's
    // controls.
    struct Need {
        std::string id;
        std::string icon;
        std::string_view name;
        std::int64_t held, need;
    };
    std::vector<Need> needs;
    // Only the two gate routes list resources, with coins last. For any other route `needs` stays
    // empty, and that alone decides below between the status line and the rows.
    if (goal.route == "ranch_gate") {
        for (const RecipeItem& cost : CultivationDB::THIRD_SCENE_COST) {
            needs.push_back({std::string(cost.crop_id), CultivationDB::texture_path(cost.crop_id, "produce"),
                             CultivationDB::crop(cost.crop_id).name, held(state.produce, cost.crop_id), cost.count});
        }
        needs.push_back({"coin", std::string(COIN_ICON), "金币", state.coins, CultivationDB::THIRD_SCENE_COIN_COST});
    } else if (goal.route == "station_gate") {
        // The amount held comes from any_ranch_count(), not from a count for this id, so the row
        // carries a general name and a fixed icon.
        needs.push_back({std::string(RanchDB::FOURTH_SCENE_COST.first), "assets/ranch/items/milk.png", "牧场产物",
                         state.any_ranch_count(), RanchDB::FOURTH_SCENE_COST.second});
        needs.push_back({"coin", std::string(COIN_ICON), "金币", state.coins, RanchDB::FOURTH_SCENE_COIN_COST});
    }

    // The bottom edge is fixed, so the panel grows upwards and the picture above gives way. With
    // two rows it is 232 + 112 = 344 high and starts at 528, leaving the picture 360; without rows
    // it is 240 high, starts at 632 and leaves 464.
    const float panel_h =
        needs.empty() ? GOAL_PANEL_HEIGHT : GOAL_PANEL_ROWS_HEIGHT + ROW_HEIGHT * float(needs.size());
    const float panel_top = GOAL_PANEL_BOTTOM - panel_h;
    const float art_top = TITLE_RECT.position.y + TITLE_RECT.size.y + 16;
    const bool ranch_open = state.third_scene_unlocked;
    // Until the third scene is unlocked, the guide reuses the third story picture.
    _picture(ranch_open ? asset("guide_art.png") : asset("story_2.png"),
             Rect2(MARGIN_X, art_top, PAGE_W, panel_top - 16 - art_top), "GuideArt");

    engine::Panel* panel = river_theme::frame(textures_, *content_, Rect2(MARGIN_X, panel_top, PAGE_W, panel_h));
    panel->set_name("GuideGoalPanel");
    const float inner_x = 28.0f;
    const float inner_w = PAGE_W - 2 * inner_x;
    _text(*panel, goal.title, Rect2(inner_x, 22, inner_w, 42), 26, river_theme::INK, "GuideGoalTitle");
    _text(*panel, text.summary, Rect2(inner_x, 66, inner_w, 48), 18, river_theme::INK, "GuideGoalSummary");
    if (needs.empty()) {
        // A title whose table entry has no status can still arrive without resource rows if its
        // route is not a gate; the general line then keeps the space from staying blank.
        const std::string_view status = text.status.empty() ? GENERAL_STATUS : text.status;
        _text(*panel, status, Rect2(inner_x, 122, inner_w, 88), 18, GOLD, "GuideStatus");
    } else {
        // The extra 28 is 14 of padding above the first row and 14 below the last, matching the
        // row offset used in the loop.
        const float rows_h = ROW_HEIGHT * float(needs.size()) + 28;
        engine::Panel* rows = river_theme::frame(textures_, *panel, Rect2(inner_x - 8, 118, inner_w + 16, rows_h));
        rows->set_name("GuideResourceRows");
        for (std::size_t i = 0; i < needs.size(); ++i) {
            const Need& n = needs[i];
            _resource_row(*rows, n.id, n.icon, n.name, n.held, n.need, 14 + ROW_HEIGHT * float(i), inner_w + 16);
        }
        _text(*panel, ROWS_NOTE, Rect2(inner_x, 118 + rows_h + 6, inner_w, 40), 16, river_theme::INK, "GuideRowsNote");
    }

    float top = buttons_top(4);
    // `goal` is gone by the time the button is pressed, so the handler captures its own copy of
    // the route.
    const std::string route = goal.route;
    _button(goal.action, "ArrivalAction", top, true)->pressed.connect(*this, [this, route] {
        route_requested.emit_values(route);
    });
    top += BUTTON_H + BUTTON_GAP;
    _button("每日协作委托", "ArrivalDaily", top, false)->pressed.connect(*this, [this] { daily_requested.emit(); });
    top += BUTTON_H + BUTTON_GAP;
    _button("回看四格故事", "ArrivalReplay", top, false)->pressed.connect(*this, [this] { story_requested.emit(); });
    top += BUTTON_H + BUTTON_GAP;
    _button("返回游戏", "ArrivalClose", top, false)->pressed.connect(*this, [this] { closed.emit(); });
}

void ArrivalView::_build_chapter(bool station) {
    const Chapter& c = station ? STATION_CHAPTER : RANCH_CHAPTER;
    _title(c.title);
    const float art_top = TITLE_RECT.position.y + TITLE_RECT.size.y + 16;
    const float top = buttons_top(2);
    constexpr float text_frame_h = 392.0f;
    // Worked out from the bottom up: 1074 - 20 - 392 = 662, and the picture gets what remains
    // below the title, 662 - 16 - 152 = 494.
    const float text_top = top - 20 - text_frame_h;
    _picture(asset(c.art), Rect2(MARGIN_X, art_top, PAGE_W, text_top - 16 - art_top), "ChapterArt");

    engine::Panel* frame = river_theme::frame(textures_, *content_, Rect2(MARGIN_X, text_top, PAGE_W, text_frame_h));
    frame->set_name("ChapterText");
    const float inner_x = 28.0f;
    const float inner_w = PAGE_W - 2 * inner_x;
    const engine::TextureRef divider = textures_.load(asset(c.divider));
    // Keeps the image's proportions at the chosen width: a 496x16 image shown 248 wide becomes 8
    // high. The fallback of 12 covers a texture that is missing or has no width, which would
    // otherwise be dereferenced or divided by.
    const float divider_h = divider && divider->width() > 0
                                ? c.divider_width * float(divider->height()) / float(divider->width())
                                : 12.0f;
    // Centres the line in the frame: a width of 248 starts at (640 - 248) / 2 = 196. Capturing by
    // reference is fine because the lambda is used only within this call.
    auto add_divider = [&](float y) {
        auto* line = frame->make_child<engine::TextureRect>(engine::TextureRegion(divider), "ChapterDivider");
        line->set_stretch_mode(engine::StretchMode::Scale);
        line->set_texture_filter(engine::TextureFilter::Nearest);
        line->set_rect(Rect2((PAGE_W - c.divider_width) / 2, y, c.divider_width, divider_h));
        line->set_mouse_filter(engine::MouseFilter::Ignore);
    };
    // Shares the height left by margins, dividers and gaps between the two texts. With a divider
    // 12 high each block gets (392 - 48 - 48) / 2 = 148; the dividers then start at 178 and 356,
    // and the second ends 24 above the frame's bottom, the same margin as at the top.
    const float block_h = (text_frame_h - 48 - 2 * (divider_h + 12)) / 2;
    float y = 24;
    // Several short lines each: a little air between them keeps the pixel font readable.
    _text(*frame, c.first, Rect2(inner_x, y, inner_w, block_h), 22, river_theme::INK, "ChapterFirstText")
        ->add_constant_override("line_spacing", 8);
    y += block_h + 6;
    add_divider(y);
    y += divider_h + 12;
    _text(*frame, c.second, Rect2(inner_x, y, inner_w, block_h), 22, river_theme::INK, "ChapterSecondText")
        ->add_constant_override("line_spacing", 8);
    y += block_h + 6;
    add_divider(y);

    const std::string route(c.route);
    _button(c.action, "ChapterAction", top, true)->pressed.connect(*this, [this, route] { route_requested.emit_values(route); });
    _button("稍后再看", "ChapterLater", top + BUTTON_H + BUTTON_GAP, false)->pressed.connect(*this, [this] { closed.emit(); });
}

// --- Pieces ------------------------------------------------------------------------------------

engine::Control* ArrivalView::_title(std::string_view text) {
    engine::Panel* frame = river_theme::frame(textures_, *content_, TITLE_RECT);
    frame->set_name("ArrivalTitleFrame");
    auto* label = frame->make_child<engine::Label>(std::string(text), "ArrivalTitle");
    label->set_rect(Rect2(16, 8, TITLE_RECT.size.x - 32, TITLE_RECT.size.y - 16));
    label->set_font_size(30);
    label->set_font_color(river_theme::INK);
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return frame;
}

// Makes a wrapped label centred both ways inside `rect`, which is relative to `parent`. Returning
// the label lets a caller adjust it further, as the chapter page does with line spacing.
engine::Control* ArrivalView::_text(engine::Node& parent, std::string_view text, Rect2 rect, int font_size, Color color, std::string name) {
    auto* label = parent.make_child<engine::Label>(std::string(text), std::move(name));
    label->set_rect(rect);
    label->set_font_size(font_size);
    label->set_font_color(color);
    label->set_wrap(true);
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return label;
}

// `path` may view a temporary string from asset(), which lives only until the call ends, so it
// must not be kept. The image is placed relative to its frame, inset equally on all sides.
engine::Control* ArrivalView::_picture(std::string_view path, Rect2 frame_rect, std::string name) {
    engine::Panel* frame = river_theme::frame(textures_, *content_, frame_rect);
    frame->set_name(name + "Frame");
    engine::TextureRect* image = river_theme::art(
        textures_, *frame, path,
        Rect2(PICTURE_INSET, PICTURE_INSET, frame_rect.size.x - 2 * PICTURE_INSET,
              frame_rect.size.y - 2 * PICTURE_INSET));
    // Moved only now, because the frame's name above still needed it.
    image->set_name(std::move(name));
    return image;
}

// The caller supplies only the top edge and connects `pressed` on the returned button; left edge,
// width and height are the same for every button.
engine::Button* ArrivalView::_button(std::string_view text, std::string name, float top, bool primary) {
    auto* button = content_->make_child<engine::Button>(std::string(text), std::move(name));
    river_theme::button(textures_, *button, 24, primary);
    button->set_rect(Rect2(MARGIN_X, top, PAGE_W, BUTTON_H));
    return button;
}

void ArrivalView::_resource_row(engine::Control& parent, std::string id, std::string_view icon, std::string_view name,
                                std::int64_t have, std::int64_t need, float top, float width) {
    // The id goes into each control's name, so rows in one panel can be told apart.
    auto* row = parent.make_child<engine::Control>("GuideRow_" + id);
    row->set_rect(Rect2(0, top, width, ROW_HEIGHT));
    row->set_mouse_filter(engine::MouseFilter::Ignore);
    // 8 + 40 + 8 = 56 centres the icon in the row's height.
    river_theme::art(textures_, *row, icon, Rect2(24, 8, 40, 40))->set_name("GuideRowIcon_" + id);
    // Differs from _text() in taking an alignment and leaving wrapping alone, so a row's name and
    // count can sit at opposite ends.
    auto label = [&](std::string text, Rect2 rect, engine::HAlign align, Color color, std::string label_name) {
        auto* l = row->make_child<engine::Label>(std::move(text), std::move(label_name));
        l->set_rect(rect);
        l->set_font_size(20);
        l->set_font_color(color);
        l->set_h_align(align);
        l->set_v_align(engine::VAlign::Center);
        l->set_mouse_filter(engine::MouseFilter::Ignore);
    };
    label(std::string(name), Rect2(80, 0, width / 2 - 80, ROW_HEIGHT), engine::HAlign::Left, river_theme::INK,
          "GuideRowName_" + id);
    char count[64];
    // The casts make the arguments match %lld whatever type std::int64_t is. Two 64-bit numbers
    // need at most 20 characters each, so with the separator and terminator 44 of the 64 bytes
    // suffice. The held amount is not capped: 5 of 3 shows as "5 / 3".
    std::snprintf(count, sizeof count, "%lld / %lld", static_cast<long long>(have), static_cast<long long>(need));
    label(count, Rect2(width / 2, 0, width / 2 - 24, ROW_HEIGHT), engine::HAlign::Right, GOLD, "GuideRowCount_" + id);
}

}  // namespace orvane
