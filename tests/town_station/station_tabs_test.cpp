// The station page's four tabs and its locked notice, built by the real rebuild of the page on
// the booted root screen: what each row, line and button shows for the models, which buttons
// are enabled and highlighted, and the signal each press emits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scripts/beaver_db.hpp"
#include "tests/town_station/station_tabs_support.hpp"

namespace town_station_test {
namespace {

using orvane::PurificationState;

// Puts a booted station page into many model states and compares what it shows with tables of
// expected texts, looks and signals. Each test writes into the project, wallet, battle or beaver
// models, calls rebuild, and then looks the nodes up by name. The models keep their values between
// the rows of a table, so a row has to set or reset whatever it depends on. Presses go through the
// harness with a frame step around them, and the signals they raise are read from the shared log,
// which the signal test empties after each row.
class StationTabs : public StationTabsScreen {};

// --- Project ------------------------------------------------------------------------------------

TEST_F(StationTabs, MaterialRowsFollowGivenNeededAndHeld) {
    // The primary look and the enabled state are separate columns because they can differ: a
    // running build disables a button that keeps its primary look.
    struct Case {
        std::int64_t stage;
        const char* id;
        std::int64_t given, held;
        bool building;
        const char* count;
        const char* text;
        bool primary, enabled;
    };
    // Stage 1 needs 8 parts. With 0 given and 3 held the button can be pressed; with 8 given the
    // row reads as complete and is disabled although 3 are still held; with 2 given and 0 held the
    // need is open but there is nothing to hand in. The produce row holds 4 and is disabled purely
    // by the running build.
    const Case cases[] = {
        {1, "parts", 0, 3, false, "已交 0/8 · 持有 3", "提交", true, true},
        {1, "parts", 8, 3, false, "已交 8/8 · 持有 3", "备齐", false, false},
        {1, "parts", 2, 0, false, "已交 2/8 · 持有 0", "提交", false, false},
        {1, "coins", 5, 50, false, "已交 5/20 · 持有 50", "提交", true, true},
        {1, "produce", 0, 4, true, "已交 0/6 · 持有 4", "提交", true, false},
        {2, "wool", 1, 1, false, "已交 1/2 · 持有 1", "提交", true, true},
        {3, "cores", 2, 0, false, "已交 2/2 · 持有 0", "备齐", false, false},
        {4, "ranch", 0, 2, false, "已交 0/5 · 持有 2", "提交", true, true},
    };
    // The page is opened once; from here on each row changes the stage in the model and rebuilds.
    open_tab(1, "project");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at stage " + std::to_string(c.stage));
        project().stage = c.stage;
        // All the stores are emptied first so that the held count comes from this row's single
        // entry. Otherwise the wool of the stage 2 row would still lie in the ranch inventory when
        // the ranch row counts its 2 milk.
        project().submitted.clear();
        // Any remaining time above zero stands for a running build; the 5 itself is not checked.
        project().construction_remaining = c.building ? 5.0 : 0.0;
        project().materials.clear();
        wallet().coins = 0;
        wallet().produce.clear();
        wallet().ranch_inventory.clear();
        const std::string id = c.id;
        // With nothing given no entry is written at all, so the page has to read a missing id as
        // 0, as in "已交 0/8".
        if (c.given > 0) project().submitted[id] = c.given;
        // Held amounts live in different places: parts and cores in the project, coins in their
        // own wallet field, the rest in wallet maps. The ids "produce" and "ranch" name a group,
        // not an item, so one carrot entry or one milk entry has to count towards them, while wool
        // is stored under its own id.
        if (id == "parts" || id == "cores") project().materials[id] = c.held;
        else if (id == "coins") wallet().coins = c.held;
        else if (id == "produce") wallet().produce["carrot"] = c.held;
        else if (id == "ranch") wallet().ranch_inventory["milk"] = c.held;
        else wallet().ranch_inventory[id] = c.held;
        // The rebuild has to follow the last model write, since the texts are read straight after
        // it with no frame step between.
        rebuild();

        auto* row = station_node<engine::Control>("MaterialRow_" + id);
        // A failed ASSERT leaves the test function, which keeps the lines below from using a null
        // node but also skips the remaining rows.
        ASSERT_NE(row, nullptr);
        auto* count = row->find<engine::Label>("MaterialCount");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(), c.count);
        engine::Button* submit = button("Submit_" + id);
        ASSERT_NE(submit, nullptr);
        EXPECT_EQ(submit->text(), c.text);
        EXPECT_EQ(looks_primary(*submit), c.primary);
        EXPECT_EQ(!submit->is_disabled(), c.enabled);
        ASSERT_NE(button("Source_" + id), nullptr);
        // The button that leads to the source stays usable in all rows, also when the need is met
        // or a build is running.
        EXPECT_FALSE(button("Source_" + id)->is_disabled());
    }
}

