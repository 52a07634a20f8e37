// The arrival guide: the hub button's choice, the guide's goal panel by record and station, the
// story and chapter pages, the once-a-second check (priority, blockers, spaced reward toasts),
// the route table, and a first start from the first kill to the kit toast.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/arrival_view.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/page_kit.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// Colour of the guide's status line and of its resource counts.
const engine::Color GOLD = engine::Color::hex("#ffd36a");
// Text colour of the reward toasts.
const engine::Color NOTICE_GREEN = engine::Color::hex("#d9ebbd");
// Code points of a UTF-8 text.
std::size_t code_points(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 gives 0x80 and they are
    // skipped. A Chinese character such as 河 is the three bytes E6 B2 B3 and counts once, through
    // E6.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The toast for the starting kit. It waits in the reward queue for as long as the story is due or
// open.
constexpr std::string_view KIT_MESSAGE = "启程物资：胡萝卜种子 3、土豆种薯 2、金币 10";

// Tests set the wallet's arrival record and the scene unlocks directly, then open a page by hand
// or let the once-a-second check do it, and read the result from named nodes, recorded sounds, the
// save counter and the toast. The record is optional: without one there is no guide to follow,
// though its pages can still be opened. Most tests start from boot_guide; those that need an
// untouched start or undiscovered regions use boot_world.
class ArrivalTest : public WorldScreen {
protected:
    // Returns a settled world in which sounds and queued rewards count from zero. Saving is on by
    // default because the guide does not act by itself without it.
    orvane::Main& boot_guide(bool saving = true) {
        orvane::Main& m = boot_world(saving);
        add_stand_in_pages();
        // Known beforehand, so no codex reveal card covers the pages.
        m._discover_codex_entries("regions", {"farm", "ranch", "town"}, false);
        m._discover_codex_entries("characters", {"merchant"}, false);
        // The first stage's reveal card of a fresh start plays out first.
        EXPECT_TRUE(step_until([&] { return !m.codex_reveal_running && m.codex_reveal_layer->children().empty(); }, 30.0));
        // Cleared only after the wait, since the world keeps running during it and may still queue
        // a reward or play a sound.
        m.arrival_reward_queue.clear();
        backend->plays.clear();
        return m;
    }
    orvane::CultivationState& wallet() { return *main->cultivation; }
    orvane::ArrivalView* view() { return node<orvane::ArrivalView>("ArrivalView"); }
    // Empty when no arrival view is open, so comparing with "" also serves as a check that it has
    // closed.
    std::string page() { return view() ? view()->page() : std::string(); }
    engine::Label* label(std::string_view name) { return node<engine::Label>(name); }
    std::string text(std::string_view name) {
        engine::Label* l = label(name);
        // Keeps a missing label apart from one with empty text.
        return l ? l->text() : std::string("<none>");
    }
    // Every flag of a finished guide except the ones a test clears again.
    orvane::ArrivalFlags all_seen() {
        orvane::ArrivalFlags flags;
        flags.kit = flags.quick_plot = flags.harvest = flags.talked = flags.ranch_output = true;
        flags.story_seen = flags.ranch_seen = flags.station_seen = true;
        return flags;
    }
    // Clears the layer without pressing any of the page's buttons, so no route or sound of theirs
    // gets into the next case.
    void close_overlay() {
        main->_clear_overlay(false);
        harness->step(1);
    }
    // Slightly longer than the check's interval, so at least one check falls inside whatever its
    // phase.
    void one_check() { harness->step_seconds(1.05); }
    // Labels and controls found below one node by name.
    int count_named(engine::Node& root, std::string_view name) {
        // The root counts too, and the search goes on below a match, so equal names at any depth
        // are all found.
        int count = root.name() == name ? 1 : 0;
        for (const auto& child : root.children()) count += count_named(*child, name);
        return count;
    }
};

// --- The hub button ----------------------------------------------------------------------------

TEST_F(ArrivalTest, HubButtonTextAndTargetFollowRecordAndStation) {
    // One combination of record and open station, with the button text it must give and whether a
    // press opens the guide.
    struct Case {
        bool record, station;
        const char* button;
        bool guide;
    };
    // The guide needs a record and a station that is still closed. The other three combinations
    // lead to the daily board.
    const Case cases[] = {
        {true, false, "河湾计划", true},
        {true, true, "每日委托", false},
        {false, false, "每日委托", false},
        {false, true, "每日委托", false},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << ", station " << c.station);
        if (c.record) wallet().arrival = all_seen();
        else wallet().arrival.reset();
        wallet().fourth_scene_unlocked = c.station;
        // The fields were set behind the page's back, so the button takes its new text only
        // through this refresh.
        main->_refresh_coin_displays();
        EXPECT_EQ(main->battle_page->daily_button->text(), c.button);
        ASSERT_TRUE(harness->press("DailyButton"));
        harness->step(1);
        EXPECT_EQ(view() != nullptr, c.guide);
        if (c.guide) {
            EXPECT_EQ(page(), "guide");
        }
        close_overlay();
    }
}

