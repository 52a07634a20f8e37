/*
 * Builds the daily commission board on the overlay layer and runs its chests, swaps and go
 * buttons. The wallet holds the day's tasks, counters and claims; the board is a picture of it,
 * rebuilt after a swap, a delivery or a change of day, and updated in place after a claim. Nodes
 * are found again by name, so names and numbering matter: cards and buttons count from 0, chests
 * and rewards by stage from 1. Actions bring the wallet up to date first, since the day can turn
 * while the board is open. A stored signature tells the periodic check whether the board still
 * matches the wallet.
 */
#include "scripts/main/daily_board.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/record.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/polygon.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/equipment_inventory.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/river_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// The number of cards on the board and the full length of the progress bar. A commission's stage
// is its index plus one.
constexpr std::int64_t COMMISSION_COUNT = 3;
const Color SHADE = Color::hex("#100c08");
const Color COMPLETE_TITLE = Color::hex("#c8e5a3");
const Color BRIGHT_COPY = Color::hex("#fff1c8");
const Color POINTER_COLOR = Color::hex("#604421");
const Color DIM_CHEST = Color::hex("#71827b");
const Color MUTED_COPY = Color::hex("#d9c89a");
constexpr std::string_view CHEST_OPEN = "assets/ui/daily/chest_open.png";
constexpr std::string_view CHEST_CLOSED = "assets/ui/daily/chest_closed.png";
// Meta flags on nodes: the first blocks a chest while its press animation runs, the second marks a
// bubble that is already shrinking away.
constexpr const char* ANIMATING = "animating";
constexpr const char* CLOSING = "closing";

// Where the board's elements stand on the 720 x 1280 view.
constexpr Rect2 PLATE_RECT{150, 26, 420, 80};
// The blocks stand 12 apart: the intro ends at 116 + 206 = 322 and the strip starts at 334, which
// ends at 466 with the first card at 478.
constexpr Rect2 INTRO_RECT{32, 116, 656, 206};
constexpr Rect2 STRIP_RECT{32, 334, 656, 132};
constexpr float CARD_TOP = 478.0f;
constexpr float CARD_HEIGHT = 170.0f;
constexpr float CARD_GAP = 12.0f;
constexpr Rect2 RETURN_RECT{160, 1030, 400, 84};
constexpr Rect2 STORY_RECT{160, 1124, 400, 84};
constexpr Vec2 BUBBLE_SIZE{280, 88};
constexpr float POINTER_WIDTH = 20.0f, POINTER_HEIGHT = 10.0f;
// The first gap lies between the chest and the pointer's tip, the second between the tip and the
// bubble's upper edge.
constexpr float POINTER_GAP = 4.0f, BUBBLE_GAP = 9.0f;
// Above the board's cards (the bubble of a card's chest lies over the cards below it).
constexpr int BUBBLE_Z = 20, NOTICE_Z = 30, RAISED_CHEST_Z = 10;

std::string indexed(const char* prefix, std::int64_t number) { return prefix + std::to_string(number); }

// The coins of a commission's chest; 0 for a stage the table lacks.
std::int64_t stage_coins(std::int64_t stage) {
    // The table is searched by its stage number, so its order does not matter.
    for (const auto& [table_stage, coins] : CultivationDB::DAILY_COIN_REWARDS)
        if (table_stage == stage) return coins;
    return 0;
}

bool stage_claimed(const CultivationState& wallet, std::int64_t stage) {
    return std::find(wallet.daily_claimed.begin(), wallet.daily_claimed.end(), stage) != wallet.daily_claimed.end();
}

// Read without adding an entry to the wallet.
std::int64_t carrots_held(const CultivationState& wallet) {
    const auto found = wallet.produce.find("carrot");
    return found == wallet.produce.end() ? 0 : found->second;
}

// Makes a new glow for each chest, so a change to one chest's style leaves the others alone.
std::shared_ptr<engine::StyleBoxFlat> chest_focus() {
    auto glow = std::make_shared<engine::StyleBoxFlat>(Color::rgb(0.65f, 0.9f, 0.75f, 0.12f));
    glow->set_shadow_color(Color::rgb(0.65f, 0.9f, 0.75f, 0.5f));
    glow->set_shadow_size(7);
    glow->set_corner_radius_all(12);
    return glow;
}

// Adds a label that lets touches through, as the text lies on cards with buttons and chests.
// Without a name the label keeps the one it was made with.
engine::Label* place_copy(engine::Node& parent, std::string text, Rect2 rect, int size, Color color,
                          const std::string& name = {}, engine::HAlign align = engine::HAlign::Left) {
    auto label = StyleHelpers::_satchel_label(std::move(text), size, color);
    if (!name.empty()) label->set_name(name);
    label->set_h_align(align);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    engine::Label* placed = parent.add_child(std::move(label));
    placed->set_rect(rect);
    return placed;
}