// Takes the expected ids and their order from the stage's own definition instead of a fixed list,
// so a change to the needs is followed without editing the test. The final stage is left out of
// the loop because it has no material rows.
TEST_F(StationTabs, RowsListTheStageNeedsInOrderWithTheirNames) {
    open_tab(1, "project");
    for (std::int64_t stage = 1; stage < PurificationState::FINAL_STAGE; ++stage) {
        project().stage = stage;
        rebuild();
        std::vector<std::string> shown;
        // Searching backwards from position 0 can match at the start only, which makes this a
        // prefix test. The prefix is 12 characters long, so "MaterialRow_parts" yields "parts".
        for (auto* row : station().content->find_all<engine::Control>())
            if (row->name().rfind("MaterialRow_", 0) == 0) shown.push_back(row->name().substr(12));
        std::vector<std::string> expected;
        for (const orvane::MaterialNeed& need : project().definition().needs) {
            expected.emplace_back(need.id);
            auto* row = station_node<engine::Control>("MaterialRow_" + std::string(need.id));
            ASSERT_NE(row, nullptr);
            // The name table is searched by id, so its order does not have to match the order of
            // the needs.
            for (const orvane::MaterialText& name : PurificationState::RESOURCE_NAMES) {
                if (name.id != need.id) continue;
                EXPECT_EQ(row->find<engine::Label>("MaterialTitle")->text(), name.text);
            }
        }
        // Comparing whole vectors catches a missing, extra or doubled row as well as a wrong
        // order.
        EXPECT_EQ(shown, expected) << "stage " << stage;
    }
}

