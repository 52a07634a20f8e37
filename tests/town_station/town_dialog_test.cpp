// What a talk with each beaver opens, by its state: the chat with its actions, the strike line,
// libao's story, the introductions, aili's tip; every opening counts one talk and saves, and
// only a chat moves the chat cursor.
#include <functional>

#include "tests/town_station/town_dialog_support.hpp"

namespace town_station_test {
namespace {

using Actions = std::vector<std::pair<std::string, bool>>;

// Each talk is opened as a player opens it, by a press on the beaver's town button, and judged
// from the modal and the models: title, text, action row, talk counter, save count and chat
// cursor. One table runs through beavers and states, each row in a world of its own; the other
// tests follow the dispatched red-hat, a locked beaver and aili's tip. The order is to boot,
// arrange the models, show the town, read the counts and then talk, so that only the talk itself
// is measured.
class TownDialog : public TownDialogScreen {};

struct DialogCase {
    const char* label;
    const char* beaver;
    // Runs after the wallet got its 30 coins and before the town is shown, so a row may still
    // overwrite the coins.
    std::function<void(TownDialog&)> arrange;
    const char* title;
    // Looked for as a part of the modal's joined label texts, while title and actions must match
    // exactly.
    const char* shown;  // a text the dialog shows
    Actions actions;
    bool moves_chat;
};

// Expected wherever a row sets the hearts to 0, whoever the beaver is.
const char* const STRIKE = "我现在一颗心都没有，只想躺平。送点奖励，让我先找回干劲吧。";

TEST_F(TownDialog, OpensByBeaverAndState) {
    // With 30 coins the coin button is open; no row adds vegetables or ranch goods, so the other
    // two are closed.
    const Actions gifts_closed = {{"金币", true}, {"蔬菜", false}, {"牧场产物", false}};
    // Takes the head by value, so gifts_closed stays as it is for the next row. Order counts in
    // the comparison: three gifts and a tail of two make five buttons, left to right.
    auto with = [](Actions head, const Actions& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const DialogCase cases[] = {
        {"libao chats", "libao", [](TownDialog& t) { t.build_home(); }, "狸宝 · 河狸之家管家", "状态良好。",
         with(gifts_closed, {{"结束", true}}), true},
        {"libao striking", "libao",
         [](TownDialog& t) {
             t.build_home();
             t.set_hearts("libao", 0);
         },
         "狸宝 · 河狸之家管家", STRIKE, with(gifts_closed, {{"结束", true}}), false},
        {"libao before the story", "libao", [](TownDialog&) {}, "狸宝的故事", "我是狸宝", {{"继续", true}}, false},
        {"libao, five hearts, no home yet", "libao", [](TownDialog& t) { t.set_hearts("libao", 5); }, "狸宝的故事",
         "我是狸宝", {{"继续", true}}, false},
        {"libao, five hearts, home built", "libao",
         [](TownDialog& t) {
             // The row above has the same five hearts without a home and still gets the story, so
             // the introduction needs the home as well.
             t.build_home();
             t.set_hearts("libao", 5);
         },
         "新伙伴的消息", "红帽子狸", {{"邀请红帽子狸", true}}, false},
        {"libao, five hearts, red-hat home", "libao",
         [](TownDialog& t) {
             t.build_home();
             // With the red-hat already home there is nobody to introduce: the ordinary chat
             // opens, its gifts closed by the full hearts.
             t.unlock("redhat");
             t.set_hearts("libao", 5);
         },
         "狸宝 · 河狸之家管家", "状态良好。",
         {{"金币", false}, {"蔬菜", false}, {"牧场产物", false}, {"结束", true}}, true},
        {"aili with coins", "aili",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("aili");
         },
         "爱理不狸 · 城镇评论家", "状态良好。", {{"给 5 金币", true}, {"不打赏", true}, {"结束对话", true}}, true},
        {"aili without coins", "aili",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("aili");
             // One coin short of the tip, which closes the paying button and leaves the two others
             // open.
             t.wallet().coins = 4;
         },
         "爱理不狸 · 城镇评论家", "状态良好。", {{"给 5 金币", false}, {"不打赏", true}, {"结束对话", true}}, true},
        {"aili striking", "aili",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("aili");
             t.set_hearts("aili", 0);
         },
         "爱理不狸 · 城镇评论家", STRIKE, with(gifts_closed, {{"结束", true}}), false},
        {"red-hat", "redhat",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("redhat");
         },
         "红帽子狸 · 浇水能手", "状态良好。", with(gifts_closed, {{"浇水", true}, {"结束", true}}), true},
        {"red-hat dispatched", "redhat",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("redhat");
             // The watering button keeps its place in the row but turns into a closed one, and the
             // chat goes on as usual.
             t.dispatch_red_hat();
         },
         "红帽子狸 · 浇水能手", "状态良好。", with(gifts_closed, {{"派工中", false}, {"结束", true}}), true},
        {"red-hat striking", "redhat",
         [](TownDialog& t) {
             t.build_home();
             t.unlock("redhat");
             t.set_hearts("redhat", 0);
         },
         "红帽子狸 · 浇水能手", STRIKE, with(gifts_closed, {{"结束", true}}), false},
        {"dali", "dali", [](TownDialog& t) { t.build_home(); }, "大力狸 · 伐木手（树林未开放）", "砍树功能已登记",
         with(gifts_closed, {{"砍树", false}, {"结束", true}}), true},
        {"dali striking", "dali",
         [](TownDialog& t) {
             t.build_home();
             // Dali keeps his closed felling button while striking, whereas the striking red-hat
             // loses her watering button.
             t.set_hearts("dali", 0);
         },
         "大力狸 · 伐木手（树林未开放）", STRIKE, with(gifts_closed, {{"砍树", false}, {"结束", true}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // gtest calls this once, after the whole test body. Calling it by hand drops the previous
        // row's world, so no coins, hearts or unlocked beavers carry over.
        TearDown();
        boot_world(true);
        wallet().coins = 30;
        c.arrange(*this);
        show_town();
        const auto cursor = beavers().beavers[c.beaver].dialogue_cursor;
        // Read after the town is shown, so saves made while arranging do not count towards the one
        // expected from the talk.
        const auto saves = main->save_write_count();

        talk_to(c.beaver);
        EXPECT_EQ(title(), c.title);
        EXPECT_TRUE(shows(c.shown)) << texts();
        EXPECT_EQ(actions(), c.actions);
        EXPECT_EQ(talks(), 1);
        EXPECT_EQ(main->save_write_count(), saves + 1);
        EXPECT_EQ(beavers().beavers[c.beaver].dialogue_cursor, cursor + (c.moves_chat ? 1 : 0));
    }
}

TEST_F(TownDialog, WateringButtonExplainsTheStationWork) {
    boot_world();
    build_home();
    unlock("redhat");
    dispatch_red_hat();
    show_town();
    talk_to("redhat");
    engine::Button* water = button("派工中");
    ASSERT_TRUE(water);
    EXPECT_EQ(water->tooltip_text(), "先到净水工程的派工页结束当前岗位。");
    // tap only reports that a button of this text was found, so it is true for a closed one too;
    // the two checks below tell that nothing started.
    ASSERT_TRUE(tap("派工中"));
    EXPECT_FALSE(town().redhat_departure_running);
    EXPECT_FALSE(beavers().watering_active);
    EXPECT_EQ(button("砍树"), nullptr);
}

TEST_F(TownDialog, LockedBeaverOpensNothing) {
    boot_world(true);
    show_town();
    const auto saves = main->save_write_count();
    // Called on the page itself, so the refusal is tested whatever the town button would do with a
    // press.
    town().open_beaver_dialog("aili");
    harness->step(1);
    EXPECT_FALSE(modal_open());
    EXPECT_EQ(talks(), 0);
    EXPECT_EQ(main->save_write_count(), saves);
}

TEST_F(TownDialog, AiliPaidAndUnpaid) {
    boot_world(true);
    build_home();
    unlock("aili");
    set_hearts("aili", orvane::BeaverDB::MAX_LOYALTY);  // full hearts: the tip is still taken
    // Enough for one tip: 7 - 5 leaves 2, too few for the second talk's tip.
    wallet().coins = 7;
    show_town();

    talk_to("aili");
    auto saves = main->save_write_count();
    ASSERT_TRUE(tap("给 5 金币"));
    EXPECT_EQ(wallet().coins, 2);
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(title(), "爱理不狸");
    EXPECT_TRUE(shows(std::string(orvane::BeaverDB::AILI_FLATTERY[0])));
    EXPECT_EQ(actions(), (Actions{{"结束对话", true}}));
    // Unlike a coin gift from the picker, which brings this count to 1, the tip must leave it at
    // 0.
    EXPECT_EQ(count_of("ui_confirm"), 0u);
    ASSERT_TRUE(tap("结束对话"));

    // Paying with too few coins is refused: the dialog stays as it was.
    talk_to("aili");
    // Read again because opening the second talk has saved once by itself.
    saves = main->save_write_count();
    const std::string line = texts();
    // Called directly, since with 2 coins the paying button is closed and a tap could not get this
    // far.
    town()._aili_choice(true);
    EXPECT_EQ(texts(), line);
    EXPECT_EQ(wallet().coins, 2);
    EXPECT_EQ(main->save_write_count(), saves);

    ASSERT_TRUE(tap("不打赏"));
    EXPECT_EQ(wallet().coins, 2);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_TRUE(shows(std::string(orvane::BeaverDB::AILI_SARCASM[1])));
    ASSERT_TRUE(tap("结束对话"));
    EXPECT_FALSE(modal_open());
}

}  // namespace
}  // namespace town_station_test