// Accepts null, so a failed lookup or an expired NodeRef can be passed straight in. Old notices
// and bubbles go through it before a new one of the same name is added, so that a lookup by name
// cannot meet the old one.
void free_now(engine::Node* node) {
    if (node) node->remove_and_free();
}

}  // namespace

DailyBoard::DailyBoard(Main& main) : main_(main) {}

// Searches the whole overlay, at any depth. Null without a layer or when the board has no such
// node, so callers test the result.
engine::Node* DailyBoard::_board_node(const std::string& name) const {
    return main_.overlay_layer ? main_.overlay_layer->find_child(name, true) : nullptr;
}

// Writes the day key, tasks, counters, claimed stages and the swap flag as one text, so that a
// plain string comparison finds a change in any of them. Without a wallet the text is empty.
std::string DailyBoard::_daily_board_signature() const {
    if (!main_.cultivation) return {};
    const CultivationState& wallet = *main_.cultivation;
    engine::Record tasks = engine::Record::array();
    for (const DailyTask& task : wallet.daily_tasks) tasks.push_back(task.to_record());
    engine::Record counters = engine::Record::object();
    for (const auto& [counter, value] : wallet.daily_counters) counters[counter] = value;
    engine::Record claimed = engine::Record::array();
    for (std::int64_t stage : wallet.daily_claimed) claimed.push_back(stage);
    engine::Record signature = engine::Record::array();
    signature.push_back(wallet.daily_key);
    signature.push_back(std::move(tasks));
    signature.push_back(std::move(counters));
    signature.push_back(std::move(claimed));
    signature.push_back(wallet.daily_refreshed);
    return engine::dump_record(signature);
}

// --- Opening the board -------------------------------------------------------------------------