TEST_F(StationTabs, ConstructionButtonByStageRunAndBuilder) {
    // The setup function holds what a row changes on top of the common starting state, so most
    // rows need none.
    struct Case {
        const char* what;
        std::int64_t stage;
        bool submitted;
        double remaining;
        std::function<void(StationTabs&)> setup;
        const char* text;
        bool enabled;
    };
    const auto none = [](StationTabs&) {};
    // The button names the build time of its stage: 12, 25, 30 and 35 seconds for stages 1 to 4,
    // also while it is disabled. The survey at stage 0 is open without any submission. With 6
    // seconds remaining the text depends on the builder: loyalty 5 reads as building, loyalty 0 as
    // paused.
    const Case cases[] = {
        {"survey", 0, false, 0, none, "勘查废井", true},
        {"missing needs", 1, false, 0, none, "开始施工 · 12秒", false},
        {"ready", 1, true, 0, none, "开始施工 · 12秒", true},
        {"ready stage 2", 2, true, 0, none, "开始施工 · 25秒", true},
        {"ready stage 3", 3, true, 0, none, "开始施工 · 30秒", true},
        {"ready stage 4", 4, true, 0, none, "开始施工 · 35秒", true},
        {"builder not met", 2, true, 0, [](StationTabs& t) { t.beaver("dali").unlocked = false; },
         "开始施工 · 25秒", false},
        {"builder on the farm", 3, true, 0, [](StationTabs& t) { t.project().farm_worker = "dali"; },
         "开始施工 · 30秒", false},
        {"building", 1, true, 6, none, "河狸施工中", false},
        {"builder striking", 2, true, 6, [](StationTabs& t) { t.beaver("dali").loyalty = 0; }, "施工已暂停", false},
    };
    open_tab(0, "project");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts all beavers back to met and loyal, which undoes the setup of the row before.
        // Without it dali would stay locked after "builder not met" and spoil the rows that
        // follow.
        for (auto& [id, entry] : main->beaver_state->beavers) {
            entry.unlocked = true;
            entry.loyalty = 5;
        }
        project().stage = c.stage;
        // Takes dali off the farm again after the row that put him there.
        project().farm_worker.clear();
        project().submitted.clear();
        // The needs are read after the stage has been set, because the definition follows the
        // current stage. Handing in exactly the needed count is enough to make the stage ready.
        if (c.submitted)
            for (const orvane::MaterialNeed& need : project().definition().needs)
                project().submitted[std::string(need.id)] = need.count;
        project().construction_remaining = c.remaining;
        // Runs after the common state has been written, so that its change is not overwritten.
        c.setup(*this);
        rebuild();
        engine::Button* build = button("StartConstruction");
        ASSERT_NE(build, nullptr);
        EXPECT_EQ(build->text(), c.text);
        EXPECT_EQ(!build->is_disabled(), c.enabled);
        // The build button keeps its primary look while disabled, unlike a submit button with
        // nothing to hand in.
        EXPECT_TRUE(looks_primary(*build));
        // The bar lies under the status line exactly while a construction runs.
        auto* bar = station_node<engine::ProgressBar>("ConstructionProgress");
        // A paused build still has time remaining, so the "builder striking" row expects the bar
        // too.
        EXPECT_EQ(bar != nullptr, c.remaining > 0);
        if (bar) {
            EXPECT_EQ(bar->max_value(), 100.0);
            EXPECT_FALSE(bar->shows_percentage());
        }
        // The countdown is present in all rows, while the page's own reference to the progress bar
        // has to agree with the tree and be empty when no build runs.
        EXPECT_TRUE(station().countdown);
        EXPECT_EQ(bool(station().construction_progress), c.remaining > 0);
    }
}

// Covers the two ends of the project, stage 0 and the final stage, where the tab shows its own
// texts in place of material rows.
TEST_F(StationTabs, SurveyAndFinishedProjectShowTheirOwnContent) {
    open_tab(0, "project");
    EXPECT_TRUE(shows("这口井，曾经养活整个据点。"));
    EXPECT_TRUE(shows("勘查无需材料 · 修复进度永久保存"));
    // A result of 0 would mean that the name starts with the prefix; any other position, or no
    // match, passes.
    for (auto* node : station().content->find_all<engine::Control>())
        EXPECT_NE(node->name().rfind("MaterialRow_", 0), 0u) << node->name();

    // The stage changes under the open page, so the finished content appears after the rebuild.
    // The 3 badges have to come back as "×3".
    project().stage = PurificationState::FINAL_STAGE;
    project().badges = 3;
    rebuild();
    EXPECT_TRUE(shows("供水恢复，河湾重生"));
    EXPECT_TRUE(shows("已获得净水徽记  ×3"));
    EXPECT_EQ(button("StartConstruction"), nullptr);
    harness->step(1);
    ASSERT_TRUE(harness->press("VisitWeeklyAction"));
    harness->step(1);
    // Checks the tab name and a button of the new tab together, so that a switch which changed the
    // name without redrawing the content would fail.
    EXPECT_EQ(station().active_tab, "action");
    EXPECT_NE(button("StartPurificationAction"), nullptr);
}

// --- Supply -------------------------------------------------------------------------------------

