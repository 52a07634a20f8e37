// The town's dialogs: libao's story with the build offer, the gratitude scene, the
// introductions, the beaver dialog with its gift pickers, aili's tip and the red-hat's walk to
// the farm. Every screen is a town modal built with the kit; the models decide, the screens
// call them and request sounds and saves through the page's signals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Vec2;

// CREAM colours text, the others tint buttons by what they do: PAY_TINT marks spending coins,
// PRODUCE_TINT and RANCH_TINT the two item kinds. PRODUCE_TINT also serves the story's continue
// button, so changing it recolours that too.
const Color CREAM = Color::hex("#f6edcf");
const Color PAY_TINT = Color::hex("#8b7850");
const Color PRODUCE_TINT = Color::hex("#668d77");
const Color RANCH_TINT = Color::hex("#796e8c");
const Color WATER_TINT = Color::hex("#5d8990");
const Color LOCKED_TINT = Color::hex("#52666a");
const Color STORY_TINT = Color::hex("#7f8f57");
const Color NEUTRAL_TINT = Color::white();

// Shared by the row buttons and the coin amounts, so both keep the same touch height.
constexpr float BUTTON_HEIGHT = 66.0f;
constexpr float CARD_RIGHT_MARGIN = 20.0f;
constexpr int CARD_ICON_WIDTH = 64;
constexpr double REDHAT_FADE_SECONDS = 0.28;
// A position is the button's left edge, so 720 + 24 = 744 puts the whole button beyond the page's
// right side.
constexpr float REDHAT_EXIT_X = BeaverTownView::VIEW_WIDTH + 24.0f;
constexpr float REDHAT_RISE = 280.0f;
constexpr float REDHAT_TOP_LIMIT = 120.0f;
const std::string REDHAT_ID = "redhat";
const std::string AILI_ID = "aili";

// Puts a control the kit handed back without a parent under `parent`.
template <typename T>
T* place(engine::Node& parent, std::unique_ptr<T> made) {
    // A null from the builder passes through as null, so callers test the returned pointer once
    // instead of testing before and after placing.
    return made ? parent.add_child(std::move(made)) : nullptr;
}

// The modal panel that holds a content column.
engine::Node* modal_panel(engine::Node& column) {
    // Climbs from the column towards the root and stops at the first node named "TownDialog". The
    // pickers rename that node afterwards, so the search has to come before the renaming; a later
    // one would miss it and fall back to the column's direct parent.
    for (engine::Node* node = &column; node; node = node->parent()) {
        if (node->name() == "TownDialog") return node;
    }
    return column.parent();
}