void DailyBoard::_show_daily_tasks(bool play_sound) {
    Main& m = main_;
    // Returns without a message if another overlay is open, so whoever rebuilds the board has to
    // clear the overlay first.
    if (m.busy || m.overlay_open() || !m.overlay_layer || !m.page_kit || !m.cultivation) return;
    CultivationState& wallet = *m.cultivation;
    // Comes before the signature and everything drawn below. A signature taken before the day's
    // update would differ from the wallet at the next check and cause a needless rebuild.
    wallet.ensure_daily();
    daily_board_signature = _daily_board_signature();
    if (play_sound) m._play_sfx("ui_confirm");
    engine::TextureCache& textures = m.page_kit->textures();
    StyleHelpers& styles = m.page_kit->styles();

    m.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = m.overlay_layer->add_child(std::make_unique<engine::ColorRect>(SHADE, "DailyShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    auto* board = shade->add_child(std::make_unique<engine::Control>("DailyTasks"));
    board->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    board->set_mouse_filter(engine::MouseFilter::Pass);
    auto* backdrop = board->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(textures.load(std::string(river_theme::ROOT) + "daily_background.png")),
        "DailyBackground"));
    backdrop->set_stretch_mode(engine::StretchMode::Scale);
    backdrop->set_mouse_filter(engine::MouseFilter::Ignore);
    backdrop->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    // The same count feeds the title and the bar, so the two agree.
    const std::int64_t completed = wallet.daily_completed_count();
    styles._satchel_plate(*board, format_int("每日协作委托  %lld/3", completed), PLATE_RECT, 30)
        ->set_name("DailyTitle");

    // The day's intro: picture, event title, what to do and the swap line.
    river_theme::frame(textures, *board, INTRO_RECT);
    river_theme::art(textures, *board, std::string(river_theme::ROOT) + "daily_intro.png",
                     Rect2(INTRO_RECT.position.x + 20, INTRO_RECT.position.y + 20, 166, 166));
    // The text starts right of the picture, at 32 + 206 = 238, and is 656 - 226 = 430 wide. It
    // ends at 668, 20 short of the frame's right edge.
    const float text_x = INTRO_RECT.position.x + 206;
    const float text_w = INTRO_RECT.size.x - 226;
    place_copy(*board, wallet.daily_event_title, Rect2(text_x, INTRO_RECT.position.y + 18, text_w, 40), 26,
               river_theme::INK, "DailyEventTitle");
    engine::Label* intro = place_copy(*board, "一起为净水工程出份力。\n三项同时进行，顺序由你。\n每项有奖励，全完成开宝箱。",
                                      Rect2(text_x, INTRO_RECT.position.y + 60, text_w, 96), 15, river_theme::INK,
                                      "DailyIntroText");
    intro->set_wrap(true);
    intro->set_line_spacing(5);
    place_copy(*board, wallet.daily_refreshed ? "今日换单已用 · 每日05:00更新" : "每日05:00更新 · 可免费换一项",
               Rect2(text_x, INTRO_RECT.position.y + 156, text_w, 32), 14, MUTED_COPY, "DailyRefreshLine");

    // The reward strip: the bar of completed commissions, the final chest over its right end,
    // and the final hint. It does not clip: a card chest's bubble is placed in it, below it.
    auto* strip = board->add_child(std::make_unique<engine::Control>("DailyRewardProgress"));
    strip->set_rect(STRIP_RECT);
    strip->set_mouse_filter(engine::MouseFilter::Pass);
    river_theme::frame(textures, *strip, Rect2(0, 0, STRIP_RECT.size.x, STRIP_RECT.size.y));
    auto* bar = strip->add_child(std::make_unique<engine::ProgressBar>("DailyTaskProgressBar"));
    bar->set_min_value(0);
    // The bar counts commissions, not percent: with 2 of 3 done it is filled to two thirds.
    bar->set_max_value(COMMISSION_COUNT);
    bar->set_value(static_cast<double>(completed));
    bar->set_show_percentage(false);
    bar->set_background_style(styles._bar_style("assets/ui/pixel/small_bar_base.png", Color::white()));
    bar->set_fill_style(styles._bar_style("assets/ui/pixel/small_bar_fill.png", Color::hex("#9bd46a")));
    bar->set_mouse_filter(engine::MouseFilter::Ignore);
    bar->set_rect(Rect2(28, 32, 520, 28));
    // Added after the bar so that it lies on top: the bar ends at 28 + 520 = 548 and the chest
    // begins at 534.
    strip->add_child(_commission_chest(FINAL_STAGE))->set_rect(Rect2(534, 10, 96, 84));
    place_copy(*strip, stage_claimed(wallet, FINAL_STAGE) ? "协作宝箱已领取" : "协作宝箱 · 紫色装备",
               Rect2(28, 72, 500, 40), 17, river_theme::INK, "DailyFinalHint");

    // A shorter task list gives fewer cards, a longer one is cut at three. The third card starts
    // at 478 + 2 * 182 = 842 and ends at 1012, just above the return button at 1030.
    for (std::size_t i = 0; i < wallet.daily_tasks.size() && i < std::size_t(COMMISSION_COUNT); ++i) {
        const float top = CARD_TOP + static_cast<float>(i) * (CARD_HEIGHT + CARD_GAP);
        _build_card(*board, i, Rect2(32, top, 656, CARD_HEIGHT));
    }

    auto* back = board->add_child(std::make_unique<engine::Button>("返回", "DailyReturn"));
    river_theme::button(textures, *back, StyleHelpers::_display_font_size(26));
    back->set_rect(RETURN_RECT);
    back->pressed.connect(m, [&m] { m._clear_overlay(true); });
    auto* story = board->add_child(std::make_unique<engine::Button>("河湾故事", "DailyStory"));
    river_theme::button(textures, *story, StyleHelpers::_display_font_size(26));
    story->set_rect(STORY_RECT);
    // The board is cleared before the story opens. The lambda holds the root screen and nothing of
    // the board that goes away.
    story->pressed.connect(m, [&m] {
        m._clear_overlay(true);
        m._show_arrival("story");
    });
}