TEST_F(StationTabs, SupplyRunStateAndPacking) {
    // Losing and winning are separate flags, and either one closes packing even though no spin was
    // made.
    struct Case {
        const char* what;
        bool used, ready;
        std::int64_t spins;
        bool over, won;
        std::int64_t stock;
        const char* line;
        bool can_pack;
    };
    // Packing needs stock, an unused and unpacked run, no spin so far and a run that is still
    // open. The used state wins over the spin count: with 4 spins and used set, the line says
    // used, while 1 spin without soup says the battle has begun.
    const Case cases[] = {
        {"fresh run", false, false, 0, false, false, 3, "本局未携带", true},
        {"no soup in stock", false, false, 0, false, false, 0, "本局未携带", false},
        {"packed", false, true, 0, false, false, 3, "本局已携带", false},
        {"used after spinning", true, false, 4, false, false, 3, "本局已使用", false},
        {"spun without soup", false, false, 1, false, false, 3, "已开战 · 下局携带", false},
        {"run lost", false, false, 0, true, false, 3, "本局未携带", false},
        {"run won", false, false, 0, false, true, 3, "本局未携带", false},
    };
    open_tab(2, "supply");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five battle values are written for each row, so none is inherited from the row
        // before.
        battle().supply_used = c.used;
        battle().supply_ready = c.ready;
        battle().spin_count = c.spins;
        battle().game_over = c.over;
        battle().victory = c.won;
        project().supplies = c.stock;
        rebuild();
        EXPECT_EQ(label_text("SupplyRunState"), c.line);
        ASSERT_NE(button("PackSupply"), nullptr);
        EXPECT_EQ(!button("PackSupply")->is_disabled(), c.can_pack);
        // The stock is shown in all cases, including 0.
        EXPECT_TRUE(shows("库存 " + std::to_string(c.stock) + " 份"));
    }
}

// The recipe takes 2 carrots and 1 potato, and the stock has an upper limit that blocks crafting
// even with plenty of ingredients.
TEST_F(StationTabs, CraftingNeedsTwoCarrotsAPotatoAndRoomInStock) {
    struct Case {
        std::int64_t carrots, potatoes, stock;
        bool enabled;
    };
    // Tests both sides of each limit: 1 carrot fails despite 5 potatoes, 2 carrots fail without a
    // potato, and a stock of 98 still has room for one more while 99 is full.
    const Case cases[] = {{2, 1, 0, true}, {1, 5, 0, false}, {2, 0, 0, false}, {5, 5, 99, false}, {5, 5, 98, true}};
    open_tab(2, "supply");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.carrots) + " carrots, " + std::to_string(c.potatoes) + " potatoes, stock " +
                     std::to_string(c.stock));
        // A count of 0 is stored here as an entry holding 0, not as a missing entry.
        wallet().produce["carrot"] = c.carrots;
        wallet().produce["potato"] = c.potatoes;
        project().supplies = c.stock;
        rebuild();
        ASSERT_NE(button("CraftSupply"), nullptr);
        EXPECT_EQ(!button("CraftSupply")->is_disabled(), c.enabled);
        // The needed amount stands first and the held amount second, so 5 carrots read as "2 / 5".
        EXPECT_TRUE(shows("2 / " + std::to_string(c.carrots)));
        EXPECT_TRUE(shows("1 / " + std::to_string(c.potatoes)));
    }
}

TEST_F(StationTabs, AutoPackToggleReadsAndLooksLikeTheSetting) {
    open_tab(2, "supply");
    // Going on, off and on again covers the change in both directions, so a look left over from
    // the previous state would show.
    for (bool on : {true, false, true}) {
        project().auto_pack = on;
        rebuild();
        engine::Button* toggle = button("AutoPackSupply");
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->text(), on ? "自动携带 · 开" : "自动携带 · 关");
        // Selected while on (gold text on the selected face), plain while off.
        EXPECT_EQ(toggle->state_font_color(engine::Button::DrawMode::Normal),
                  on ? orvane::purification_theme::GOLD : orvane::purification_theme::LIGHT);
        // The cast gives null for any other kind of style, which the next check catches before the
        // texture is read.
        auto* face = dynamic_cast<engine::StyleBoxTexture*>(toggle->state_style(engine::Button::DrawMode::Normal));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->texture().texture->name(),
                  on ? "assets/purification/ui/button_selected.png" : "assets/purification/ui/panel_enamel.png");
    }
}

// --- Crew ---------------------------------------------------------------------------------------