// The hub and a directly requested page obey the same two conditions, and a refused request must
// not use up the page's seen flag, or the story or chapter would never open by itself.
TEST_F(ArrivalTest, HubAndViewsWaitWhileBusyOrAnOverlayIsOpen) {
    boot_guide();
    wallet().arrival = orvane::ArrivalFlags{};
    main->busy = true;
    main->_open_arrival_hub();
    main->_show_arrival("story");
    harness->step(1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(wallet().arrival->story_seen) << "a view that did not open marks nothing seen";
    main->busy = false;
    // Any child of the overlay layer counts as an open overlay, whatever it is, so an empty
    // control will do.
    main->overlay_layer->make_child<engine::Control>("SomeModal");
    main->_open_arrival_hub();
    main->_show_arrival("ranch");
    harness->step(1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(wallet().arrival->ranch_seen);
}

// --- The guide page ----------------------------------------------------------------------------

TEST_F(ArrivalTest, GuideShowsTheGoalItsLinesAndTheGateRows) {
    struct Row {
        const char* id;
        const char* name;
        const char* count;
    };
    // A wallet state and the guide page it must produce. An empty rows list means that the page
    // shows a status line instead, and the expected panel height follows from the same list.
    struct Case {
        const char* what;
        std::function<void(orvane::CultivationState&)> set;
        const char* title;
        const char* action;
        const char* summary;
        const char* status;  // empty: rows
        std::vector<Row> rows;
        bool guide_art;
    };
    // Turns a small edit of a fresh record into a setter for the table. The edit is captured by
    // copy because the setter runs later, when this lambda's parameter is gone.
    auto flags = [](auto edit) {
        return [edit](orvane::CultivationState& w) {
            w.arrival = orvane::ArrivalFlags{};
            edit(*w.arrival);
        };
    };
    const std::vector<Case> cases = {
        {"new record", flags([](orvane::ArrivalFlags&) {}), "带回第一份希望", "继续战斗", "击败1只怪物，带回第一批种子。",
         "首战奖励：胡萝卜种子3、土豆种薯2、金币10", {}, false},
        {"kit", flags([](orvane::ArrivalFlags& f) { f.kit = true; }), "种下第一株作物", "前往农场",
         "前往农场，点击空地播种。", "首株60秒成熟 · 其余作物正常成长", {}, false},
        {"planted", flags([](orvane::ArrivalFlags& f) { f.kit = f.quick_plot = true; }), "收获第一份口粮", "查看农场",
         "成熟后点击作物，收获第一份口粮。", "首次收获奖励20金币", {}, false},
        {"harvested", flags([](orvane::ArrivalFlags& f) { f.kit = f.quick_plot = f.harvest = true; }), "去认识狸宝",
         "前往河狸湾", "到河狸湾认识狸宝，开始修复家园。", "修复河狸之家需要10金币", {}, false},
        {"talked",
         [](orvane::CultivationState& w) {
             w.arrival = orvane::ArrivalFlags{};
             w.arrival->kit = w.arrival->quick_plot = w.arrival->harvest = w.arrival->talked = true;
             // One row is short and one is over: the counts read held / needed, and 5 of 4
             // potatoes is shown as it is, not cut to 4.
             w.produce["carrot"] = 2;
             w.produce["potato"] = 5;
             w.coins = 13;
         },
         "修复牧场入口", "查看开放条件", "备齐物资，迎接牧场的新伙伴。", "",
         {{"carrot", "胡萝卜", "2 / 6"}, {"potato", "土豆", "5 / 4"}, {"coin", "金币", "13 / 20"}}, false},
        {"ranch open with the feed",
         [](orvane::CultivationState& w) {
             w.arrival = orvane::ArrivalFlags{};
             w.arrival->kit = w.arrival->quick_plot = w.arrival->harvest = w.arrival->talked = true;
             // The unused feed pack is what asks for feeding. The next case has the same record
             // without it, and the goal moves on to the first egg.
             w.arrival->feed_pack = true;
             w.third_scene_unlocked = true;
         },
         "给新伙伴添上食物", "去投放饲料", "使用启程饲料，等待第一枚鸡蛋。", "成年白鸡已就位 · 约两分钟后收蛋", {}, true},
        {"fed",
         [](orvane::CultivationState& w) {
             w.arrival = orvane::ArrivalFlags{};
             w.arrival->kit = w.arrival->quick_plot = w.arrival->harvest = w.arrival->talked = true;
             w.third_scene_unlocked = true;
         },
         "收起第一枚鸡蛋", "前往牧场", "点击地上的鸡蛋收集，为净水工程备料。", "首次收集产物奖励30金币", {}, true},
        {"first egg",
         [](orvane::CultivationState& w) {
             w.arrival = orvane::ArrivalFlags{};
             w.arrival->kit = w.arrival->quick_plot = w.arrival->harvest = w.arrival->talked = true;
             w.arrival->ranch_output = true;
             w.third_scene_unlocked = true;
             // Different products add up in one row: 1 egg and 1 milk show as 2 / 3.
             w.ranch_inventory["white_egg"] = 1;
             w.ranch_inventory["milk"] = 1;
             w.coins = 40;
         },
         "发现废弃净水站", "查看净水工程", "收集牧场产物，准备前往净水站。", "",
         {{"any_ranch", "牧场产物", "2 / 3"}, {"coin", "金币", "40 / 30"}}, true},
        {"station open",
         [](orvane::CultivationState& w) {
             w.arrival = orvane::ArrivalFlags{};
             // The record is empty, yet the open station decides the goal ahead of all the earlier
             // steps.
             w.third_scene_unlocked = w.fourth_scene_unlocked = true;
         },
         "让清水流回河湾", "前往净水工程", "先勘查废井，再逐步修复净水站。", "净水工程已开放 · 修复进度永久保存", {},
         true},
        {"no record, ranch closed",
         [](orvane::CultivationState& w) {
             // Without a record the guide skips the first steps and shows the gate that is still
             // closed, here the ranch's and in the next case the station's.
             w.arrival.reset();
             w.coins = 25;
         },
         "继续修复河湾", "查看开放条件", "准备当前入口所需物资，开放新的区域。", "",
         {{"carrot", "胡萝卜", "0 / 6"}, {"potato", "土豆", "0 / 4"}, {"coin", "金币", "25 / 20"}}, false},
        {"no record, ranch open",
         [](orvane::CultivationState& w) {
             w.arrival.reset();
             w.third_scene_unlocked = true;
         },
         "继续修复河湾", "查看开放条件", "准备当前入口所需物资，开放新的区域。", "",
         {{"any_ranch", "牧场产物", "0 / 3"}, {"coin", "金币", "0 / 30"}}, true},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one wallet and set only what they need, so everything a case may leave
        // behind is cleared first. The record needs no clearing, as every setter replaces or
        // resets it.
        wallet().third_scene_unlocked = wallet().fourth_scene_unlocked = false;
        wallet().produce.clear();
        wallet().ranch_inventory.clear();
        wallet().coins = 0;
        c.set(wallet());
        main->_show_arrival("guide");
        harness->step(1);
        ASSERT_EQ(page(), "guide");
        EXPECT_EQ(text("ArrivalTitle"), "河湾修复计划");
        EXPECT_EQ(text("GuideGoalTitle"), c.title);
        EXPECT_EQ(text("GuideGoalSummary"), c.summary);
        EXPECT_EQ(node<engine::Button>("ArrivalAction")->text(), c.action);
        for (const char* name : {"ArrivalDaily", "ArrivalReplay", "ArrivalClose"}) EXPECT_NE(node(name), nullptr);

        auto* panel = node<engine::Control>("GuideGoalPanel");
        ASSERT_NE(panel, nullptr);
        // 240 with a status line, otherwise 232 plus 56 for each row: two rows make 344 and three
        // make 400.
        const float expected_h = c.rows.empty() ? 240.0f : 232.0f + 56.0f * float(c.rows.size());
        EXPECT_FLOAT_EQ(panel->size().y, expected_h);
        // The bottom edge is fixed, so more rows make the panel grow upwards, towards the picture.
        EXPECT_FLOAT_EQ(panel->position().y + panel->size().y, orvane::ArrivalView::GOAL_PANEL_BOTTOM);

        if (c.rows.empty()) {
            EXPECT_EQ(text("GuideStatus"), c.status);
            EXPECT_EQ(label("GuideStatus")->theme_color("font_color"), GOLD);
            EXPECT_EQ(node("GuideResourceRows"), nullptr);
            EXPECT_EQ(node("GuideRowsNote"), nullptr);
        } else {
            EXPECT_EQ(node("GuideStatus"), nullptr);
            EXPECT_EQ(text("GuideRowsNote"), "主线奖励仅发一次 · 不随日期重置");
            ASSERT_NE(node("GuideResourceRows"), nullptr);
            EXPECT_EQ(node("GuideResourceRows")->child_count(), c.rows.size());
            for (const Row& row : c.rows) {
                EXPECT_EQ(text(std::string("GuideRowName_") + row.id), row.name);
                EXPECT_EQ(text(std::string("GuideRowCount_") + row.id), row.count);
                EXPECT_EQ(label(std::string("GuideRowCount_") + row.id)->theme_color("font_color"), GOLD)
                    << "gold whether met or not";
            }
        }
        auto* art = node<engine::TextureRect>("GuideArt");
        ASSERT_NE(art, nullptr);
        // Asserted because the next check reads the texture's name through its pointer.
        ASSERT_TRUE(art->texture().valid());
        EXPECT_EQ(art->texture().texture->name(),
                  c.guide_art ? "assets/ui/river/guide_art.png" : "assets/ui/river/story_2.png");
        // The picture stands between the title and the panel.
        EXPECT_LT(art->to_global({0, art->size().y}).y, panel->to_global({0, 0}).y);
        close_overlay();
    }
}

// Needs no running world, as the lines are looked up by title alone. An unknown title still gets
// usable text, so a renamed goal shows the general lines instead of an empty panel.
TEST_F(ArrivalTest, GoalTextFallsBackForATitleNotInTheTable) {
    const auto lines = orvane::ArrivalView::goal_text("某个新目标");
    EXPECT_EQ(lines.summary, "准备当前阶段所需物资。");
    EXPECT_EQ(lines.status, "已有进度会保留");
}

// --- Story and chapters ------------------------------------------------------------------------

TEST_F(ArrivalTest, StoryCardsCaptionsAndTheKitLine) {
    boot_guide();
    // Variant 0 has no record at all, so the page must open without reading one. Only variant 2
    // has the kit, and only there may the kit line appear.
    for (int variant = 0; variant < 3; ++variant) {
        // No record (the board's replay for an older save), a record before the kit, after it.
        const bool kit = variant == 2;
        SCOPED_TRACE(variant);
        if (variant == 0) {
            wallet().arrival.reset();
        } else {
            wallet().arrival = orvane::ArrivalFlags{};
            wallet().arrival->kit = kit;
        }
        main->_show_arrival("story");
        harness->step(1);
        ASSERT_EQ(page(), "story");
        EXPECT_EQ(text("ArrivalTitle"), "河湾的第一滴清水");
        EXPECT_EQ(text("StorySubtitle"), "一段短故事 · 随时跳过，之后可以回看");
        for (int i = 0; i < 4; ++i) {
            engine::Control* card = node<engine::Control>("StoryCard" + std::to_string(i));
            ASSERT_NE(card, nullptr);
            const std::string caption = text("StoryCaption" + std::to_string(i));
            EXPECT_EQ(caption, orvane::ArrivalView::STORY_CAPTIONS[i]);
            // At most 15 characters. The text is counted in code points because its byte length
            // would be about three times as large.
            EXPECT_LT(code_points(caption), 16u) << caption;
            EXPECT_EQ(node<engine::TextureRect>("StoryPicture" + std::to_string(i))->texture().texture->name(),
                      "assets/ui/river/story_" + std::to_string(i) + ".png");
        }
        // Two rows of two, left to right then top to bottom.
        auto at = [&](int i) { return node<engine::Control>("StoryCard" + std::to_string(i))->to_global({0, 0}); };
        // Cards 0 and 1 share a top edge, and card 2 begins the next row under card 0. Positions
        // are compared in global space, so the cards' parents do not matter.
        EXPECT_LT(at(0).x, at(1).x);
        EXPECT_FLOAT_EQ(at(0).y, at(1).y);
        EXPECT_LT(at(1).y, at(2).y);
        EXPECT_FLOAT_EQ(at(2).x, at(0).x);
        if (kit) {
            EXPECT_EQ(text("StoryKitLine"), "启程物资已入背包：胡萝卜种子3、土豆种薯2、金币10。");
        } else {
            EXPECT_EQ(node("StoryKitLine"), nullptr);
        }
        EXPECT_EQ(node<engine::Button>("StoryContinue")->text(), "看看下一步");
        EXPECT_EQ(node<engine::Button>("StorySkip")->text(), "跳过故事");
        close_overlay();
    }
}

// Each chapter's button leads to the third scene here: the ranch's by its own route, the station's
// because the station is still closed.
TEST_F(ArrivalTest, ChapterPagesTheirTextsDividersAndButtons) {
    struct Case {
        const char* mode;
        const char* title;
        const char* art;
        float divider_width;
        const char* action;
        const char* scene_after;
    };
    const Case cases[] = {
        {"ranch", "牧场有了新伙伴", "assets/ui/river/ranch_art.png", 248.0f, "去添饲料", "third"},
        {"station", "找到废弃净水站", "assets/ui/river/station_art.png", 444.0f, "前往勘查", "third"},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        wallet().arrival = all_seen();
        wallet().third_scene_unlocked = true;
        wallet().fourth_scene_unlocked = false;  // the station route falls back to the ranch page
        main->_show_arrival(c.mode);
        harness->step(1);
        ASSERT_EQ(page(), c.mode);
        EXPECT_EQ(text("ArrivalTitle"), c.title);
        EXPECT_EQ(node<engine::TextureRect>("ChapterArt")->texture().texture->name(), c.art);
        ASSERT_NE(node("ChapterText"), nullptr);
        // Both dividers carry the same name, so they are counted; the lookup below yields just one
        // of them for measuring.
        EXPECT_EQ(count_named(*node("ChapterText"), "ChapterDivider"), 2);
        auto* divider = node<engine::Control>("ChapterDivider");
        EXPECT_FLOAT_EQ(divider->size().x, c.divider_width);
        // Left edge plus half the width must be the middle of the text block. A divider of 248
        // therefore starts 124 left of that middle, and one of 444 starts 222 left of it.
        EXPECT_FLOAT_EQ(divider->position().x + divider->size().x / 2, node<engine::Control>("ChapterText")->size().x / 2);
        EXPECT_EQ(node<engine::Button>("ChapterAction")->text(), c.action);
        EXPECT_EQ(node<engine::Button>("ChapterLater")->text(), "稍后再看");
        ASSERT_TRUE(harness->press("ChapterAction"));
        harness->step(1);
        EXPECT_EQ(page(), "");
        EXPECT_EQ(main->active_scene, c.scene_after);
        // Marks that the player came here through the guide. The route sets it even when it falls
        // back to another page.
        EXPECT_TRUE(main->arrival_navigation);
        close_overlay();
    }
}

// A page is marked as seen when it opens, not when it is answered, and that change is saved at
// once. The guide has no seen flag but plays its sound and saves all the same.
TEST_F(ArrivalTest, OpeningSetsOnlyItsSeenFlagPlaysAndSaves) {
    struct Case {
        const char* mode;
        bool story, ranch, station;
    };
    const Case cases[] = {
        {"guide", false, false, false},
        {"story", true, false, false},
        {"ranch", false, true, false},
        {"station", false, false, true},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new record for each case, so a flag that is true afterwards can only come from this
        // opening.
        wallet().arrival = orvane::ArrivalFlags{};
        const auto saves = main->save_write_count();
        backend->plays.clear();
        main->_show_arrival(c.mode);
        harness->step(1);
        EXPECT_EQ(wallet().arrival->story_seen, c.story);
        EXPECT_EQ(wallet().arrival->ranch_seen, c.ranch);
        EXPECT_EQ(wallet().arrival->station_seen, c.station);
        EXPECT_EQ(count_of("arrival_milestone"), 1u);
        // Exactly one write for each opening, so a second save slipped into the opening path would
        // fail here.
        EXPECT_EQ(main->save_write_count(), saves + 1);
        // Leaving by the close button changes no flag.
        const char* close = std::string(c.mode) == "guide" ? "ArrivalClose"
                            : std::string(c.mode) == "story" ? "StorySkip" : "ChapterLater";
        ASSERT_TRUE(harness->press(close));
        harness->step(1);
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(count_of("ui_confirm"), 1u);
        EXPECT_EQ(wallet().arrival->story_seen, c.story);
    }
}

// Going from guide to story and back replaces one arrival page by another, although an open
// overlay refuses a page requested from outside.
TEST_F(ArrivalTest, GuideButtonsReplayTheStoryAndOpenTheBoard) {
    boot_guide();
    wallet().arrival = all_seen();
    main->_show_arrival("guide");
    harness->step(1);
    ASSERT_TRUE(harness->press("ArrivalReplay"));
    harness->step(1);
    EXPECT_EQ(page(), "story");
    ASSERT_TRUE(harness->press("StoryContinue"));
    harness->step(1);
    EXPECT_EQ(page(), "guide");
    // The earlier presses confirmed with sounds of their own; cleared, the count below belongs to
    // the daily button alone.
    backend->plays.clear();
    ASSERT_TRUE(harness->press("ArrivalDaily"));
    harness->step(1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_GE(count_of("ui_confirm"), 1u);
    EXPECT_TRUE(main->_daily_board_open()) << "the guide hands over to the daily board";
}

// --- The once-a-second check -------------------------------------------------------------------

TEST_F(ArrivalTest, DueViewsOpenInOrderStoryRanchStation) {
    // Three views and one reward are made due together. Each check may open one view, the reward
    // has to wait for all of them, and the fourth free check finally shows it.
    boot_guide();
    orvane::ArrivalFlags flags = all_seen();
    flags.story_seen = flags.ranch_seen = flags.station_seen = false;
    wallet().arrival = flags;
    wallet().third_scene_unlocked = wallet().fourth_scene_unlocked = true;
    main->arrival_reward_queue = {"主线奖励：首次收获 · 金币 +20"};
    for (const char* expected : {"story", "ranch", "station"}) {
        SCOPED_TRACE(expected);
        one_check();
        ASSERT_EQ(page(), expected);
        EXPECT_EQ(main->arrival_reward_queue.size(), 1u) << "no toast while a view is due or open";
        // A further check with the page still open must neither replace it with the next due view
        // nor release the toast.
        one_check();
        EXPECT_EQ(page(), expected) << "an open view waits for its close";
        close_overlay();
    }
    one_check();
    EXPECT_EQ(view(), nullptr);
    EXPECT_TRUE(main->arrival_reward_queue.empty());
    EXPECT_EQ(main->toast->text(), "主线奖励：首次收获 · 金币 +20");
}

TEST_F(ArrivalTest, NothingOpensByItselfWhileBlocked) {
    // One reason for the guide to hold back, with the way to set it up and the way to remove it
    // again.
    struct Case {
        const char* what;
        std::function<void(orvane::Main&)> block;
        std::function<void(orvane::Main&)> unblock;
    };
    const std::vector<Case> cases = {
        {"busy", [](orvane::Main& m) { m.busy = true; }, [](orvane::Main& m) { m.busy = false; }},
        {"weekly action", [](orvane::Main& m) { m.purification->action_active = true; },
         [](orvane::Main& m) { m.purification->action_active = false; }},
        {"overlay", [](orvane::Main& m) { m.overlay_layer->make_child<engine::Control>("OtherModal"); },
         [](orvane::Main& m) { m._clear_overlay(false); }},
        {"tutorial card", [](orvane::Main& m) { m.tutorial_layer->make_child<engine::Control>("Card"); },
         [](orvane::Main& m) { m.tutorial_layer->free_children(); }},
        {"codex reveal", [](orvane::Main& m) { m.codex_reveal_layer->make_child<engine::Control>("Reveal"); },
         [](orvane::Main& m) { m.codex_reveal_layer->free_children(); }},
        {"no record", [](orvane::Main& m) { m.cultivation->arrival.reset(); },
         [](orvane::Main& m) {
             // Gives a new record equal to the one the other cases keep, so the story is due again
             // in this case too.
             orvane::ArrivalFlags flags;
             flags.kit = true;
             m.cultivation->arrival = flags;
         }},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvane::ArrivalFlags flags;
        // With the kit granted and the story unseen, the story is due at the next check, so only
        // the blocker can hold it back.
        flags.kit = true;
        wallet().arrival = flags;
        main->arrival_reward_queue = {"queued"};
        c.block(*main);
        // Long enough for two checks, both of which must leave the view closed, the queue full and
        // the story unseen.
        harness->step_seconds(2.1);
        EXPECT_EQ(view(), nullptr);
        EXPECT_EQ(main->arrival_reward_queue.size(), 1u);
        // The case without a record has no flags to read.
        if (wallet().arrival) {
            EXPECT_FALSE(wallet().arrival->story_seen);
        }
        c.unblock(*main);
        // Once the blocker is gone the story opens within one check, which proves that the blocker
        // alone had kept it away.
        one_check();
        EXPECT_EQ(page(), "story");
        close_overlay();
    }
}

TEST_F(ArrivalTest, WithSavingOffNothingOpensOrToastsByItself) {
    boot_guide(false);
    orvane::ArrivalFlags flags;
    flags.kit = true;
    wallet().arrival = flags;  // even a record does not make it act
    main->arrival_reward_queue = {"queued"};
    // Covers three intervals of the check. Neither the due story nor the queued reward may appear,
    // and no milestone sound may play.
    harness->step_seconds(3.5);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(main->arrival_reward_queue.size(), 1u);
    EXPECT_EQ(count_of("arrival_milestone"), 0u);
}

// The check runs every second, but after a toast the next one must wait three, or it would replace
// a message the player has not finished reading.
TEST_F(ArrivalTest, QueuedRewardsToastOneAtATimeThreeSecondsApart) {
    boot_guide();
    wallet().arrival = all_seen();
    main->arrival_reward_queue = {"主线奖励：首次收获 · 金币 +20", "主线奖励：首次牧场收集 · 金币 +30"};
    const auto saves = main->save_write_count();
    std::vector<std::string> shown;
    std::vector<double> times;
    step_until([&] {
        // A toast is noted when its text differs from the last one noted, which works because the
        // two messages differ. The time is taken at the same moment.
        if (!main->toast->text().empty() && (shown.empty() || shown.back() != main->toast->text())) {
            shown.push_back(main->toast->text());
            times.push_back(harness->tree().time());
        }
        return shown.size() == 2;
    }, 10.0);
    // The wait's result is not used; if it ran out of time, too few entries are found here.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "主线奖励：首次收获 · 金币 +20");
    EXPECT_EQ(shown[1], "主线奖励：首次牧场收集 · 金币 +30");
    // The small tolerance allows for rounding in the summed frame times.
    EXPECT_GE(times[1] - times[0], 3.0 - 1e-6);
    // Three seconds of spacing plus up to one until the next check makes 4, with a tenth to spare.
    EXPECT_LT(times[1] - times[0], 4.1);
    EXPECT_EQ(main->toast->theme_color("font_color"), NOTICE_GREEN);
    const auto milestones = plays_of("arrival_milestone");
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_GE(milestones[1].time - milestones[0].time, 3.0 - 1e-6);
    // Each toast leads to a save, so a reward already shown is not announced again after a
    // restart.
    EXPECT_GE(main->save_write_count(), saves + 2);
    EXPECT_TRUE(main->arrival_reward_queue.empty());
}

TEST_F(ArrivalTest, SkippedStoryNeverReturnsByItselfAndTheKitToastFollows) {
    boot_guide();
    ASSERT_TRUE(wallet().arrival);
    // Granting the kit also queues its message, which the next line relies on: the queue was
    // emptied by boot_guide.
    ASSERT_TRUE(wallet().grant_arrival_kit());
    ASSERT_EQ(main->arrival_reward_queue.size(), 1u);
    one_check();
    ASSERT_EQ(page(), "story");
    // Already set while the page is open, so skipping needs no bookkeeping of its own.
    EXPECT_TRUE(wallet().arrival->story_seen);
    ASSERT_TRUE(harness->press("StorySkip"));
    harness->step(1);
    EXPECT_EQ(view(), nullptr);
    // Several checks pass, enough for the story to return if it could and for the kit toast to get
    // its turn.
    harness->step_seconds(6.0);
    EXPECT_EQ(view(), nullptr) << "the story does not come back";
    EXPECT_EQ(main->toast->text(), KIT_MESSAGE);
    // It can still be reopened by hand.
    main->_show_arrival("guide");
    harness->step(1);
    ASSERT_TRUE(harness->press("ArrivalReplay"));
    harness->step(1);
    EXPECT_EQ(page(), "story");
}

TEST_F(ArrivalTest, RanchChapterOpensAtTheFirstFreeCheckAfterTheGate) {
    boot_guide();
    wallet().arrival = all_seen();
    // Every other view counts as seen, so the ranch chapter is the only one that can open.
    wallet().arrival->ranch_seen = false;
    // Stands in for the dialog that covers the screen while the gate is being opened. The chapter
    // has to wait until it is gone.
    main->overlay_layer->make_child<engine::Control>("ThirdSceneUnlockShade");
    wallet().third_scene_unlocked = true;
    harness->step_seconds(2.1);
    EXPECT_FALSE(wallet().arrival->ranch_seen) << "set only when the chapter shows";
    main->_clear_overlay(false);
    one_check();
    EXPECT_EQ(page(), "ranch");
    EXPECT_TRUE(wallet().arrival->ranch_seen);
}

// --- Routes ------------------------------------------------------------------------------------

TEST_F(ArrivalTest, RoutesShowTheirPageOpenTheirScreenAndSetTheNavigation) {
    // A route name, whether the station is open, and the page and dialog it must lead to.
    struct Case {
        const char* route;
        bool station_open;
        const char* scene;
        const char* opened;  // a node that the route opens, or ""
    };
    // station_gate is listed twice: closed, it stops at the third scene with the unlock dialog;
    // open, it goes straight to the station. An unknown route ends on the battle page.
    const Case cases[] = {
        {"battle", false, "battle", ""},
        {"farm", false, "farm", ""},
        {"town", false, "town", ""},
        {"third", false, "third", ""},
        {"ranch_gate", false, "farm", "ThirdSceneUnlock"},
        {"station_gate", false, "third", "FourthSceneUnlock"},
        {"station_gate", true, "purification", ""},
        {"station", false, "third", ""},
        {"feed", false, "third", "RanchFeedPicker"},
        {"nowhere", false, "battle", ""},
    };
    boot_guide();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route << (c.station_open ? " (station open)" : ""));
        // Back to a known page first, or a route that did nothing could pass on the page left by
        // the case before.
        main->_set_world_page("battle");
        harness->step(1);
        wallet().arrival = all_seen();
        wallet().third_scene_unlocked = true;
        wallet().fourth_scene_unlocked = c.station_open;
        // Both flags start opposite to what the route must leave, so a route that touched neither
        // would fail. The two kinds of navigation exclude each other here.
        main->arrival_navigation = false;
        main->commission_navigation = true;
        main->_show_arrival("guide");
        harness->step(1);
        const auto saves = main->save_write_count();
        backend->plays.clear();
        main->_arrival_route(c.route);
        harness->step(1);
        EXPECT_EQ(view(), nullptr);
        EXPECT_GE(count_of("ui_confirm"), 1u);
        EXPECT_EQ(main->active_scene, c.scene);
        // An empty name means that the route opens no dialog, so only its first character is
        // tested.
        if (*c.opened) {
            EXPECT_NE(node(c.opened), nullptr);
        } else if (std::string(c.route) != "station_gate") {
            EXPECT_FALSE(main->overlay_open());
        }
        // Checked in both directions: the unlock dialog is there for the closed gate and absent on
        // every other route, including the open gate, which the branch above leaves out.
        EXPECT_EQ(node("FourthSceneUnlock") != nullptr, std::string(c.opened) == "FourthSceneUnlock");
        EXPECT_TRUE(main->arrival_navigation);
        EXPECT_FALSE(main->commission_navigation);
        EXPECT_GE(main->save_write_count(), saves + 1);
        close_overlay();
    }
}

TEST_F(ArrivalTest, RouteGuideKeepsBothFlagsAndPagesDiscoverTheirRegion) {
    // boot_guide would make the town known beforehand, and this test needs it undiscovered.
    boot_world(true);
    add_stand_in_pages();
    harness->step(1);
    wallet().arrival = orvane::ArrivalFlags{};  // goal "带回第一份希望", route "battle"
    main->arrival_navigation = false;
    main->commission_navigation = true;
    main->_show_arrival("story");
    harness->step(1);
    ASSERT_TRUE(harness->press("StoryContinue"));
    harness->step(1);
    EXPECT_EQ(page(), "guide");
    // Moving from the story to the guide is not a trip to a page, so a commission's navigation in
    // progress survives it.
    EXPECT_FALSE(main->arrival_navigation);
    EXPECT_TRUE(main->commission_navigation);
    EXPECT_EQ(main->active_scene, "battle");

    // Each page the route leaves shown is discovered, announced since saving is on.
    ASSERT_FALSE(main->_codex_is_discovered("regions", "town"));
    ASSERT_TRUE(harness->press("ArrivalAction"));  // "继续战斗": the battle page, no region
    harness->step(1);
    EXPECT_EQ(main->active_scene, "battle");
    EXPECT_FALSE(main->_codex_is_discovered("regions", "town"));
    // Emptied so that a pending reveal found below can only come from the town route.
    main->pending_codex_reveals.clear();
    main->_arrival_route("town");
    EXPECT_EQ(main->active_scene, "town");
    EXPECT_TRUE(main->_codex_is_discovered("regions", "town"));
    EXPECT_FALSE(main->pending_codex_reveals.empty()) << "announced";
}

// --- A first start -----------------------------------------------------------------------------

TEST_F(ArrivalTest, FirstStartFromTheFirstKillThroughTheStoryToTheKitToast) {
    // Booted without boot_guide, as the record, the reveal cards and the reward queue of a real
    // first start are the subject here.
    orvane::Main& m = boot_world(true);
    ASSERT_TRUE(m.cultivation->arrival) << "a first start with saving begins the guide";
    EXPECT_EQ(m.battle_page->daily_button->text(), "河湾计划");
    ASSERT_TRUE(harness->press("DailyButton"));
    harness->step(1);
    ASSERT_EQ(page(), "guide");
    EXPECT_EQ(text("GuideGoalTitle"), "带回第一份希望");
    ASSERT_TRUE(harness->press("ArrivalClose"));
    harness->step(1);
    ASSERT_FALSE(m.overlay_open());

    // One monster left at 1 HP: the next spin kills it.
    auto& mobs = m.model->monsters;
    for (std::size_t i = 0; i < mobs.size(); ++i) {
        // Only monster 0 stays alive, and with 1 HP any damage kills it; the others are dead with
        // 0 HP. The target must be moved to it as well.
        mobs[i]["alive"] = i == 0;
        mobs[i]["hp"] = i == 0 ? 1 : 0;
    }
    m.model->selected_target = 0;
    // The model was changed directly, so the page is brought up to date before the spin.
    m._refresh_all();
    ASSERT_TRUE(harness->press("SpinButton"));
    harness->step(1);
    ASSERT_TRUE(m.busy);
    bool story_during_spin = false;
    ASSERT_TRUE(step_until([&] {
        // Watched for the whole spin, because a story that opened and closed again before its end
        // would not show afterwards.
        if (m.busy && view()) story_during_spin = true;
        return !m.busy;
    }, 30.0));
    EXPECT_FALSE(story_during_spin);
    ASSERT_TRUE(m.cultivation->arrival->kit);

    // Whatever else the kill brought (level-up, reveal cards) is answered; then the story.
    ASSERT_TRUE(step_until([&] {
        if (page() == "story") return true;
        // Closes whatever overlay covers the way but leaves an arrival page alone, so the story
        // cannot be swept away before it is noticed.
        if (m.overlay_open() && !view()) m._clear_overlay(false);
        return false;
    }, 60.0));
    EXPECT_TRUE(m.cultivation->arrival->story_seen);
    EXPECT_NE(m.toast->text(), KIT_MESSAGE) << "the kit message waits for the story";
    // Still exactly one message: the kit's toast was held back, not lost or queued twice.
    ASSERT_EQ(m.arrival_reward_queue.size(), 1u);
    ASSERT_TRUE(harness->press("StorySkip"));
    harness->step(1);
    ASSERT_TRUE(step_until([&] { return m.toast->text() == KIT_MESSAGE; }, 5.0));
    EXPECT_EQ(m.toast->theme_color("font_color"), NOTICE_GREEN);
    // With the kit granted, the goal has moved from the first kill to the first planting.
    EXPECT_EQ(m.cultivation->arrival_goal().title, "种下第一株作物");
}

}  // namespace
}  // namespace world_test