// The format must hold exactly two %lld. The long long parameters convert whatever integer type
// the caller has, which keeps the arguments matched to the format. Text beyond 159 bytes is cut,
// and since the cut counts bytes it could split a Chinese character.
std::string with_numbers(const char* format, long long first, long long second) {
    char text[160];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// The one-value form of with_numbers, with the same limit of 159 bytes; the format must hold
// exactly one %lld.
std::string with_number(const char* format, long long value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// --- Small builders --------------------------------------------------------------------------------

engine::Label* BeaverTownView::_add_dialog_text(engine::VBox& box, const std::string& text_value, int font_size,
                                            engine::Color color, float min_height) {
    // Returns null when the kit made no label. Otherwise the caller may still align the label, as
    // the story page does after adding it.
    engine::Label* label = place(box, _label(text_value, font_size, color));
    if (!label) return nullptr;
    label->set_wrap(true);
    label->set_custom_minimum_size({0, min_height});
    // A wrapped label needs a width to break its lines at; filling the column gives it the
    // column's width.
    label->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    return label;
}

engine::Button* BeaverTownView::_add_dialog_button(engine::HBox& row, const std::string& text_value, engine::Color tint,
                                               float min_width, bool small) {
    // `small` changes just which kit builder is used. The minimum size set below replaces one the
    // builder may have set, so the width comes from the caller and the height is BUTTON_HEIGHT for
    // both kinds.
    engine::Button* button = place(row, small ? _small_button(text_value, tint) : _modal_button(text_value, tint));
    if (button) button->set_custom_minimum_size({min_width, BUTTON_HEIGHT});
    return button;
}

// --- Story, build offer, gratitude, introductions ---------------------------------------------------

void BeaverTownView::_show_story_page() {
    if (!beaver_state || !wallet) return;
    // The index of the last page, as a signed int so that the clamp below also catches negative
    // values. With four pages `last` is 3: a story_page of 7 becomes 3 and one of -2 becomes 0.
    // The story table must hold at least one page.
    const int last = int(BeaverDB::LIBAO_STORY.size()) - 1;
    if (story_page < 0) story_page = 0;
    if (story_page > last) story_page = last;
    _clear_modal();
    engine::VBox* box = _begin_dialogue_bar("狸宝的故事");
    if (!box) return;
    place(*box, _portrait_row("libao"));
    if (engine::Label* text = _add_dialog_text(*box, std::string(BeaverDB::LIBAO_STORY[std::size_t(story_page)]), 18,
                                           CREAM, 90.0f)) {
        text->set_v_align(engine::VAlign::Center);
    }
    engine::HBox* row = _dialogue_action_row(*box);
    if (!row) return;
    // Pages before the last offer just the way forward, and the return below keeps them from
    // marking the offer as reached.
    if (story_page < last) {
        if (engine::Button* next = _add_dialog_button(*row, "继续", PRODUCE_TINT, 132.0f)) {
            next->pressed.connect(*next, [this] {
                // The step is kept in a member, so it survives the rebuild of the whole screen;
                // the clamp at the top of _show_story_page bounds it.
                ++story_page;
                _show_story_page();
            });
        }
        return;
    }
    // Reaching the last page is kept without a save of its own; the next save carries it.
    beaver_state->mark_story_offer_reached();
    // The 10 coins and the 20 seconds are written out in the texts here and in _show_build_offer,
    // not taken from BUILD_COST. A change of price or duration needs these strings edited as well.
    if (engine::Button* build = _add_dialog_button(*row, "提供 10 金币，开始建设", PAY_TINT, 244.0f)) {
        // Tested once, while the screen is built; the button does not follow later changes of the
        // wallet. The model decides again in _start_construction.
        const bool affordable = wallet->coins >= BeaverDB::BUILD_COST;
        build->set_disabled(!affordable);
        build->set_tooltip_text(affordable ? std::string("建设耗时 20 秒")
                                           : with_numbers("金币不足：当前 %lld / %lld", wallet->coins,
                                                          BeaverDB::BUILD_COST));
        build->pressed.connect(*build, [this] { _start_construction(); });
    }
    if (engine::Button* later = _add_dialog_button(*row, "以后再说", NEUTRAL_TINT, 132.0f)) {
        // Leaves story_seen unset. With the offer already marked as reached, the next talk with
        // libao opens on this last page and not at the beginning.
        later->pressed.connect(*later, [this] { _clear_modal(); });
    }
}

// Offers the building without the story around it. The press runs the same _start_construction as
// the story's last page, so both ways share one set of effects.
void BeaverTownView::_show_build_offer() {
    if (!beaver_state || !wallet) return;
    engine::VBox* box = _begin_modal("重建河狸之家", {88, 390}, {544, 500});
    if (!box) return;
    if (engine::Label* copy =
            _add_dialog_text(*box, "狸宝已经准备好工具。\n\n建设费用：10 金币\n建设时间：20 秒", 19, Color::white(), 0.0f)) {
        copy->set_h_align(engine::HAlign::Center);
        // The text takes the panel's spare height, which pushes the button row down to the foot.
        copy->set_v_size_flags(engine::SIZE_EXPAND_FILL);
        copy->set_v_align(engine::VAlign::Center);
    }
    if (engine::HBox* row = _dialogue_action_row(*box)) {
        if (engine::Button* build = _add_dialog_button(*row, "开始建设", PAY_TINT, 140.0f)) {
            build->set_disabled(wallet->coins < BeaverDB::BUILD_COST);
            build->pressed.connect(*build, [this] { _start_construction(); });
        }
    }
    _add_close(*box);
}

void BeaverTownView::_start_construction() {
    if (!beaver_state || !wallet) return;
    // The model has the last word. When it refuses, the dialog stays open and nothing is played,
    // saved or marked.
    if (!beaver_state->start_construction(*wallet)) return;
    // Marked before the save request so that the save already carries it. From now on libao's
    // talks skip the story branch of open_beaver_dialog.
    beaver_state->mark_story_seen();
    sfx_requested.emit_values(std::string("town_build"));
    save_requested.emit();
    _clear_modal();
    // Runs after the model has changed and the modal is gone, so the page is redrawn from the new
    // state.
    refresh();
}

// Does nothing unless the page is active, the building stands at stage 2 and the scene has not
// been seen. A call at the wrong moment is dropped and not queued, so it has to be made again once
// the conditions hold.
void BeaverTownView::_show_gratitude() {
    if (!beaver_state || !active_page || beaver_state->gratitude_seen || beaver_state->building_stage != 2) return;
    engine::VBox* box = _begin_dialogue_bar("河狸之家建成了！");
    if (!box) return;
    place(*box, _portrait_row("libao"));
    std::string lines;
    for (std::string_view line : BeaverDB::GRATITUDE) {
        // The break goes before each line but the first: lines A, B and C become "A\nB\nC", with
        // no empty line at the end.
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    _add_dialog_text(*box, lines, 18, Color::white(), 100.0f);
    if (engine::HBox* row = _dialogue_action_row(*box)) {
        // No closing button is added here: the drum leads to _finish_gratitude, which records the
        // scene in the model.
        if (engine::Button* drum = _add_dialog_button(*row, "敲响河湾木鼓", STORY_TINT, 168.0f)) {
            drum->pressed.connect(*drum, [this] { _finish_gratitude(); });
        }
    }
}

void BeaverTownView::_finish_gratitude() {
    // Dali's unlock reaches the page through `beaver_unlocked`; his arrival runs at the end of
    // the frame, after this modal has closed.
    if (beaver_state) beaver_state->finish_gratitude();
    // Requested after the model has finished the scene, so that the save includes its result.
    save_requested.emit();
    _clear_modal();
}

// Both names come from the beaver table, but the message knows two cases: the red-hat, and aili's
// text for any other target. Another beaver to introduce needs a branch of its own, or aili's
// words would appear above a button with the other name.
void BeaverTownView::_show_introduction(const std::string& from_id, const std::string& target_id) {
    if (!beaver_state) return;
    engine::VBox* box = _begin_dialogue_bar("新伙伴的消息");
    if (!box) return;
    const std::string from_name(BeaverDB::beaver(from_id).name);
    const std::string target_name(BeaverDB::beaver(target_id).name);
    std::string copy = from_name + "：你已经把忠心装满了五颗心。\n\n";
    if (target_id == REDHAT_ID) {
        copy += "我想介绍红帽子狸给你认识。她会给草地浇水，让作物长得快 30%；"
                "不过干久了，她也需要奖励和休息。";
    } else {
        copy += "我认识一位爱理不狸。她话不多——准确地说，好话不多——"
                "但她一定能让河狸之家热闹起来。";
    }
    _add_dialog_text(*box, copy, 18, Color::white(), 110.0f);
    if (engine::HBox* row = _dialogue_action_row(*box)) {
        if (engine::Button* invite = _add_dialog_button(*row, "邀请" + target_name, STORY_TINT, 156.0f)) {
            // from_id is copied into the handler because the reference need not outlive this call,
            // while the press comes later. The target is not handed on: the model is told who
            // introduces and settles the rest itself.
            invite->pressed.connect(*invite, [this, from_id] { _complete_introduction(from_id); });
        }
    }
}

void BeaverTownView::_complete_introduction(const std::string& from_id) {
    // Comes before the save request so that the save holds the new acquaintance.
    if (beaver_state) beaver_state->introduce_from(from_id);
    save_requested.emit();
    _clear_modal();
}

// --- Beaver dialog -----------------------------------------------------------------------------------

void BeaverTownView::open_beaver_dialog(const std::string& beaver_id) {
    // A beaver that is still locked gets no dialog, and no talk is counted for it.
    if (!beaver_state || !wallet || !beaver_state->is_unlocked(beaver_id)) return;
    // Every opening counts the day's talk and is saved, whatever it then shows.
    wallet->record_daily_event("beaver_talks", 1);
    save_requested.emit();

    // The branches run in order of rank: strike, libao's story, an introduction, ordinary talk. A
    // striking libao therefore shows the strike line even when his story is still unseen, and the
    // story waits until he has been cheered up.
    if (beaver_state->is_striking(beaver_id)) {
        _show_beaver_modal(beaver_id, std::string(STRIKE_LINE), true);
        return;
    }
    if (beaver_id == "libao" && !beaver_state->story_seen) {
        // Once the offer has been reached the story resumes on its last page, which holds the
        // build button; before that it starts at page 0, even if an earlier talk stopped halfway.
        story_page = beaver_state->story_offer_reached ? int(BeaverDB::LIBAO_STORY.size()) - 1 : 0;
        _show_story_page();
        return;
    }
    // An empty id means that this beaver has nobody to introduce now.
    const std::string target = beaver_state->introduction_target(beaver_id);
    if (!target.empty()) {
        _show_introduction(beaver_id, target);
        return;
    }
    // The next line is asked for here and handed over as text. The gift pickers pass that text
    // back on return, so going into a picker and out again neither asks for another line nor
    // counts another talk.
    _show_beaver_modal(beaver_id, beaver_state->next_dialogue(beaver_id), false);
}

// Builds the dialog for ordinary and striking beavers alike, and is also where the pickers' back
// buttons lead. `striking` is the state at opening; it is carried through the pickers unchanged
// and selects the buttons.
void BeaverTownView::_show_beaver_modal(const std::string& beaver_id, const std::string& line, bool striking) {
    if (!beaver_state || !wallet) return;
    const BeaverDefinition& definition = BeaverDB::beaver(beaver_id);
    engine::VBox* box = _begin_dialogue_bar(std::string(definition.name) + " · " + std::string(definition.role));
    if (!box) return;
    place(*box, _portrait_row(beaver_id));
    _add_dialog_text(*box, line + "\n" + beaver_state->work_status(beaver_id), 16, Color::white(), 0.0f);
    engine::HBox* row = _dialogue_action_row(*box);
    if (!row) return;

    // Aili has a row of her own, tip, refuse or leave, and returns before the gift buttons are
    // added. While striking she falls through to the ordinary gifts, like the other beavers.
    if (beaver_id == AILI_ID && !striking) {
        if (engine::Button* pay = _add_dialog_button(*row, "给 5 金币", PAY_TINT, 128.0f)) {
            pay->set_disabled(wallet->coins < BeaverDB::COIN_GIFT_COST);
            pay->pressed.connect(*pay, [this] { _aili_choice(true); });
        }
        if (engine::Button* refuse = _add_dialog_button(*row, "不打赏", NEUTRAL_TINT, 112.0f)) {
            refuse->pressed.connect(*refuse, [this] { _aili_choice(false); });
        }
        if (engine::Button* close = _add_dialog_button(*row, "结束对话", NEUTRAL_TINT, 120.0f)) {
            close->pressed.connect(*close, [this] { _clear_modal(); });
        }
        return;
    }

    _add_gift_buttons(*row, beaver_id, line, striking);
    if (beaver_id == REDHAT_ID && !striking) {
        // A red-hat sent to a work station can't water at the same time: her button is then
        // disabled, and its tooltip tells the player where to end that job.
        const bool dispatched = std::find(beaver_state->dispatch_workers.begin(), beaver_state->dispatch_workers.end(),
                                          REDHAT_ID) != beaver_state->dispatch_workers.end();
        if (engine::Button* water = _add_dialog_button(*row, dispatched ? "派工中" : "浇水", WATER_TINT, 88.0f, true)) {
            water->set_disabled(dispatched);
            water->set_tooltip_text(dispatched ? "先到净水工程的派工页结束当前岗位。" : "去草地浇水（成长 +30%）");
            water->pressed.connect(*water, [this] { _toggle_watering(); });
        }
    }
    if (beaver_id == "dali") {
        if (engine::Button* chop = _add_dialog_button(*row, "砍树", LOCKED_TINT, 88.0f, true)) {
            chop->set_disabled(true);
            chop->set_tooltip_text("树林场景尚未开放");
        }
    }
    if (engine::Button* close = _add_dialog_button(*row, "结束", NEUTRAL_TINT, 88.0f, true)) {
        close->pressed.connect(*close, [this] { _clear_modal(); });
    }
}

void BeaverTownView::_add_gift_buttons(engine::HBox& row, const std::string& beaver_id, const std::string& return_line,
                                       bool striking) {
    if (!beaver_state || !wallet) return;
    // At full loyalty all three gift buttons are disabled, whatever the wallet holds.
    const bool open = beaver_state->loyalty(beaver_id) < BeaverDB::MAX_LOYALTY;
    if (engine::Button* coins = _add_dialog_button(row, "金币", PAY_TINT, 88.0f, true)) {
        // COIN_GIFT_COST is the threshold for opening the picker; there each amount is compared
        // with the wallet separately.
        coins->set_disabled(!(open && wallet->coins >= BeaverDB::COIN_GIFT_COST));
        // The strings are captured by value: they must last until the press, and then travel on to
        // the picker and its back button.
        coins->pressed.connect(*coins, [this, beaver_id, return_line, striking] {
            _show_coin_picker(beaver_id, return_line, striking);
        });
    }
    if (engine::Button* produce = _add_dialog_button(row, "蔬菜", PRODUCE_TINT, 88.0f, true)) {
        produce->set_tooltip_text("选择一种蔬菜，赠送 1 个");
        // Used as a yes-or-no test: an empty id means there is nothing to give. Which item it
        // names does not matter, since the player chooses in the picker.
        produce->set_disabled(!(open && !_first_available(wallet->produce).empty()));
        produce->pressed.connect(*produce, [this, beaver_id, return_line, striking] {
            _show_reward_picker(beaver_id, "produce", return_line, striking);
        });
    }
    if (engine::Button* ranch = _add_dialog_button(row, "牧场产物", RANCH_TINT, 88.0f, true)) {
        ranch->set_tooltip_text("选择一种牧场产物，赠送 1 个");
        ranch->set_disabled(!(open && !_first_available(wallet->ranch_inventory).empty()));
        ranch->pressed.connect(*ranch, [this, beaver_id, return_line, striking] {
            _show_reward_picker(beaver_id, "ranch", return_line, striking);
        });
    }
}

// --- Gift pickers ------------------------------------------------------------------------------------

void BeaverTownView::_show_coin_picker(const std::string& beaver_id, const std::string& return_line, bool striking) {
    if (!beaver_state || !wallet) return;
    engine::VBox* box = _begin_modal("赠送金币", {150, 390}, {420, 430});
    if (!box) return;
    // The panel gets a name and the beaver's id so that it can be told apart from other modals.
    // The lookup goes by the old name and so comes first.
    if (engine::Node* panel = modal_panel(*box)) {
        panel->set_name("CoinGiftPicker");
        panel->set_meta("beaver_id", beaver_id);
    }
    if (engine::Label* line = _add_dialog_text(*box, with_number("选择赠送金额 · 当前金币 %lld", wallet->coins), 15,
                                           Color::white(), 0.0f)) {
        line->set_h_align(engine::HAlign::Center);
    }
    // The amounts fill the panel's middle, the way back stays at its foot.
    auto* centre = box->add_child(std::make_unique<engine::CenterContainer>("CoinGiftGridCenter"));
    centre->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    auto* grid = centre->add_child(std::make_unique<engine::GridContainer>(2, "CoinGiftGrid"));
    grid->set_separation(10, 10);
    const bool open = beaver_state->loyalty(beaver_id) < BeaverDB::MAX_LOYALTY;
    for (std::int64_t amount : BeaverDB::COIN_GIFT_AMOUNTS) {
        // These buttons go into a grid and not a row, so they are styled by hand instead of
        // through _add_dialog_button. An amount of 50 gives the text "50金币" and the node name
        // "CoinGift_50".
        auto* button = grid->add_child(
            std::make_unique<engine::Button>(with_number("%lld金币", amount), with_number("CoinGift_%lld", amount)));
        _style_button(*button, PAY_TINT, 15);
        _style_dialogue_button_content(*button);
        button->set_custom_minimum_size({132, BUTTON_HEIGHT});
        button->set_meta("coin_amount", amount);
        // With 30 coins an amount of 20 can be pressed and one of 50 can't; full loyalty disables
        // them all.
        button->set_disabled(!open || wallet->coins < amount);
        button->pressed.connect(*button, [this, beaver_id, amount] { _give_reward(beaver_id, "coin", "", amount); });
    }
    if (engine::HBox* row = _dialogue_action_row(*box)) {
        if (engine::Button* back = _add_dialog_button(*row, "返回对话", NEUTRAL_TINT, 132.0f)) {
            back->pressed.connect(*back, [this, beaver_id, return_line, striking] {
                // Shows the same line as before, without going through open_beaver_dialog and its
                // daily count.
                _show_beaver_modal(beaver_id, return_line, striking);
            });
        }
    }
}

void BeaverTownView::_show_reward_picker(const std::string& beaver_id, const std::string& kind,
                                         const std::string& return_line, bool striking) {
    if (!beaver_state || !wallet) return;
    // Anything but "produce" is shown as ranch goods, while `kind` itself goes to the model
    // unchanged. A third kind would need its own title, tint and item list here.
    const bool produce = kind == "produce";
    engine::VBox* box = _begin_modal(produce ? "选择蔬菜" : "选择牧场产物", {52, 220}, {616, 840});
    if (!box) return;
    if (engine::Node* panel = modal_panel(*box)) {
        panel->set_name("RewardInventoryPicker");
        panel->set_meta("reward_kind", kind);
    }
    if (engine::Label* hint =
            _add_dialog_text(*box, "点击一种物品赠送 1 个，河狸会记住你的心意。", 14, CREAM, 0.0f)) {
        hint->set_h_align(engine::HAlign::Center);
    }

    // _reward_drag_is_blocked finds the list by this name, so the two must be changed together.
    auto* scroll = box->add_child(std::make_unique<engine::ScrollContainer>("BeaverRewardScroll"));
    // 610 of the panel's 840 go to the list, leaving 230 for the title, the hint, the back row and
    // the margins.
    scroll->set_custom_minimum_size({0, 610});
    Main::_enable_direct_drag_scroll(*scroll);
    auto* centre = scroll->add_child(std::make_unique<engine::CenterContainer>("RewardGridCenter"));
    auto* grid = centre->add_child(std::make_unique<engine::GridContainer>(2, "RewardItemGrid"));
    grid->set_separation(10, 10);

    const bool open = beaver_state->loyalty(beaver_id) < BeaverDB::MAX_LOYALTY;
    // Captures by reference, which holds because the lambda is used only while this function runs.
    // Its press handler outlives the call and copies its strings: `kind` refers to a temporary
    // made from a literal in _add_gift_buttons, gone once this function returns.
    auto add_card = [&](std::string_view id, const std::string& name, std::int64_t count, const std::string& icon) {
        const std::string item_id(id);
        auto* card = grid->add_child(std::make_unique<engine::Button>(
            name + "\n" + with_number("拥有 ×%lld · 赠送 1 个", count), "RewardItem_" + item_id));
        // Two cards and the gap take 246 + 10 + 246 = 502, which fits the 616 wide panel.
        card->set_custom_minimum_size({246, 96});
        _style_button(*card, produce ? PRODUCE_TINT : RANCH_TINT, 11);
        // Must follow _style_button, because it adjusts the style overrides it finds on the card
        // at that moment.
        _set_reward_card_padding(*card);
        card->set_icon(engine::TextureRegion(textures().load(icon)));
        card->add_constant_override("icon_max_width", CARD_ICON_WIDTH);
        card->set_text_alignment(engine::HAlign::Left);
        card->set_meta("inventory_count", count);
        // An item the player lacks keeps its card, reading ×0, but can't be pressed.
        card->set_disabled(count <= 0 || !open);
        card->pressed.connect(*card, [this, beaver_id, kind, item_id] { _give_reward(beaver_id, kind, item_id); });
    };
    if (produce) {
        // Goes through the crop table and not the inventory, so the cards keep the table's order
        // and crops that are not owned appear too. find() leaves the inventory untouched where
        // operator[] would insert a zero entry.
        for (std::string_view id : CultivationDB::CROP_IDS) {
            const auto found = wallet->produce.find(id);
            add_card(id, std::string(CultivationDB::crop(id).name), found == wallet->produce.end() ? 0 : found->second,
                     CultivationDB::texture_path(id, "produce"));
        }
    } else {
        // The same walk for the ranch items, with their own inventory and icons.
        for (std::string_view id : RanchDB::ITEM_IDS) {
            const auto found = wallet->ranch_inventory.find(id);
            add_card(id, std::string(RanchDB::item(id).name),
                     found == wallet->ranch_inventory.end() ? 0 : found->second, RanchDB::item_icon_path(id));
        }
    }

    if (engine::HBox* row = _dialogue_action_row(*box)) {
        if (engine::Button* back = _add_dialog_button(*row, "返回对话", NEUTRAL_TINT, 132.0f)) {
            back->pressed.connect(*back, [this, beaver_id, return_line, striking] {
                _show_beaver_modal(beaver_id, return_line, striking);
            });
        }
    }
}

void BeaverTownView::_set_reward_card_padding(engine::Button& card) {
    // Each look is duplicated before its right margin changes, since a style object can be shared
    // and editing it in place would shift other buttons too. A state without an override is
    // skipped and keeps its look.
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
        engine::StyleRef look = card.style_override(state);
        if (!look) continue;
        engine::StyleRef copy = look->duplicate();
        copy->set_content_margin(engine::SIDE_RIGHT, CARD_RIGHT_MARGIN);
        card.set_style(state, copy);
    }
}

bool BeaverTownView::_reward_drag_is_blocked() const {
    // Without an open item picker there is no such list, so coin gifts are not held back by it.
    const auto* scroll = find<engine::ScrollContainer>("BeaverRewardScroll");
    if (!scroll || !tree()) return false;
    // Compares the tree's clock with a time stored on the list: with 5200 stored, a press at 5100
    // ms is ignored and one at 5200 ms counts. Without a stored time the default 0 blocks nothing.
    // This keeps a drag that ends on a card from giving the item away.
    return tree()->ticks_msec() < scroll->meta_int("drag_blocked_until_msec", 0);
}

void BeaverTownView::_give_reward(const std::string& beaver_id, const std::string& kind, const std::string& item_id,
                                  std::int64_t coin_amount) {
    // Shared by both pickers: coins come with an empty item_id and an amount, items with their id
    // and the default amount 0.
    if (!beaver_state || !wallet || _reward_drag_is_blocked()) return;
    // A refusal leaves the picker open, without sound, save or thanks.
    if (!beaver_state->reward(beaver_id, kind, *wallet, item_id, coin_amount)) return;
    sfx_requested.emit_values(std::string("ui_confirm"));
    save_requested.emit();
    // The notice is a town modal too and takes the picker's place, so a further gift starts from a
    // new talk.
    _show_notice(std::string(BeaverDB::beaver(beaver_id).name), "谢谢你的奖励！我会记在心里。");
}

void BeaverTownView::_aili_choice(bool paid) {
    if (!beaver_state || !wallet) return;
    if (paid) {
        // Paid before the reply is chosen: if the model refuses the tip, the dialog stays as it is
        // and she gives no thanks for coins she did not get. The amount is left to the model's
        // default. Declining skips this block and requests no save.
        if (!beaver_state->reward(AILI_ID, "coin", *wallet)) return;
        save_requested.emit();
    }
    const std::string reply = beaver_state->next_aili_reply(paid);
    engine::VBox* box = _begin_dialogue_bar("爱理不狸");
    if (!box) return;
    _add_dialog_text(*box, reply, 20, Color::white(), 0.0f);
    if (engine::HBox* row = _dialogue_action_row(*box)) {
        if (engine::Button* close = _add_dialog_button(*row, "结束对话", NEUTRAL_TINT, 120.0f)) {
            close->pressed.connect(*close, [this] { _clear_modal(); });
        }
    }
}

// --- The red-hat's walk to the farm -------------------------------------------------------------------

void BeaverTownView::_toggle_watering() {
    if (!beaver_state || redhat_departure_running || beaver_state->watering_active ||
        beaver_state->is_striking(REDHAT_ID)) {
        return;
    }
    const auto& workers = beaver_state->dispatch_workers;
    // Asked again although the dialog disables its button for a station worker, because that
    // button shows the state at the time the dialog was built.
    if (std::find(workers.begin(), workers.end(), REDHAT_ID) != workers.end()) return;
    const auto found = beaver_buttons.find(REDHAT_ID);
    engine::Button* button = found == beaver_buttons.end() ? nullptr : found->second.get();
    auto* sprite = button ? button->find<engine::AnimatedSprite>("BeaverAnimation") : nullptr;
    engine::SceneTree* scene = tree();
    // The walk needs her button to move, her sprite to animate and the tree to run the tween;
    // without one of them watering does not start.
    if (!button || !sprite || !scene) return;

    // An arrival still flying would fight the walk's tweens and leave her stranded mid-way:
    // it ends first, in place at her home.
    _finish_arrival(REDHAT_ID);
    const Vec2 home = REDHAT_HOME;
    button->set_position(home);

    redhat_departure_running = true;
    _clear_modal();
    // The empty layer now stops the mouse: nothing on the page can be pressed during the walk.
    if (engine::Control* layer = modal_layer.get()) layer->set_mouse_filter(engine::MouseFilter::Stop);
    button->set_disabled(true);
    button->set_meta("departure_direction", std::string("right_up"));
    // A sheet without the walking animation leaves her gliding in the idle pose.
    sprite->play(sprite->has_animation("walk_right") ? "walk_right" : "idle");

    // From (286, 735) the goal is (744, 455): up by 280 and out on the right. The limit of 120
    // would matter only for a home higher than 400.
    const Vec2 exit(REDHAT_EXIT_X, std::max(REDHAT_TOP_LIMIT, home.y - REDHAT_RISE));
    engine::TweenRef tween = scene->create_tween(*button);
    tween->position(*button, exit, REDHAT_WALK_SECONDS).eased(engine::Trans::Quad, engine::Ease::In);
    tween->parallel();
    // Runs beside the movement and starts after 0.95 - 0.28 = 0.67 seconds, so the fade and the
    // walk end together and she vanishes at the page's edge.
    tween->alpha(*button, 0.0f, REDHAT_FADE_SECONDS).delay(REDHAT_WALK_SECONDS - REDHAT_FADE_SECONDS);
    engine::NodeRef<engine::Button> button_ref(button);
    engine::NodeRef<engine::AnimatedSprite> sprite_ref(sprite);
    // Watering starts from this callback, after the walk, and not at the press. `home` is copied
    // because the local is gone by then.
    tween->callback([this, button_ref, sprite_ref, home] {
        engine::Button* walked = button_ref.get();
        engine::AnimatedSprite* walker = sprite_ref.get();
        // The tween lives on her button, so it ends only while the button exists.
        if (walked && walker) _finish_redhat_departure_to_farm(*walked, *walker, home);
    });
    redhat_departure_tween = tween;
}

void BeaverTownView::_finish_redhat_departure_to_farm(engine::Button& button, engine::AnimatedSprite& sprite,
                                                      engine::Vec2 home_position) {
    // Cleared first, so that whatever runs below already finds the walk over.
    redhat_departure_tween = nullptr;
    redhat_departure_running = false;
    // The walk left the button off the page, transparent and disabled. All three are undone here,
    // and the refresh at the end then draws her according to the model.
    button.set_position(home_position);
    // Changes the alpha alone, so a tint on the button is kept.
    Color opaque = button.modulate();
    opaque.a = 1.0f;
    button.set_modulate(opaque);
    button.set_disabled(false);
    button.set_meta("departure_direction", std::string());
    sprite.play("idle");
    // Refused when she became striking or a station worker during the walk: watering stays off
    // and the refresh leaves her standing at home.
    if (beaver_state) beaver_state->set_watering_active(true);
    // Follows the change of the watering state so that the save carries the model's answer.
    save_requested.emit();
    _clear_modal();  // the layer lets the mouse through again
    refresh();
}

}  // namespace orvane
