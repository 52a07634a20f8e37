// The station page's four tabs, the locked notice and the widget builders. Every rebuild fills
// the emptied content area (660 x 447) afresh from the models; no button changes a model, each
// one emits a page signal or switches the tab.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "scripts/beaver_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/purification_theme.hpp"
#include "scripts/purification_view.hpp"

namespace orvane {

namespace theme = purification_theme;
using engine::Rect2;

namespace {

// Width of the content area. Full-width rows use it directly, and right-aligned captions take what
// is left of it, such as CONTENT_W - 300.
constexpr float CONTENT_W = 660.0f;
// The bottom row that ends the project, supply and action tabs and the locked notice.
constexpr float BOTTOM_Y = 383.0f;
// The row ends at 383 + 60 = 443, inside the content height of 447.
constexpr float BOTTOM_H = 60.0f;
constexpr float MAIN_W = 470.0f;   // the main button beside a route button
// MAIN_W ends at 470, so this leaves a gap of 12. ROUTE_W then comes to 660 - 482 = 178, which
// ends flush with the right edge of the content.
constexpr float ROUTE_X = 482.0f;  // the route button at its right
constexpr float ROUTE_W = CONTENT_W - ROUTE_X;

// The atlas cells the tabs draw.
constexpr int CELL_SOUP = 8;
constexpr int CELL_PARTS = 9;
constexpr int CELL_CORES = 10;
constexpr int CELL_EMBLEM = 11;
constexpr int CELL_MARKER = 13;
constexpr int CELL_WELL = 15;

// _panel picks between these two by material id: 1 gets the timber tint, any other id the enamel
// tint.
const engine::Color TIMBER_TINT = engine::Color::hex("#aca99a");
const engine::Color ENAMEL_TINT = engine::Color::hex("#bfd2c8");

// Fills up to three numbers into a pattern, and surplus arguments are ignored. Each placeholder
// must be %lld, because the values are passed as long long. The result is cut at 127 bytes, and a
// Chinese character takes three bytes in UTF-8, so patterns have to stay short.
std::string format(const char* pattern, long long a, long long b = 0, long long c = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Returns the text of the first row with this id, or an empty view when no row matches. An id
// missing from the table therefore shows a blank title or emits an empty route instead of failing.
std::string_view material_text(std::span<const MaterialText> table, std::string_view id) {
    for (const MaterialText& row : table)
        if (row.id == id) return row.text;
    return {};
}

// Reads a count without inserting the key; an id that is absent counts as 0.
std::int64_t count_in(const CountMap& counts, std::string_view id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// One tab that stays closed until the project reaches the stage opens_at. The other fields are
// what _locked shows in its place.
struct LockedTab {
    std::string_view id;
    std::int64_t opens_at;
    const char* title;
    const char* detail;
    int icon;
};

// "project" has no row here, so it is open at every stage and the notice's button can lead back to
// it. The 20% in the crew text is a literal, not read from a model.
const LockedTab LOCKED_TABS[] = {
    {"supply", PurificationState::SUPPLY_STAGE, "补给工坊", "修复地基后开放。\n把农场收成熬成危急时自动使用的蔬菜汤。",
     CELL_SOUP},
    {"crew", PurificationState::WORKER_STAGE, "河狸派工", "建造过滤池后开放。\n自动收菜、拾取产物，牧场生产提速20%。",
     CELL_MARKER},
    {"action", PurificationState::ACTION_STAGE, "净水行动", "重启动力室后可试运行。\n完成供水后，开放每周首通奖励。",
     CELL_WELL},
};

}  // namespace

// --- Dispatch -------------------------------------------------------------------------------------

void PurificationView::_build_tab_content() {
    // Builds nothing until the content node exists and setup has supplied all four models; the tab
    // methods below dereference them without further checks.
    if (!content || !state || !wallet || !beavers || !battle) return;
    for (const LockedTab& tab : LOCKED_TABS) {
        // A tab opens on reaching its stage exactly: at stage == opens_at the row is skipped and
        // the real content is built.
        if (tab.id != active_tab || state->stage >= tab.opens_at) continue;
        _locked(tab.title, tab.detail, tab.icon);
        return;
    }
    // Any id other than these three, including an unknown one, ends at the project tab.
    if (active_tab == "supply") _supply_content();
    else if (active_tab == "crew") _crew_content();
    else if (active_tab == "action") _action_content();
    else _project_content();
}

// --- Project --------------------------------------------------------------------------------------

void PurificationView::_project_content() {
    engine::Control& area = *content;
    // The finished station gets a summary without material rows or a build button. The early
    // return also means that definition() is not asked for a stage record here once the final
    // stage is reached.
    if (state->stage >= PurificationState::FINAL_STAGE) {
        _icon(area, theme::texture(textures_, CELL_EMBLEM), Rect2(16, 14, 88, 88));
        _text(area, "供水恢复，河湾重生", Rect2(122, 20, 538, 32), 24, theme::GOLD);
        _text(area, "五段管线已接通 · 净水站持续运行", Rect2(122, 62, 538, 24), 16, theme::MINT);
        engine::Panel* next = _panel(area, Rect2(0, 118, CONTENT_W, 128), 1);
        _text(*next, "下一步", Rect2(22, 20, 300, 26), 18, theme::GOLD);
        _text(*next, "准备蔬菜汤，安排河狸照料农牧场，\n再去处理每周出现的新污染。", Rect2(22, 52, 616, 60), 16,
              theme::LIGHT);
        _text(area, format("已获得净水徽记  ×%lld", state->badges), Rect2(0, 270, CONTENT_W, 30), 20, theme::MINT);
        _button(area, "VisitWeeklyAction", "查看本周净水行动", Rect2(0, BOTTOM_Y, CONTENT_W, BOTTOM_H), true)
            ->pressed.connect(*this, [this] { select_tab("action"); });
        return;
    }

    _text(area, "本阶段物资", Rect2(0, 0, 300, 34), 22, theme::GOLD);
    _text(area, "有多少，先交多少", Rect2(300, 6, CONTENT_W - 300, 26), 16, theme::MUTED)
        ->set_h_align(engine::HAlign::Right);

    const StationStageRecord& record = state->definition();
    const bool running = state->build_running();
    // y is the top of the next row: rows are 76 high and step by 82. Three needs occupy 42, 124
    // and 206 and leave y at 288, so the status line spans 292 to 336 and the progress bar 340 to
    // 360, above the bottom row at 383. A fourth need would push them into that row.
    float y = 42.0f;
    for (const MaterialNeed& row : record.needs) {
        // An owned copy, because the button handlers below capture it and run long after this loop
        // has ended.
        const std::string id(row.id);
        const std::int64_t have = state->available(id, *wallet);
        const std::int64_t donated = count_in(state->submitted, id);
        // With a need of 20, 12 submitted and 5 held, the row reads 12/20 with 5 in hand and the
        // button is open. It counts as complete from 20 submitted onward, whatever is still held.
        const bool complete = donated >= row.count;
        engine::Panel* panel = _panel(area, Rect2(0, y, CONTENT_W, 76), 0);
        panel->set_name("MaterialRow_" + id);
        _icon(*panel, _resource_texture(id), Rect2(16, 14, 48, 48));
        _text(*panel, std::string(material_text(PurificationState::RESOURCE_NAMES, id)), Rect2(78, 18, 300, 20), 16,
              theme::LIGHT)
            ->set_name("MaterialTitle");
        _text(*panel, format("已交 %lld/%lld · 持有 %lld", donated, row.count, have), Rect2(78, 40, 300, 20), 14,
              theme::MINT)
            ->set_name("MaterialCount");
        engine::Button* submit =
            _button(*panel, "Submit_" + id, complete ? "备齐" : "提交", Rect2(392, 10, 120, 56), !complete && have > 0, 18);
        // Closed when the need is met, when nothing is held, or while construction runs. The
        // button beside it that leads to the source stays usable in all three cases.
        submit->set_disabled(complete || have <= 0 || running);
        submit->pressed.connect(*this, [this, id] { submit_requested.emit_values(id); });
        const std::string route(material_text(PurificationState::RESOURCE_ROUTES, id));
        _button(*panel, "Source_" + id, "去获取", Rect2(522, 10, 124, 56), false, 18)
            ->pressed.connect(*this, [this, route] { route_requested.emit_values(route); });
        y += 82.0f;
    }
    // A stage without needs has no rows, so y is still 42 here. The survey picture and texts fill
    // that space, and y moves to 188 to put the status line below them.
    if (record.needs.empty()) {
        _icon(area, theme::texture(textures_, CELL_WELL), Rect2(8, 48, 112, 112));
        _text(area, "这口井，曾经养活整个据点。", Rect2(136, 50, 524, 30), 20, theme::GOLD);
        _text(area, "如今管线生锈，水里翻起紫色孢子。\n先勘查废井，找到修复的第一步。", Rect2(136, 88, 524, 48), 16,
              theme::LIGHT);
        _text(area, "勘查无需材料 · 修复进度永久保存", Rect2(136, 144, 524, 22), 14, theme::MUTED);
        y = 188.0f;
    }

    // Created empty: its words are live text, reached through countdown, so they can change
    // without a rebuild.
    engine::Label* status = _text(area, "", Rect2(0, y + 4, CONTENT_W, 44), 16, theme::MINT);
    status->set_name("ConstructionStatus");
    status->set_wrap(true);
    countdown = status;
    // The bar exists only while construction runs. At other times construction_progress stays
    // cleared, so code that updates it must test the reference first.
    if (running) construction_progress = _progress(area, Rect2(0, y + 52, CONTENT_W, 20));

    std::string title;
    // Running is tested before the stage, so a survey under way at stage 0 shows the construction
    // state and not the survey title. A running build whose builder is unavailable reads as
    // paused.
    if (running) {
        title = state->worker_available(state->builder(), *beavers) ? "河狸施工中" : "施工已暂停";
    } else if (state->stage == 0) {
        title = "勘查废井";
    } else {
        title = format("开始施工 · %lld秒", static_cast<long long>(record.seconds));
    }
    engine::Button* build = _button(area, "StartConstruction", title, Rect2(0, BOTTOM_Y, MAIN_W, BOTTOM_H), true);
    // can_build alone decides whether the button opens; the title above is only wording and does
    // not gate anything.
    build->set_disabled(!state->can_build(*wallet, *beavers));
    build->pressed.connect(*this, [this] { build_requested.emit(); });
    _button(area, "VisitBuilders", "去城镇", Rect2(ROUTE_X, BOTTOM_Y, ROUTE_W, BOTTOM_H), false)
        ->pressed.connect(*this, [this] { route_requested.emit_values(std::string("town")); });
}

// --- Supply ---------------------------------------------------------------------------------------

void PurificationView::_supply_content() {
    engine::Control& area = *content;
    _text(area, "补给工坊", Rect2(0, 0, 300, 34), 22, theme::GOLD);
    _text(area, format("库存 %lld 份", state->supplies), Rect2(300, 4, CONTENT_W - 300, 28), 18, theme::MINT)
        ->set_h_align(engine::HAlign::Right);

    engine::Panel* soup = _panel(area, Rect2(0, 42, CONTENT_W, 96), 1);
    _icon(*soup, theme::texture(textures_, CELL_SOUP), Rect2(16, 14, 68, 68));
    _text(*soup, "应急蔬菜汤", Rect2(98, 18, 300, 24), 18, theme::GOLD);
    // The thresholds 25 and 35 are literals in this text, so a change to the soup's effect has to
    // be repeated here.
    _text(*soup, "生命不高于25时自动恢复35", Rect2(98, 50, 540, 22), 16, theme::LIGHT);

    const std::int64_t carrots = count_in(wallet->produce, "carrot");
    const std::int64_t potatoes = count_in(wallet->produce, "potato");
    engine::Panel* recipe = _panel(area, Rect2(0, 146, CONTENT_W, 96), 0);
    recipe->set_name("SupplyRecipe");
    _icon(*recipe, engine::TextureRegion(textures_.load(CultivationDB::texture_path("carrot", "produce"))),
          Rect2(16, 20, 52, 52));
    // Each figure reads needed / held. The needed amounts, 2 carrots and 1 potato, are written out
    // both in these labels and in the disabled test of the craft button, so change them together.
    _text(*recipe, format("2 / %lld", carrots), Rect2(72, 36, 96, 24), 18, theme::MINT);
    _icon(*recipe, engine::TextureRegion(textures_.load(CultivationDB::texture_path("potato", "produce"))),
          Rect2(170, 20, 52, 52));
    _text(*recipe, format("1 / %lld", potatoes), Rect2(226, 36, 96, 24), 18, theme::MINT);
    _text(*recipe, "需 / 有", Rect2(324, 38, 90, 22), 14, theme::MUTED);
    engine::Button* craft = _button(*recipe, "CraftSupply", "制作一份", Rect2(432, 20, 210, 56), true, 20);
    // With 5 carrots and 1 potato the button is open, and with 1 carrot it is closed. A stock at
    // MAX_SUPPLIES closes it whatever the ingredients.
    craft->set_disabled(carrots < 2 || potatoes < 1 || state->supplies >= PurificationState::MAX_SUPPLIES);
    craft->pressed.connect(*this, [this] { craft_requested.emit(); });

    engine::Button* toggle = _button(area, "AutoPackSupply", state->auto_pack ? "自动携带 · 开" : "自动携带 · 关",
                                     Rect2(0, 254, 300, 56), false, 20);
    // _button always passes false as the fourth argument of apply_button, so the "on" look needs
    // this second call. It has to repeat the font size 20 as well.
    if (state->auto_pack) theme::apply_button(textures_, *toggle, false, true, 20);
    // The flag is read when the button is pressed, not when it is built, so the signal carries the
    // opposite of the value at that moment.
    toggle->pressed.connect(*this, [this] { auto_pack_requested.emit_values(!state->auto_pack); });

    // The order sets the priority: used beats ready, and ready beats a run already begun. After 3
    // spins with a soup still packed the line says it is carried; only with neither flag set does
    // it point to the next run.
    const char* run = "本局未携带";
    if (battle->supply_used) run = "本局已使用";
    else if (battle->supply_ready) run = "本局已携带";
    else if (battle->spin_count > 0) run = "已开战 · 下局携带";
    engine::Label* run_line = _text(area, run, Rect2(316, 268, CONTENT_W - 316, 26), 18, theme::MINT);
    run_line->set_name("SupplyRunState");
    run_line->set_h_align(engine::HAlign::Right);
    _text(area, "每局最多一份，首次转动前装入。", Rect2(0, 326, CONTENT_W, 24), 16, theme::MUTED);

    engine::Button* pack = _button(area, "PackSupply", "装入本局", Rect2(0, BOTTOM_Y, MAIN_W, BOTTOM_H), true);
    // Packing is open only before the first spin of a run that is not over, with no soup packed or
    // used and at least one in stock.
    pack->set_disabled(battle->spin_count > 0 || battle->supply_ready || battle->supply_used || state->supplies <= 0 ||
                       battle->game_over || battle->victory);
    pack->pressed.connect(*this, [this] { pack_requested.emit(); });
    _button(area, "SupplySource", "去农场收菜", Rect2(ROUTE_X, BOTTOM_Y, ROUTE_W, BOTTOM_H), false, 20)
        ->pressed.connect(*this, [this] { route_requested.emit_values(std::string("farm")); });
}

// --- Crew -----------------------------------------------------------------------------------------

void PurificationView::_crew_content() {
    engine::Control& area = *content;
    _text(area, "河狸工作站", Rect2(0, 0, 300, 34), 22, theme::GOLD);
    _text(area, "在线与离线都生效", Rect2(300, 6, CONTENT_W - 300, 26), 16, theme::MUTED)
        ->set_h_align(engine::HAlign::Right);

    // worker refers to the string inside the state, which is enough as the jobs live only for this
    // call. An empty string means that nobody is assigned.
    struct Job {
        const char* id;
        const char* title;
        const std::string& worker;
    };
    const Job jobs[] = {{"farm", "农场收获", state->farm_worker}, {"ranch", "牧场照料 · 生产 +20%", state->ranch_worker}};
    // Cards are 126 high and step by 134, so the two stand at 42 and 176 and end at 302, above the
    // totals line at 318.
    float y = 42.0f;
    for (const Job& job : jobs) {
        const std::string id = job.worker;
        engine::Panel* panel = _panel(area, Rect2(0, y, CONTENT_W, 126), 1);
        panel->set_name(std::string("Job_") + job.id);
        if (id.empty()) _icon(*panel, theme::texture(textures_, CELL_MARKER), Rect2(30, 28, 64, 64));
        else _portrait(*panel, id, Rect2(16, 22, 96, 80));
        _text(*panel, job.title, Rect2(126, 18, 360, 24), 18, theme::GOLD);
        std::string line = "待安排";
        if (!id.empty()) {
            // Starts from "paused" and is replaced only if the beaver is available. The ranch then
            // has two further reasons to wait, and missing animals are reported before missing
            // feed, so a ranch with neither shows the animals.
            const char* duty = " · 已暂停";
            if (state->worker_available(id, *beavers)) {
                duty = " · 工作中";
                if (std::string_view(job.id) == "ranch") {
                    if (wallet->ranch_animals.empty()) duty = " · 等待动物";
                    else if (wallet->ranch_feed_units <= 0.0) duty = " · 缺少饲料";
                }
            }
            // The database is asked only for a non-empty id; a vacant post keeps the waiting text.
            line = std::string(BeaverDB::beaver(id).name) + duty;
        }
        engine::Label* worker_line = _text(*panel, line, Rect2(126, 48, 360, 22), 16, id.empty() ? theme::MUTED : theme::MINT);
        worker_line->set_name("WorkerLine");
        if (!id.empty()) {
            const std::int64_t hearts = beavers->loyalty(id);
            // One heart per possible loyalty point, the first ones full: loyalty 3 fills those at
            // x 126, 156 and 186 and leaves the rest empty. Up to 12 hearts fit before the assign
            // button at x 500.
            for (std::int64_t i = 0; i < BeaverDB::MAX_LOYALTY; ++i) {
                const char* path = i < hearts ? "assets/town/ui/heart_full.png" : "assets/town/ui/heart_empty.png";
                _icon(*panel, engine::TextureRegion(textures_.load(path)), Rect2(126.0f + float(i) * 30.0f, 78, 28, 28));
            }
        }
        // A copy for the handler, since the jobs array is gone by the time the button is pressed.
        const std::string job_id = job.id;
        _button(*panel, "Assign_" + job_id, id.empty() ? "安排" : "换班", Rect2(500, 35, 142, 56), id.empty(), 20)
            ->pressed.connect(*this, [this, job_id] { assign_requested.emit_values(job_id); });
        y += 134.0f;
    }
    _text(area, format("收菜 %lld 份  ·  拾取 %lld 份", state->harvest_total, state->pickup_total),
          Rect2(0, 318, CONTENT_W, 26), 18, theme::MINT);
    // This note runs from 354 to 398, past BOTTOM_Y. That works because the crew tab has no bottom
    // row; adding one means moving the note.
    _text(area, "工作8小时消耗1心，图鉴可延长。\n牧场仍需饲料；成熟作物只收获，不自动播种。",
          Rect2(0, 354, CONTENT_W, 44), 14, theme::MUTED);
}

// --- Action ---------------------------------------------------------------------------------------

void PurificationView::_action_content() {
    engine::Control& area = *content;
    _text(area, "本周净水行动", Rect2(0, 0, CONTENT_W, 34), 22, theme::GOLD);

    // The week key comes from the clock and selects both the pollution shown here and the reward
    // check below, so the two refer to the same week.
    const std::int64_t week = PurificationState::week_key(clock_.now_unix(), clock_);
    const PollutionRecord& pollution = PurificationState::pollution(week, clock_);
    engine::Panel* card = _panel(area, Rect2(0, 42, CONTENT_W, 124), 1);
    card->set_name("WeeklyCard");
    _icon(*card, theme::texture(textures_, CELL_WELL), Rect2(16, 18, 88, 88));
    _text(*card, std::string(pollution.name), Rect2(120, 18, 520, 26), 20, theme::GOLD)->set_name("PollutionName");
    engine::Label* desc = _text(*card, std::string(pollution.desc), Rect2(120, 52, 522, 52), 16, theme::LIGHT);
    desc->set_name("PollutionDesc");
    desc->set_wrap(true);

    const bool complete = state->stage >= PurificationState::FINAL_STAGE;
    // If the last claim was for week 12, week 12 counts as rewarded and week 13 does not. With >=
    // a clock set back to week 11 still counts as rewarded, where == would offer the reward again.
    const bool rewarded = state->claimed_week >= week;
    float y = 180.0f;
    // The reward tiles appear only once the station is finished, as trial runs before that earn
    // nothing. They move y from 180 to 286, so the clock and the note sit lower but still end at
    // 346, above the bottom row.
    if (complete) {
        struct Tile {
            engine::TextureRegion icon;
            const char* text;
        };
        // The amounts are display text only, not read from the model. A change to the real reward
        // has to be made here too.
        const Tile tiles[] = {
            {engine::TextureRegion(textures_.load("assets/ui/icons/coin.png")), "金币60"},
            {theme::texture(textures_, CELL_PARTS), "零件8"},
            {engine::TextureRegion(textures_.load(CultivationDB::texture_path("carrot", "seed"))), "种子4"},
            {theme::texture(textures_, CELL_EMBLEM), "徽记1"},
        };
        // Tiles are 156 wide and step by 168, so the fourth spans 504 to 660 and ends at the
        // content edge. The bound 4 must match the array above.
        for (int i = 0; i < 4; ++i) {
            engine::Panel* tile = _panel(area, Rect2(float(i) * 168.0f, y, 156, 96), 0);
            tile->set_name("RewardTile" + std::to_string(i));
            _icon(*tile, tiles[i].icon, Rect2(18, 12, 40, 40));
            _text(*tile, tiles[i].text, Rect2(18, 58, 120, 22), 16, rewarded ? theme::MINT : theme::GOLD)
                ->set_name("RewardText");
        }
        y += 106.0f;
    }
    // Left empty like the construction status: the remaining time is live text, written through
    // clock_label.
    engine::Label* weekly = _text(area, "", Rect2(0, y, CONTENT_W, 26), 18, theme::MINT);
    weekly->set_name("WeeklyClock");
    clock_label = weekly;
    const char* note = "试运行暂无奖励 · 五关独立短局";
    if (complete) note = rewarded ? "本周奖励已领取 · 可继续练习" : "五关首通领奖 · 已建成设施不会倒退";
    _text(area, note, Rect2(0, y + 36, CONTENT_W, 24), 16, theme::MUTED)->set_name("ActionNote");

    // The unfinished station is tested first, so the reward state affects the title only after
    // completion.
    const char* title = !complete ? "开始试运行" : (rewarded ? "再次练习" : "开始净水行动");
    engine::Button* start =
        _button(area, "StartPurificationAction", title, Rect2(0, BOTTOM_Y, CONTENT_W, BOTTOM_H), true);
    // Blocks a second start while an action is under way.
    start->set_disabled(state->action_active);
    start->pressed.connect(*this, [this] { action_requested.emit(); });
}

// --- Locked notice --------------------------------------------------------------------------------

void PurificationView::_locked(const std::string& title, const std::string& detail, int icon) {
    engine::Control& area = *content;
    // Centres the picture: (660 - 128) / 2 = 266 on each side.
    _icon(area, theme::texture(textures_, icon), Rect2((CONTENT_W - 128) / 2, 8, 128, 128));
    _text(area, title + " · 尚未开放", Rect2(0, 152, CONTENT_W, 34), 24, theme::GOLD)
        ->set_h_align(engine::HAlign::Center);
    engine::Label* text = _text(area, detail, Rect2(30, 200, CONTENT_W - 60, 66), 16, theme::LIGHT);
    text->set_h_align(engine::HAlign::Center);
    text->set_wrap(true);
    // Goes to the one tab without a lock row, so it cannot end at another notice.
    _button(area, "BackToProject", "查看工程进度", Rect2(0, BOTTOM_Y, CONTENT_W, BOTTOM_H), true)
        ->pressed.connect(*this, [this] { select_tab("project"); });
}

// --- Builders -------------------------------------------------------------------------------------

engine::TextureRect* PurificationView::_icon(engine::Node& parent, engine::TextureRegion texture, Rect2 rect,
                                             bool keep_aspect) {
    // Adds a picture to the parent and returns it for further settings. With keep_aspect it is
    // fitted and centred inside rect, otherwise stretched to fill it. It ignores the mouse, so a
    // decoration does not take presses meant for the controls around it.
    auto* icon = parent.make_child<engine::TextureRect>(std::move(texture));
    icon->set_rect(rect);
    icon->set_stretch_mode(keep_aspect ? engine::StretchMode::KeepAspectCentered : engine::StretchMode::Scale);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    return icon;
}

// The real font size is two larger than the one passed: 16 gives 18. Allow for that when choosing
// a rect height. Wrapping and alignment are left to the caller, and the line spacing of 6 matters
// for texts with line breaks.
engine::Label* PurificationView::_text(engine::Node& parent, const std::string& text, Rect2 rect, int font_size,
                                       engine::Color color) {
    auto* label = parent.make_child<engine::Label>(text);
    label->set_rect(rect);
    label->set_font_size(font_size + 2);
    label->set_font_color(color);
    label->set_line_spacing(6);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return label;
}

// Children of a panel are placed relative to its corner, which is why the rows and cards reuse the
// same small offsets at any y. The panel itself ignores the mouse.
engine::Panel* PurificationView::_panel(engine::Node& parent, Rect2 rect, int material_id) {
    auto* panel = parent.make_child<engine::Panel>();
    panel->set_rect(rect);
    panel->set_panel_style(theme::material(textures_, material_id, material_id == 1 ? TIMBER_TINT : ENAMEL_TINT));
    panel->set_texture_filter(engine::TextureFilter::Nearest);
    panel->set_mouse_filter(engine::MouseFilter::Ignore);
    return panel;
}

// Takes the node name before the title, while the Button constructor takes them the other way
// round. The font size is passed on unchanged, without the two extra points that _text adds.
engine::Button* PurificationView::_button(engine::Node& parent, const std::string& node_name, const std::string& title,
                                          Rect2 rect, bool primary, int font_size) {
    auto* button = parent.make_child<engine::Button>(title, node_name);
    button->set_rect(rect);
    theme::apply_button(textures_, *button, primary, false, font_size);
    return button;
}

// The bar runs from 0 to 100, so its value must be set as a percentage and not as a fraction or in
// seconds. No number is drawn on it.
engine::ProgressBar* PurificationView::_progress(engine::Node& parent, Rect2 rect) {
    auto* bar = parent.make_child<engine::ProgressBar>("ConstructionProgress");
    bar->set_rect(rect);
    bar->set_show_percentage(false);
    bar->set_min_value(0);
    bar->set_max_value(100);
    // Both faces are built alike: a margin of 6 on each side keeps the border at its own size
    // while the middle stretches to the bar's width.
    const auto face = [this](const char* path) {
        auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(path)));
        style->set_axis_stretch(engine::AxisStretch::Stretch, engine::AxisStretch::Stretch);
        style->set_texture_margin_all(6);
        return style;
    };
    bar->set_background_style(face("assets/purification/ui/progress_track.png"));
    bar->set_fill_style(face("assets/purification/ui/progress_fill.png"));
    bar->set_texture_filter(engine::TextureFilter::Nearest);
    bar->set_mouse_filter(engine::MouseFilter::Ignore);
    return bar;
}

// Maps a material id to its picture. "produce" and "ranch" have no picture of their own and borrow
// the carrot and the milk. Any other id is taken as a file name, so "egg" loads
// assets/ranch/items/egg.png; a new material needs such a file or a branch here.
engine::TextureRegion PurificationView::_resource_texture(std::string_view id) {
    if (id == "coins") return engine::TextureRegion(textures_.load("assets/ui/icons/coin.png"));
    if (id == "parts") return theme::texture(textures_, CELL_PARTS);
    if (id == "cores") return theme::texture(textures_, CELL_CORES);
    if (id == "produce") return engine::TextureRegion(textures_.load(CultivationDB::texture_path("carrot", "produce")));
    if (id == "ranch") return engine::TextureRegion(textures_.load("assets/ranch/items/milk.png"));
    return engine::TextureRegion(textures_.load("assets/ranch/items/" + std::string(id) + ".png"));
}

// Cuts the top left 96 x 80 cell from the beaver's sprite sheet as a still portrait. The crew tab
// passes a rect of the same size, so it is drawn there without scaling.
engine::TextureRect* PurificationView::_portrait(engine::Node& parent, std::string_view id, Rect2 rect) {
    const engine::TextureRef sheet = textures_.load(BeaverDB::beaver(id).sprite);
    return _icon(parent, engine::TextureRegion(sheet, Rect2(0, 0, 96, 80)), rect);
}

}  // namespace orvane