// Expects a wallet, a page kit and a valid index, which _show_daily_tasks has checked. The names
// mix both countings: index 0 makes "DailyTaskCard0", "DailyRefresh0" and "DailyGo0", but
// "DailyChest1" and "DailyRewardCopy1". The claim code looks these names up, so they have to
// change together.
void DailyBoard::_build_card(engine::Control& board, std::size_t index, Rect2 rect) {
    Main& m = main_;
    CultivationState& wallet = *m.cultivation;
    engine::TextureCache& textures = m.page_kit->textures();
    const DailyTask task = wallet.daily_tasks[index];
    const auto i = static_cast<std::int64_t>(index);
    const std::int64_t stage = i + 1;
    const std::int64_t progress = wallet.daily_task_progress(task);
    // Progress beyond the target counts as complete too.
    const bool complete = progress >= task.target;
    const bool claimed = stage_claimed(wallet, stage);

    auto* card = board.add_child(std::make_unique<engine::Control>(indexed("DailyTaskCard", i)));
    card->set_rect(rect);
    card->set_mouse_filter(engine::MouseFilter::Pass);
    river_theme::frame(textures, *card, Rect2(0, 0, rect.size.x, rect.size.y));

    std::unique_ptr<engine::TextureRect> icon = m.page_kit->_inventory_icon(task.icon, {84, 84});
    icon->set_name("DailyTaskIcon");
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    card->add_child(std::move(icon))->set_rect(Rect2(24, 43, 84, 84));

    place_copy(*card, task.title, Rect2(124, 18, 300, 42), 20, complete ? COMPLETE_TITLE : river_theme::INK,
               "DailyTaskTitle");
    place_copy(*card, format_int_pair("%lld/%lld", progress, task.target), Rect2(124, 66, 150, 40), 22,
               river_theme::INK, "DailyTaskCount");
    place_copy(*card, claimed ? std::string("已领取") : format_int("%lld金币", stage_coins(stage)),
               Rect2(124, 110, 150, 40), 18, BRIGHT_COPY, indexed("DailyRewardCopy", stage));

    // The chest comes without a place; its size is given here and differs from the final chest's.
    card->add_child(_commission_chest(stage))->set_rect(Rect2(302, 72, 84, 76));

    auto* swap = card->add_child(std::make_unique<engine::Button>("换一项", indexed("DailyRefresh", i)));
    river_theme::button(textures, *swap, StyleHelpers::_display_font_size(18));
    swap->set_rect(Rect2(448, 12, 188, 68));
    // One swap a day, and none for a commission that is finished or paid. The lambda copies the
    // index, so the handler does not depend on this call.
    swap->set_disabled(wallet.daily_refreshed || complete || claimed);
    swap->pressed.connect(m, [this, i] { _refresh_daily_commission(i); });

    // The text follows what a press would do, checked from the last state back: claimed, ready for
    // its reward, a delivery with carrots in hand, otherwise on the way.
    const char* go_text = "去完成";
    if (claimed) go_text = "已领取";
    else if (complete) go_text = "领奖";
    else if (task.route == "delivery" && carrots_held(wallet) > 0) go_text = "提交";
    auto* go = card->add_child(std::make_unique<engine::Button>(go_text, indexed("DailyGo", i)));
    river_theme::button(textures, *go, StyleHelpers::_display_font_size(18), true);
    go->set_rect(Rect2(448, 88, 188, 68));
    // Unlike the swap button it stays active until the reward is claimed, because it also leads to
    // the place where the commission is done.
    go->set_disabled(claimed);
    go->pressed.connect(m, [this, i] { _go_daily_commission(i); });
}

// --- Chests ------------------------------------------------------------------------------------

void DailyBoard::_dress_chest(engine::Button& chest, bool claimed, bool claimable) {
    // Used when a chest is made and again after its claim. Without a page kit the picture stays as
    // it was, while tooltip and tint are still set.
    if (engine::TextureRect* image = chest.find<engine::TextureRect>("ChestImage", false); image && main_.page_kit)
        image->set_texture(engine::TextureRegion(main_.page_kit->textures().load(claimed ? CHEST_OPEN : CHEST_CLOSED)));
    chest.set_tooltip_text(claimed ? "已领取" : "点击领取或查看奖励");
    // The tint marks a chest that can be neither opened nor has been.
    chest.set_modulate(claimed || claimable ? Color::white() : DIM_CHEST);
}

// Makes a chest for a card or for the strip; the caller adds it to a parent and gives it its rect.
// The press handler gets the stage, so both kinds share one path.
std::unique_ptr<engine::Button> DailyBoard::_commission_chest(std::int64_t stage) {
    auto chest = std::make_unique<engine::Button>("", indexed("DailyChest", stage));
    clear_button_box(*chest);
    chest->set_style("focus", chest_focus());
    auto image = std::make_unique<engine::TextureRect>(engine::TextureRegion{}, "ChestImage");
    image->set_stretch_mode(engine::StretchMode::Scale);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    // Anchored to the whole button, because the size comes later: 84 x 76 on a card, 96 x 84 in
    // the strip.
    image->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    chest->add_child(std::move(image));
    if (main_.cultivation) {
        CultivationState& wallet = *main_.cultivation;
        // The image child has to be in place by now, since _dress_chest finds it by name.
        _dress_chest(*chest, stage_claimed(wallet, stage), wallet.can_claim_daily_stage(stage));
    }
    // A plain pointer is enough for the handler: it is the chest's own signal, so the chest exists
    // when the handler starts.
    engine::Button* made = chest.get();
    chest->pressed.connect(main_, [this, stage, made] { _on_daily_chest_pressed(stage, made); });
    return chest;
}

// Clearing comes first, or the board would refuse to open. It removes the chests and buttons, so
// callers return right after it and do not touch their nodes again.
void DailyBoard::_reopen_board() {
    main_._clear_overlay(true);
    _show_daily_tasks(true);
}

