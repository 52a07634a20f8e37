// The first meeting: libao's story, which cannot be left before its offer, the build offer's
// coin check, construction, the gratitude scene that calls dali, and the introductions.
#include "tests/town_station/town_dialog_support.hpp"

namespace town_station_test {
namespace {

using orvane::BeaverDB::LIBAO_STORY;

// Each test boots its own world with saving on, prepares the wallet and the beavers' model, and
// then drives the town's dialogs by talking, tapping and, where no button would do, calling the
// page directly. A step is judged by the open dialog's title, text and buttons, and then by what
// reached the model, the coins and the save counter. No test relies on what another left behind.
class TownStory : public TownDialogScreen {};

// Tapped while the story and gratitude scenes are open, to check that they stay until one of their
// buttons is used.
const engine::Vec2 BESIDE_THE_BAR{360, 400};

// Begins with 9 coins, one short of the price, so a single run covers the refused offer, the
// postponed one and the accepted one.
TEST_F(TownStory, StoryPagesLeadToTheOfferAndConstruction) {
    boot_world(true);
    wallet().coins = 9;
    show_town();

    talk_to("libao");
    EXPECT_EQ(title(), "狸宝的故事");
    // Pages 0 and 1 only lead on. Page 2 carries the offer, so it is checked after the loop, where
    // the offer flag must have turned true.
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(shows(std::string(LIBAO_STORY[std::size_t(page)])));
        EXPECT_EQ(actions(), (std::vector<std::pair<std::string, bool>>{{"继续", true}}));
        // No way out: a press beside the bar leaves the page open.
        harness->tap(BESIDE_THE_BAR);
        ASSERT_TRUE(modal_open());
        EXPECT_FALSE(beavers().story_offer_reached);
        ASSERT_TRUE(tap("继续"));
    }
    EXPECT_TRUE(shows(std::string(LIBAO_STORY[2])));
    EXPECT_TRUE(beavers().story_offer_reached);
    EXPECT_EQ(actions(), (std::vector<std::pair<std::string, bool>>{{"提供 10 金币，开始建设", false},
                                                                    {"以后再说", true}}));
    EXPECT_EQ(button("提供 10 金币，开始建设")->tooltip_text(), "金币不足：当前 9 / 10");
    // The tap reports true although the offer is disabled, so its result says nothing about a
    // sale; the unchanged stage and coins do.
    ASSERT_TRUE(tap("提供 10 金币，开始建设"));
    EXPECT_EQ(beavers().building_stage, 0);
    EXPECT_EQ(wallet().coins, 9);
    ASSERT_TRUE(tap("以后再说"));
    EXPECT_FALSE(modal_open());

    // The next talk opens the last page at once; with 10 coins the offer can be taken.
    wallet().coins = 10;
    talk_to("libao");
    EXPECT_TRUE(shows(std::string(LIBAO_STORY[2])));
    engine::Button* build = button("提供 10 金币，开始建设");
    ASSERT_TRUE(build);
    EXPECT_FALSE(build->is_disabled());
    EXPECT_EQ(build->tooltip_text(), "建设耗时 20 秒");
    // Two conversations were opened. Turning pages and postponing the offer add nothing to the
    // count.
    EXPECT_EQ(talks(), 2);

    const auto saves = main->save_write_count();
    ASSERT_TRUE(tap("提供 10 金币，开始建设"));
    // The whole price is taken: 10 - 10 = 0.
    EXPECT_EQ(wallet().coins, 0);
    EXPECT_EQ(beavers().building_stage, 1);
    EXPECT_TRUE(beavers().story_seen);
    EXPECT_EQ(count_of("town_build"), 1u);
    EXPECT_GT(main->save_write_count(), saves);
    EXPECT_FALSE(modal_open());