TEST_F(StationTabs, CrewDutiesAndAssignButtons) {
    // An empty worker means the job is free; animals and feed matter to the ranch rows alone.
    struct Case {
        const char* job;
        const char* worker;
        std::int64_t loyalty;
        int animals;
        double feed;
        const char* line;
        const char* button_text;
        bool primary;
    };
    // The order of the reasons matters. Loyalty 0 pauses the work before anything else is looked
    // at, so the last row says paused although there are no animals either. Missing animals are
    // then named before missing feed: 0 animals and 0 feed reads as waiting for animals.
    const Case cases[] = {
        {"farm", "", 5, 0, 0, "待安排", "安排", true},
        {"farm", "dali", 5, 0, 0, "大力狸 · 工作中", "换班", false},
        {"farm", "dali", 0, 0, 0, "大力狸 · 已暂停", "换班", false},
        {"ranch", "", 5, 1, 5, "待安排", "安排", true},
        {"ranch", "libao", 4, 0, 0, "狸宝 · 等待动物", "换班", false},
        {"ranch", "libao", 4, 1, 0, "狸宝 · 缺少饲料", "换班", false},
        {"ranch", "libao", 4, 1, 5, "狸宝 · 工作中", "换班", false},
        {"ranch", "libao", 0, 0, 0, "狸宝 · 已暂停", "换班", false},
    };
    open_tab(3, "crew");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.job) + " " + c.worker + " loyalty " + std::to_string(c.loyalty));
        const std::string job = c.job;
        // The other job is cleared, so that a beaver never holds both jobs at once.
        project().farm_worker = job == "farm" ? c.worker : "";
        project().ranch_worker = job == "ranch" ? c.worker : "";
        // A free job has no beaver whose loyalty could be set, so the lookup is skipped for the
        // empty id.
        if (*c.worker) beaver(c.worker).loyalty = c.loyalty;
        // Replaces the whole herd with default animals, which makes the count exact whatever the
        // last row left.
        wallet().ranch_animals.assign(std::size_t(c.animals), orvane::RanchAnimal{});
        wallet().ranch_feed_units = c.feed;
        rebuild();
        auto* panel = station_node<engine::Control>("Job_" + job);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->find<engine::Label>("WorkerLine")->text(), c.line);
        engine::Button* assign = button("Assign_" + job);
        ASSERT_NE(assign, nullptr);
        EXPECT_EQ(assign->text(), c.button_text);
        EXPECT_EQ(looks_primary(*assign), c.primary);
        // A paused or waiting worker can still be exchanged, so the button is never disabled here.
        EXPECT_FALSE(assign->is_disabled());
        int full = 0, empty = 0;
        // The hearts are told apart by the name of their texture; other pictures in the panel, and
        // those without a texture, count as neither. Each comparison adds 0 or 1.
        for (auto* icon : panel->find_all<engine::TextureRect>()) {
            const std::string name = icon->texture().texture ? icon->texture().texture->name() : "";
            full += name == "assets/town/ui/heart_full.png";
            empty += name == "assets/town/ui/heart_empty.png";
        }
        // Loyalty 4 gives 4 full hearts and 1 empty one, always 5 together; a free job shows no
        // hearts at all.
        EXPECT_EQ(full, *c.worker ? c.loyalty : 0);
        EXPECT_EQ(full + empty, *c.worker ? 5 : 0);
    }
}

// --- Action -------------------------------------------------------------------------------------