void DailyBoard::_on_daily_chest_pressed(std::int64_t stage, engine::Button* chest) {
    Main& m = main_;
    // The flag stops a second press during the squash, which would start a second claim.
    if (!chest || chest->meta_bool(ANIMATING) || !m.cultivation) return;
    CultivationState& wallet = *m.cultivation;
    // A true result means the board on screen shows the old state, so the press is spent on a
    // rebuild instead of being applied to a stage of the new day.
    if (wallet.ensure_daily()) {
        _reopen_board();
        return;
    }
    // A chest that cannot be claimed, be it unfinished or already opened, explains itself with a
    // bubble.
    if (!wallet.can_claim_daily_stage(stage)) {
        _show_daily_reward_bubble(stage, chest);
        return;
    }
    // Both the task and its tween need the tree.
    if (!m.tree()) return;
    // Started on the screen, not the chest: the task itself sees the chest leave.
    m.tree()->start(m, _chest_press(stage, engine::NodeRef<engine::Button>(chest)));
}

// A coroutine that plays the squash and then claims. Stage and NodeRef are taken by value, so they
// live in the coroutine across the wait, during which the board can be closed or rebuilt.
engine::Task DailyBoard::_chest_press(std::int64_t stage, engine::NodeRef<engine::Button> chest) {
    Main& m = main_;
    // Kept from before the wait, to be compared with the day after it.
    const std::int64_t day_key = m.cultivation->daily_key;
    engine::Button* button = chest.get();
    button->set_meta(ANIMATING, true);
    // Raised above its neighbours while it is stretched beyond its rect, and put back at the end.
    button->set_z_index(RAISED_CHEST_Z);
    button->set_pivot(button->size() * 0.5f);
    // Wide, tall, then back to its shape: three steps of 0.08, so the claim comes about 0.24
    // seconds after the press.
    auto squash = m.tree()->create_tween(*button);
    squash->scale(*button, {1.12f, 0.88f}, 0.08).eased(engine::Trans::Quad, engine::Ease::Out);
    squash->scale(*button, {0.92f, 1.12f}, 0.08).set_trans(engine::Trans::Quad);
    squash->scale(*button, {1.0f, 1.0f}, 0.08).eased(engine::Trans::Back, engine::Ease::Out);
    co_await squash->finished();

    // The pointer from before the wait may be stale, so it is fetched again. If the chest has left
    // the board the press ends here and nothing is claimed; the reward stays in place for another
    // press.
    button = chest.get();
    if (!button || button->is_queued_for_deletion() || !button->is_inside_tree()) co_return;
    if (!m.cultivation) co_return;
    m.cultivation->ensure_daily();
    if (m.cultivation->daily_key != day_key) {
        // The day turned during the squash: nothing of yesterday is paid.
        _reopen_board();
        co_return;
    }
    _claim_daily_reward(stage, button);
    // Fetched once more, because the claim calls into the root screen. Without removing the flag
    // the chest would ignore further presses, and the periodic check would put off its rebuild.
    if ((button = chest.get())) {
        button->remove_meta(ANIMATING);
        button->set_z_index(0);
    }
}

// Marks the stage as claimed, pays, updates the open board and saves. The chest serves just for
// show: a null or removed one skips the pop, not the reward.
void DailyBoard::_claim_daily_reward(std::int64_t stage, engine::Button* chest) {
    Main& m = main_;
    // The final chest pays into the equipment: without it the stage stays unclaimed.
    if (!m.cultivation || (stage >= FINAL_STAGE && !m.equipment)) return;
    // The claim comes before the payment and decides over it: if the wallet refuses, nothing is
    // paid, so a repeated call cannot pay twice.
    if (!m.cultivation->claim_daily_stage(stage)) return;
    CultivationState& wallet = *m.cultivation;
    std::string message;
    engine::TextureRegion reward_texture;
    if (stage < FINAL_STAGE) {
        const std::int64_t coins = stage_coins(stage);
        wallet.add_coins(coins);
        message = format_int("获得金币 ×%lld", coins);
    } else {
        // The draw is an index into ARMOR_SLOTS, so its bounds have to fit that table.
        const std::int64_t draw = m.equipment->rng().randi_range(0, 4);
        const std::string_view slot = EquipmentDB::ARMOR_SLOTS[static_cast<std::size_t>(draw)];
        // The item is in the equipment from here on; name and icon are read from the returned one
        // for the notice.
        const EquipmentItem item = m.equipment->add_item(slot, "purple");
        message = "获得紫色装备：" + std::string(EquipmentDB::text_field(item, "name"));
        if (m.page_kit)
            reward_texture = engine::TextureRegion(m.page_kit->textures().load(EquipmentDB::item_icon_path(item)));
    }

    if (chest && !chest->is_queued_for_deletion() && chest->is_inside_tree()) {
        // Dressed as claimed at once, so the lid is open while the chest pops.
        _dress_chest(*chest, true, true);
        if (engine::SceneTree* tree = m.tree()) {
            chest->set_pivot(chest->size() * 0.5f);
            auto pop = tree->create_tween(*chest);
            pop->scale(*chest, {1.2f, 1.2f}, 0.12).eased(engine::Trans::Back, engine::Ease::Out);
            pop->scale(*chest, {1.0f, 1.0f}, 0.16).eased(engine::Trans::Back, engine::Ease::Out);
        }
    }
    // The board is changed in place, as a rebuild would cut off the pop and the notice. Stage 1
    // updates "DailyRewardCopy1" and "DailyGo0". A lookup that finds nothing casts to null and
    // skips its update, as for a stage without a card.
    if (auto* copy = dynamic_cast<engine::Label*>(_board_node(indexed("DailyRewardCopy", stage))))
        copy->set_text("已领取");
    if (auto* go = dynamic_cast<engine::Button*>(_board_node(indexed("DailyGo", stage - 1)))) {
        go->set_text("已领取");
        go->set_disabled(true);
    }
    if (stage == FINAL_STAGE)
        if (auto* hint = dynamic_cast<engine::Label*>(_board_node("DailyFinalHint"))) hint->set_text("协作宝箱已领取");

    m._play_sfx("daily_reward");
    // Saved after both the claim mark and the payment, so a save does not hold one without the
    // other.
    m._save_progress();
    m._refresh_coin_displays();
    // The claim has changed the wallet. Without a new signature the periodic check would see a
    // difference, rebuild the board and remove the notice shown next.
    daily_board_signature = _daily_board_signature();
    _show_daily_reward_notice(message, reward_texture);
}

