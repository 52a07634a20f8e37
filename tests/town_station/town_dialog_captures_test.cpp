// Pictures of the town's dialogs, to be looked at: libao's story, a chat bar, the coin and
// vegetable pickers, the gratitude scene and the red-hat on her way to the farm.
#include "tests/town_station/town_dialog_support.hpp"

namespace town_station_test {
namespace {

class TownDialogCaptures : public TownDialogScreen {};

TEST_F(TownDialogCaptures, Story) {
    boot_world(true);
    wallet().coins = 12;
    show_town();
    settle_reveals();
    talk_to("libao");
    write_capture("town_story_first_page");
    ASSERT_TRUE(tap("继续"));
    ASSERT_TRUE(tap("继续"));
    write_capture("town_story_offer");
}

TEST_F(TownDialogCaptures, ChatAndPickers) {
    boot_world(true);
    build_home();
    unlock("redhat");
    wallet().coins = 30;
    wallet().produce["carrot"] = 4;
    wallet().produce["pumpkin"] = 1;
    show_town();
    settle_reveals();
    talk_to("redhat");
    write_capture("town_chat_redhat");
    ASSERT_TRUE(tap("金币"));
    write_capture("town_coin_picker");
    ASSERT_TRUE(tap("返回对话"));
    ASSERT_TRUE(tap("蔬菜"));
    write_capture("town_vegetable_picker");
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

TEST_F(TownDialogCaptures, GratitudeAndWalk) {
    boot_world(true);
    beavers().building_stage = 2;
    beavers().story_seen = true;
    beavers().story_offer_reached = true;
    show_town();
    settle_reveals();
    harness->step(2);
    write_capture("town_gratitude");
    ASSERT_TRUE(tap("敲响河湾木鼓"));
    harness->step_seconds(1.0);
    unlock("redhat");
    harness->step_seconds(1.0);  // her arrival
    settle_reveals();            // and the card that announces her
    talk_to("redhat");
    ASSERT_TRUE(tap("浇水"));
    harness->step_seconds(0.5);
    write_capture("town_redhat_walk");
}

}  // namespace
}  // namespace town_station_test