TEST_F(StationTabs, ActionTabByStageAndWeeklyReward) {
    struct Case {
        const char* what;
        std::int64_t stage;
        std::int64_t claimed_offset;  // claimed_week relative to the page clock's week
        bool active;
        bool tiles;
        engine::Color tile_colour;
        const char* note;
        const char* text;
    };
    using orvane::purification_theme::GOLD;
    using orvane::purification_theme::MINT;
    // Stage 4 is the trial run without reward tiles, so its claimed week plays no part. At stage 5
    // an offset of -1 means last claimed a week ago, so the reward is open; 0 means claimed this
    // week, which turns the tiles mint and offers practice.
    const Case cases[] = {
        {"trial run", 4, -5, false, false, GOLD, "试运行暂无奖励 · 五关独立短局", "开始试运行"},
        {"trial run going", 4, -5, true, false, GOLD, "试运行暂无奖励 · 五关独立短局", "开始试运行"},
        {"reward open", 5, -1, false, true, GOLD, "五关首通领奖 · 已建成设施不会倒退", "开始净水行动"},
        {"reward taken", 5, 0, false, true, MINT, "本周奖励已领取 · 可继续练习", "再次练习"},
        {"action going", 5, -1, true, true, GOLD, "五关首通领奖 · 已建成设施不会倒退", "开始净水行动"},
    };
    open_tab(4, "action");
    // The page reads the week from its own clock: a week whose pollution differs from the
    // system clock's, so reading the wrong clock shows.
    const double system_now = engine::system_clock().now_unix();
    // Both results are kept by reference and compared by address, so the loop below asks whether
    // two weeks share the same stored entry, not whether their texts are equal.
    const auto& system_pollution = PurificationState::pollution(PurificationState::week_key(system_now));
    // Moves the page's clock on a week at a time until its entry differs; this needs the weeks to
    // lead to at least two different entries.
    while (&PurificationState::pollution(PurificationState::week_key(clock.now_unix())) == &system_pollution)
        clock.set_now(clock.now_unix() + PurificationState::WEEK_SECONDS);
    // Read after the clock has been moved, because the claimed weeks in the rows are relative to
    // it.
    const std::int64_t week = PurificationState::week_key(clock.now_unix());
    const auto& pollution = PurificationState::pollution(week);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project().stage = c.stage;
        project().claimed_week = week + c.claimed_offset;
        project().action_active = c.active;
        rebuild();
        EXPECT_EQ(label_text("PollutionName"), pollution.name);
        EXPECT_EQ(label_text("PollutionDesc"), pollution.desc);
        EXPECT_EQ(label_text("ActionNote"), c.note);
        int tiles = 0;
        for (auto* text : station().content->find_all<engine::Label>()) {
            // The four tiles share one node name, so they are counted in a walk over all labels
            // instead of being looked up.
            if (text->name() != "RewardText") continue;
            ++tiles;
            EXPECT_EQ(text->theme_color("font_color"), c.tile_colour) << text->text();
        }
        EXPECT_EQ(tiles, c.tiles ? 4 : 0);
        // A tile text must be present or absent together with the tiles, so the trial run may not
        // show any of them.
        for (const char* tile : {"金币60", "零件8", "种子4", "徽记1"}) EXPECT_EQ(shows(tile), c.tiles) << tile;
        engine::Button* start = button("StartPurificationAction");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->text(), c.text);
        // A running action is the one thing that disables the button; a claimed reward leaves it
        // open for practice.
        EXPECT_EQ(start->is_disabled(), c.active);
        EXPECT_TRUE(station().clock_label);
    }
}

// --- Locked notice ------------------------------------------------------------------------------

TEST_F(StationTabs, TabsOpenAtTheirStageAndTheNoticeLeadsBack) {
    struct Case {
        const char* tab;
        std::int64_t stage;
        const char* title;     // the notice's title, or "" when the tab is open
        const char* open_node;  // a button of the open tab
    };
    // The rows come in pairs, the last locked stage and the first open one: supply opens at 2,
    // crew at 3, action at 4.
    const Case cases[] = {
        {"supply", 1, "补给工坊 · 尚未开放", "CraftSupply"},
        {"supply", 2, "", "CraftSupply"},
        {"crew", 2, "河狸派工 · 尚未开放", "Assign_farm"},
        {"crew", 3, "", "Assign_farm"},
        {"action", 3, "净水行动 · 尚未开放", "StartPurificationAction"},
        {"action", 4, "", "StartPurificationAction"},
    };
    open_tab(0, "project");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " at stage " + std::to_string(c.stage));
        project().stage = c.stage;
        // The tab is written directly, and again for each row, because the press in a locked row
        // moves the page back to the project tab.
        station().active_tab = c.tab;
        rebuild();
        harness->step(1);
        // A non-empty title marks a locked row. The notice and the tab's own button exclude each
        // other, so both are checked against this one value.
        const bool locked = *c.title != 0;
        EXPECT_EQ(button(c.open_node) != nullptr, !locked);
        EXPECT_EQ(button("BackToProject") != nullptr, locked);
        // An open tab has no back button, so the rest applies to locked rows.
        if (!locked) continue;
        EXPECT_TRUE(shows(c.title));
        ASSERT_TRUE(harness->press("BackToProject"));
        harness->step(1);
        EXPECT_EQ(station().active_tab, "project");
        EXPECT_NE(button("StartConstruction"), nullptr);
    }
}