// The reward line of the bubble: the final stage names its item, the others their coins.
std::string DailyBoard::_daily_stage_reward_text(std::int64_t stage) const {
    if (stage >= FINAL_STAGE) return "随机 1 件紫色装备";
    return format_int("%lld 金币", stage_coins(stage));
}

// --- Notice and bubble -------------------------------------------------------------------------

void DailyBoard::_show_daily_reward_notice(const std::string& message, engine::TextureRegion reward_texture) {
    Main& m = main_;
    if (!m.overlay_open() || !m.page_kit) return;
    // The first child of the open overlay is the board's shade. The notice hangs on it beside the
    // board, so it is freed together with the overlay.
    engine::Node* shade = m.overlay_layer->children().front().get();
    // A quick second claim replaces the notice of the first instead of lying over it.
    free_now(shade->find_child("DailyRewardNotice", false));
    engine::TextureCache& textures = m.page_kit->textures();

    auto* notice = shade->add_child(std::make_unique<engine::PanelContainer>("DailyRewardNotice"));
    notice->set_panel_style(river_theme::panel(textures));
    notice->set_mouse_filter(engine::MouseFilter::Ignore);
    notice->set_z_index(NOTICE_Z);
    constexpr Rect2 NOTICE_RECT{60, 112, 600, 100};
    notice->set_rect(NOTICE_RECT);
    auto* row = notice->add_child(std::make_unique<engine::HBox>("DailyRewardNoticeRow"));
    row->set_alignment(engine::BoxAlignment::Center);
    row->set_separation(14);
    row->set_mouse_filter(engine::MouseFilter::Ignore);
    // The texture also selects the kind of notice: an invalid one, as after a coin reward, means
    // the coin icon.
    const bool coin = !reward_texture.valid();
    auto icon = std::make_unique<engine::TextureRect>(
        coin ? engine::TextureRegion(textures.load(Main::COIN_ICON_PATH)) : reward_texture,
        coin ? "DailyRewardCoinIcon" : "DailyRewardIcon");
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_custom_minimum_size({56, 56});
    icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    row->add_child(std::move(icon));
    auto text = StyleHelpers::_satchel_label(message, 20, BRIGHT_COPY);
    text->set_name("DailyRewardNoticeText");
    text->set_v_align(engine::VAlign::Center);
    text->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    text->set_mouse_filter(engine::MouseFilter::Ignore);
    row->add_child(std::move(text));

    notice->set_pivot(NOTICE_RECT.size * 0.5f);
    notice->set_scale({0.72f, 0.72f});
    engine::SceneTree* tree = m.tree();
    // Without a tree the notice stays at its starting scale until the overlay is cleared or
    // another notice replaces it.
    if (!tree) return;
    auto show = tree->create_tween(*notice);
    show->scale(*notice, {1.08f, 1.08f}, 0.14).eased(engine::Trans::Back, engine::Ease::Out);
    show->scale(*notice, {1.0f, 1.0f}, 0.08);
    // Grow, settle, hold and fade run one after another: 0.14 + 0.08 + 1.65 + 0.24 = 2.11 seconds.
    show->wait(1.65);
    show->alpha(*notice, 0.0f, 0.24);
    // The notice may be replaced or cleared before the callback comes, so it is held by a NodeRef
    // that can turn out null.
    engine::NodeRef<engine::PanelContainer> ref(notice);
    show->callback([ref] { free_now(ref.get()); });
}