    // From now on libao chats.
    talk_to("libao");
    EXPECT_NE(title(), "狸宝的故事");
    EXPECT_TRUE(harness->textures().failed_loads().empty());
    EXPECT_TRUE(audio->missing_files().empty());
}

TEST_F(TownStory, BuildOfferRefusedWithoutCoinsStaysOpen) {
    boot_world(true);
    beavers().story_seen = true;  // a state in which the home offers building itself
    wallet().coins = 9;
    show_town();
    ASSERT_TRUE(harness->press("BeaverHome"));
    harness->step(1);
    engine::Button* build = button("开始建设");
    ASSERT_TRUE(build);
    EXPECT_TRUE(build->is_disabled());
    // Called directly, since a disabled button cannot bring the request this far; this reaches the
    // refusal behind the button.
    town()._start_construction();  // the model refuses: nothing changes, the offer stays
    EXPECT_TRUE(modal_open());
    EXPECT_EQ(beavers().building_stage, 0);
    EXPECT_EQ(count_of("town_build"), 0u);

    wallet().coins = 12;
    // The offer on screen was made with 9 coins, so it is shown anew with 12. Accepting it leaves
    // 12 - 10 = 2.
    town()._show_build_offer();
    harness->step(1);
    ASSERT_TRUE(tap("开始建设"));
    EXPECT_EQ(wallet().coins, 2);
    EXPECT_EQ(beavers().building_stage, 1);
    EXPECT_FALSE(modal_open());
}

TEST_F(TownStory, GratitudeHasOnlyTheDrumAndCallsDali) {
    boot_world(true);
    wallet().coins = 10;
    beavers().story_offer_reached = true;
    // Construction is started in the model and the story marked as seen, so no story page stands
    // before the scene under test.
    ASSERT_TRUE(beavers().start_construction(wallet()));
    beavers().mark_story_seen();
    show_town();
    // One second past the build time completes construction in a single call; the frames after it
    // let the shown page open the scene by itself.
    beavers().advance(orvane::BeaverDB::BUILD_SECONDS + 1);
    harness->step(2);

    EXPECT_EQ(title(), "河狸之家建成了！");
    EXPECT_TRUE(shows(std::string(orvane::BeaverDB::GRATITUDE[2])));
    EXPECT_EQ(actions(), (std::vector<std::pair<std::string, bool>>{{"敲响河湾木鼓", true}}));
    harness->tap(BESIDE_THE_BAR);
    ASSERT_TRUE(modal_open());

    // Left unanswered, it opens again on the next visit.
    main->_set_world_page("battle");
    harness->step_seconds(1.0);
    show_town();
    harness->step(1);
    EXPECT_EQ(title(), "河狸之家建成了！");

    const auto saves = main->save_write_count();
    ASSERT_TRUE(tap("敲响河湾木鼓"));
    EXPECT_TRUE(beavers().gratitude_seen);
    EXPECT_TRUE(beavers().is_unlocked("dali"));
    EXPECT_GT(main->save_write_count(), saves);
    EXPECT_FALSE(modal_open());
    engine::Button* dali = town_node<engine::Button>("TownBeaver_dali");
    ASSERT_TRUE(dali);
    EXPECT_TRUE(dali->is_visible_in_tree());

    // Refused a second time (already seen): still saved and closed.
    town()._finish_gratitude();
    EXPECT_FALSE(modal_open());
}

// One introduction: who is talked to with full hearts, who joins, the line the introducer must say
// and the label of the only button.
struct IntroductionCase {
    const char* from;
    const char* target;
    const char* introducer_line;
    const char* invite;
};

TEST_F(TownStory, IntroductionsBringTheNewcomer) {
    const IntroductionCase cases[] = {
        {"libao", "redhat", "狸宝：你已经把忠心装满了五颗心。", "邀请红帽子狸"},
        {"dali", "aili", "大力狸：你已经把忠心装满了五颗心。", "邀请爱理不狸"},
    };
    boot_world(true);
    build_home();
    show_town();
    // Both cases share one world, so dali's introduction runs with redhat already unlocked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        set_hearts(c.from, orvane::BeaverDB::MAX_LOYALTY);
        const auto before = talks();
        talk_to(c.from);
        EXPECT_EQ(talks(), before + 1);
        EXPECT_EQ(title(), "新伙伴的消息");
        EXPECT_TRUE(shows(c.introducer_line));
        EXPECT_EQ(actions(), (std::vector<std::pair<std::string, bool>>{{c.invite, true}}));
        const auto saves = main->save_write_count();
        ASSERT_TRUE(tap(c.invite));
        EXPECT_TRUE(beavers().is_unlocked(c.target));
        EXPECT_GT(main->save_write_count(), saves);
        EXPECT_FALSE(modal_open());
        // Waits out the newcomer's arrival, plus a tenth of a second, before the next conversation
        // begins.
        harness->step_seconds(orvane::BeaverTownView::ARRIVAL_SECONDS + 0.1);
    }
}

}  // namespace
}  // namespace town_station_test
