// Pictures of the town page to look at: a new game's island, the home under construction, the
// finished town with its four beavers (one striking) and a compact notice over the town.
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

class TownPageCaptures : public TownStationScreen {
protected:
    void show_with_cloud() {
        show_town();
        town().cloud->set_position({430, 126});
        harness->step(1);
        EXPECT_TRUE(harness->textures().failed_loads().empty());
    }
};

TEST_F(TownPageCaptures, NewGame) {
    boot_world();  // a fresh model, without the root screen's first-play cards over the town
    show_with_cloud();
    write_capture("town_new_game");
}

TEST_F(TownPageCaptures, ConstructionUnderWay) {
    orvane::Main& m = boot_world();
    m.beaver_state->story_seen = true;
    m.beaver_state->building_stage = 1;
    m.beaver_state->construction_remaining = 12.4;
    show_with_cloud();
    write_capture("town_construction");
}

TEST_F(TownPageCaptures, FinishedTownWithOneBeaverStriking) {
    orvane::Main& m = boot_world();
    orvane::BeaverState& beavers = *m.beaver_state;
    beavers.story_seen = true;
    beavers.building_stage = 2;
    beavers.gratitude_seen = true;
    const std::int64_t hearts[] = {4, 0, 5, 3};  // libao, dali (striking), redhat, aili
    for (std::size_t i = 0; i < orvane::BeaverDB::BEAVER_ORDER.size(); ++i) {
        orvane::BeaverEntry& entry = beavers.beavers[std::string(orvane::BeaverDB::BEAVER_ORDER[i])];
        entry.unlocked = true;
        entry.loyalty = hearts[i];
    }
    m.cultivation->coins = 128;
    show_with_cloud();
    town().refresh();
    harness->step(1);
    write_capture("town_finished");
}

TEST_F(TownPageCaptures, CompactNotice) {
    boot_world();
    show_with_cloud();
    ASSERT_TRUE(harness->press("BeaverHome"));
    harness->step(2);
    write_capture("town_notice");
}

}  // namespace
}  // namespace town_station_test