void DailyBoard::_show_daily_reward_bubble(std::int64_t stage, engine::Button* chest) {
    Main& m = main_;
    // The strip is the parent for the bubbles of all chests, those on the cards too, so one lookup
    // there finds the bubble of whichever chest was pressed last.
    auto* strip = dynamic_cast<engine::Control*>(_board_node("DailyRewardProgress"));
    if (!strip || !chest || !m.cultivation || !m.page_kit) return;
    free_now(strip->find_child("DailyRewardBubble", false));
    free_now(strip->find_child("DailyRewardBubblePointer", false));

    // The chest's place in the strip's own coordinates.
    const Rect2 chest_rect = chest->global_rect();
    const Vec2 strip_origin = strip->global_position();
    // For the first card's chest the centre is 302 + 42 = 344 and the tip 478 + 72 + 76 + 4 - 334
    // = 296, far below the strip's own height of 132.
    const float centre_x = chest_rect.position.x + chest_rect.size.x * 0.5f - strip_origin.x;
    const float tip_y = chest_rect.position.y + chest_rect.size.y + POINTER_GAP - strip_origin.y;

    // A triangle pointing up: the tip is the node's origin, the base lies 10 lower and reaches 10
    // to each side.
    auto* pointer = strip->add_child(std::make_unique<engine::Polygon>(
        std::vector<Vec2>{{0, 0}, {POINTER_WIDTH * 0.5f, POINTER_HEIGHT}, {-POINTER_WIDTH * 0.5f, POINTER_HEIGHT}},
        POINTER_COLOR, "DailyRewardBubblePointer"));
    pointer->set_position({centre_x, tip_y});
    // One layer below the bubble, which starts 9 under the tip and so covers the last unit of the
    // pointer's base; no gap shows between them.
    pointer->set_z_index(BUBBLE_Z - 1);

    auto* bubble = strip->add_child(std::make_unique<engine::PanelContainer>("DailyRewardBubble"));
    bubble->set_panel_style(river_theme::panel(m.page_kit->textures()));
    bubble->set_mouse_filter(engine::MouseFilter::Ignore);
    bubble->set_z_index(BUBBLE_Z);
    // Keeps the upper bound from going below 0, since std::clamp needs its bounds in order.
    const float max_left = std::max(0.0f, strip->size().x - BUBBLE_SIZE.x);
    // Centred under the chest but kept inside the strip. The final chest's centre is 582, so 442
    // is cut to 656 - 280 = 376; the pointer stays at 582.
    const float left = std::clamp(centre_x - BUBBLE_SIZE.x * 0.5f, 0.0f, max_left);
    bubble->set_rect(Rect2(left, tip_y + BUBBLE_GAP, BUBBLE_SIZE.x, BUBBLE_SIZE.y));
    const char* status = "完成对应委托后可领取";
    // Claimed is tested first, so an opened final chest does not ask for the three commissions
    // again.
    if (stage_claimed(*m.cultivation, stage)) status = "已领取";
    else if (stage >= FINAL_STAGE) status = "三项全部完成后可领取";
    auto text = StyleHelpers::_satchel_label(std::string(status) + "\n奖励：" + _daily_stage_reward_text(stage), 16,
                                             BRIGHT_COPY);
    text->set_name("DailyRewardBubbleText");
    text->set_line_spacing(4);
    text->set_h_align(engine::HAlign::Center);
    text->set_v_align(engine::VAlign::Center);
    text->set_mouse_filter(engine::MouseFilter::Ignore);
    bubble->add_child(std::move(text));
}