// --- Signals ------------------------------------------------------------------------------------

TEST_F(StationTabs, EachButtonEmitsItsSignalOnlyWhileEnabled) {
    struct Case {
        std::int64_t stage;
        const char* tab;
        std::function<void(StationTabs&)> setup;
        const char* button;
        const char* emitted;  // "" for a disabled button
    };
    const auto none = [](StationTabs&) {};
    // Holding 3 of the 8 needed parts is enough, since a need can be met in portions.
    const auto parts = [](StationTabs& t) { t.project().materials["parts"] = 3; };
    const auto ready = [](StationTabs& t) {
        for (const orvane::MaterialNeed& need : t.project().definition().needs)
            t.project().submitted[std::string(need.id)] = need.count;
    };
    const auto cook = [](StationTabs& t) {
        t.wallet().produce["carrot"] = 2;
        t.wallet().produce["potato"] = 1;
    };
    // An expected entry is the signal's name, followed by its argument where there is one. The
    // toggle sends the opposite of the current setting, so with auto pack on it sends false.
    // Exchanging a worker sends the same request as filling a free job.
    const Case cases[] = {
        {1, "project", parts, "Submit_parts", "submit:parts"},
        {1, "project", none, "Submit_parts", ""},
        {1, "project", none, "Source_parts", "route:battle"},
        {1, "project", none, "Source_produce", "route:farm"},
        {1, "project", none, "Source_coins", "route:farm"},
        {2, "project", none, "Source_wool", "route:third"},
        {4, "project", none, "Source_ranch", "route:third"},
        {1, "project", ready, "StartConstruction", "build"},
        {1, "project", none, "StartConstruction", ""},
        {1, "project", none, "VisitBuilders", "route:town"},
        {2, "supply", cook, "CraftSupply", "craft"},
        {2, "supply", none, "CraftSupply", ""},
        {2, "supply", [](StationTabs& t) { t.project().supplies = 1; }, "PackSupply", "pack"},
        {2, "supply", [](StationTabs& t) { t.project().auto_pack = true; }, "AutoPackSupply", "auto_pack:false"},
        {2, "supply", [](StationTabs& t) { t.project().auto_pack = false; }, "AutoPackSupply", "auto_pack:true"},
        {2, "supply", none, "SupplySource", "route:farm"},
        {3, "crew", none, "Assign_farm", "assign:farm"},
        {3, "crew", [](StationTabs& t) { t.project().ranch_worker = "libao"; }, "Assign_ranch", "assign:ranch"},
        {4, "action", none, "StartPurificationAction", "action"},
        {4, "action", [](StationTabs& t) { t.project().action_active = true; }, "StartPurificationAction", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Opened anew for each row: the second row expects a disabled button and so relies on the
        // 3 parts of the first row being gone.
        open_tab(c.stage, c.tab);
        // Clears the stock before the setup, which may then put 1 back for the packing row.
        project().supplies = 0;
        c.setup(*this);
        rebuild();
        harness->step(1);
        ASSERT_NE(button(c.button), nullptr);
        // The press has to be carried out on a disabled button as well; the empty log is what
        // shows that it had no effect.
        ASSERT_TRUE(harness->press(c.button));
        if (*c.emitted) {
            // Reading the front of an empty log would be undefined, so this check has to stop the
            // test first.
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.front(), c.emitted);
            EXPECT_EQ(log.size(), 1u);
        } else {
            // The streamed message is evaluated on failure alone, and the log then holds at least
            // one entry to read.
            EXPECT_TRUE(log.empty()) << log.front();
        }
        EXPECT_TRUE(harness->textures().failed_loads().empty());
        // Leaves an empty log, so that the next row's first entry is its own.
        log.clear();
    }
}

}  // namespace
}  // namespace town_station_test