// Returns true when this call starts or finishes the removal of a bubble; false when none is there
// or it is already closing.
bool DailyBoard::_dismiss_daily_reward_bubble() {
    Main& m = main_;
    if (!m.overlay_open()) return false;
    auto* bubble = dynamic_cast<engine::Control*>(_board_node("DailyRewardBubble"));
    if (!bubble || bubble->is_queued_for_deletion() || bubble->meta_bool(CLOSING)) return false;
    bubble->set_meta(CLOSING, true);
    // The pointer is a sibling of the bubble, not its child, and has to be removed separately.
    engine::Node* pointer = bubble->parent() ? bubble->parent()->find_child("DailyRewardBubblePointer", false) : nullptr;
    engine::SceneTree* tree = m.tree();
    // Without a tree there is no animation to wait for, so both nodes go at once.
    if (!tree) {
        free_now(pointer);
        free_now(bubble);
        return true;
    }
    bubble->set_pivot(bubble->size() * 0.5f);
    auto shrink = tree->create_tween(*bubble);
    shrink->set_parallel(true);
    shrink->scale(*bubble, {0.58f, 0.58f}, 0.16).eased(engine::Trans::Back, engine::Ease::In);
    shrink->alpha(*bubble, 0.0f, 0.14);
    // Ends the parallel group: the callback waits for both the shrinking and the fading, so the
    // bubble is freed after 0.16 seconds and not at the start.
    shrink->chain();
    engine::NodeRef<engine::Control> bubble_ref(bubble);
    // A new bubble frees the old one while it is still shrinking, so this reference may be empty
    // by then.
    shrink->callback([bubble_ref] { free_now(bubble_ref.get()); });
    if (pointer) {
        // The pointer has a tween of its own, bound to it, and is gone slightly earlier, after
        // 0.14 seconds.
        auto fade = tree->create_tween(*pointer);
        fade->set_parallel(true);
        fade->scale(*pointer, {0.2f, 0.2f}, 0.14).eased(engine::Trans::Back, engine::Ease::In);
        fade->alpha(*pointer, 0.0f, 0.12);
        fade->chain();
        engine::NodeRef<engine::Node> pointer_ref(pointer);
        fade->callback([pointer_ref] { free_now(pointer_ref.get()); });
    }
    return true;
}

// --- Swap, go and the automatic rebuild --------------------------------------------------------

void DailyBoard::_refresh_daily_commission(std::int64_t index) {
    Main& m = main_;
    // The wallet decides whether the swap is allowed; if it refuses there is no sound, save or
    // rebuild.
    if (!m.cultivation || !m.cultivation->refresh_daily_task(index)) return;
    m._play_sfx("commission_refresh");
    m._save_progress();
    m._clear_overlay(true);
    // Opened without the usual sound, as the swap has already played its own.
    _show_daily_tasks(false);
}

// Does the next useful thing for a commission: claims its reward, delivers produce, or closes the
// board and goes to the place where it is done.
void DailyBoard::_go_daily_commission(std::int64_t index) {
    Main& m = main_;
    if (!m.cultivation) return;
    CultivationState& wallet = *m.cultivation;
    // Comes before the index check, because a new day can bring a new task list.
    wallet.ensure_daily();
    if (index < 0 || index >= static_cast<std::int64_t>(wallet.daily_tasks.size())) return;
    const std::int64_t stage = index + 1;
    if (wallet.can_claim_daily_stage(stage)) {
        // Takes the same path as a press on the chest, with its animation, its guard and its day
        // check. If the chest is not found, that path does nothing.
        _on_daily_chest_pressed(stage, dynamic_cast<engine::Button*>(_board_node(indexed("DailyChest", stage))));
        return;
    }
    if (stage_claimed(wallet, stage)) return;
    // A copy, because a delivery without produce changes it below and the wallet's task has to
    // keep its route.
    std::string route = wallet.daily_tasks[static_cast<std::size_t>(index)].route;
    if (route == "delivery") {
        // A result above 0 means something was handed over: it is saved and the board rebuilt with
        // the new count. Otherwise the player is sent to the farm.
        if (wallet.submit_daily_produce(index) > 0) {
            m._play_sfx("merchant_sell");
            m._save_progress();
            _reopen_board();
            return;
        }
        route = "farm";
    }
    m._clear_overlay(true);
    // Set before the page changes, so it already holds while _set_world_page runs.
    m.commission_navigation = true;
    m._set_world_page(route);
    // Arriving at the farm or the town through a commission records that region in the codex;
    // other routes record nothing here.
    if (route == "farm" || route == "town") m._discover_codex_entries("regions", {route}, m.persistence_enabled);
    m._save_progress();
}

// Called repeatedly while the game runs. It rebuilds the open board when the wallet has changed
// behind it, such as by a counter or a new day.
void DailyBoard::_refresh_daily_board_if_needed() {
    Main& m = main_;
    if (!m._daily_board_open() || m.busy || !m.cultivation) return;
    if (_daily_board_signature() == daily_board_signature) return;
    // A rebuild during a squash would remove the chest and end its press before the claim, so the
    // changed board waits until no chest is animating.
    for (std::int64_t stage = 1; stage <= FINAL_STAGE; ++stage) {
        const engine::Node* chest = _board_node(indexed("DailyChest", stage));
        if (chest && chest->meta_bool(ANIMATING)) return;  // tried again next second
    }
    m._clear_overlay(false);
    // Opened without a sound, since the player did nothing to cause it. It also stores the new
    // signature, which ends the difference found above.
    _show_daily_tasks(false);
}

}  // namespace orvane
