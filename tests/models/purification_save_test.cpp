// The "purification" save section: round trips and the field-by-field clamps of a damaged one.
#include <gtest/gtest.h>

#include <functional>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using engine::Record;
using town_test::Town;

// Pins the defaults as they are written, where -1 stands for no week and an empty map for no held
// run.
TEST(PurificationSave, ANewStationSavesItsDefaults) {
    Town town;
    const Record saved = town.station.save_data();
    EXPECT_EQ(saved["version"], 1);
    EXPECT_EQ(saved["stage"], 0);
    EXPECT_EQ(saved["materials"], (Record{{"parts", 0}, {"cores", 0}}));
    EXPECT_EQ(saved["submitted"], Record::object());
    EXPECT_EQ(saved["auto_pack"], true);
    EXPECT_EQ(saved["claimed_week"], -1);
    EXPECT_EQ(saved["action_week"], -1);
    EXPECT_EQ(saved["suspended_run"], Record::object());
    // A field added to or removed from the section changes this count, which is a reminder to
    // cover it in the tests here.
    EXPECT_EQ(saved.size(), 19u);
}

// Most fields get a value other than the default, so one that is lost in saving or loading shows
// up in the comparison.
TEST(PurificationSave, ASavedStationComesBackTheSame) {
    Town town;
    town.open_station(4);
    town.station.submitted = {{"parts", 20}, {"produce", 10}, {"ranch", 5}};
    // A fraction that a double holds exactly, so the equality after the text round trip does not
    // depend on rounding.
    town.station.construction_remaining = 17.25;
    town.station.farm_worker = "redhat";
    town.station.ranch_worker = "libao";
    town.station.materials = {{"parts", 12}, {"cores", 3}};
    town.station.supplies = 7;
    town.station.auto_pack = false;
    town.station.reduced_motion = true;
    town.station.harvest_total = 140;
    town.station.pickup_total = 33;
    town.station.claimed_week = 2816;
    town.station.badges = 2;
    BattleModel battle(3);
    // Beginning an action fills suspended_run and action_week from a real battle, which also tests
    // a nested record.
    ASSERT_TRUE(town.station.begin_action(battle, 1704038399.0));
    // A lost action still records a result, so action_result is saved with content while the
    // badges stay at 2.
    town.station.finish_action(false, *town.wallet);
    const Record saved = town.station.save_data();

    Town copy;
    copy.clear_signals();
    // The record goes through text and back, as numbers and nested maps must survive that step
    // too.
    copy.station.restore_data(*engine::parse_record(engine::dump_record(saved)));
    EXPECT_EQ(copy.station.save_data(), saved);
    EXPECT_TRUE(copy.signals.empty());  // restoring emits nothing
}

// A bad field is corrected alone and the rest of the section is still used, so one damaged value
// does not cost the whole station.
TEST(PurificationSave, DamagedSectionsAreClampedFieldByField) {
    struct Case {
        const char* what;
        Record saved;
        // Looks at the restored station; it gets a const reference, so a check cannot alter what
        // it inspects.
        std::function<void(const PurificationState&)> check;
    };
    // Some corrections depend on the stage. Stage 2 also needs 35 coins, so wool and milk alone do
    // not justify a running build and its 10 seconds are dropped.
    const Case cases[] = {
        {"a stage past the end", {{"stage", 7}, {"submitted", {{"parts", 3}}}, {"construction_remaining", 9.0}},
         [](const PurificationState& s) {
             // 7 is cut to 5, where there is no further build, so the given parts and the
             // countdown go as well.
             EXPECT_EQ(s.stage, 5);
             EXPECT_TRUE(s.submitted.empty());
             EXPECT_EQ(s.construction_remaining, 0.0);
         }},
        {"a farm worker before stage 3", {{"stage", 2}, {"farm_worker", "dali"}},
         [](const PurificationState& s) { EXPECT_EQ(s.farm_worker, ""); }},
        {"a running build whose needs are not all met",
         {{"stage", 2}, {"submitted", {{"wool", 2}, {"milk", 3}}}, {"construction_remaining", 10.0}},
         [](const PurificationState& s) { EXPECT_EQ(s.construction_remaining, 0.0); }},
        {"a running build longer than its stage",
         {{"stage", 1}, {"submitted", {{"parts", 99}, {"produce", 6}, {"coins", 20}, {"wool", 4}}},
          {"construction_remaining", 1e9}},
         [](const PurificationState& s) {
             // The 99 parts are cut to the need of 8, and wool is removed because stage 1 does not
             // ask for it. All three needs are still met, so the build goes on, limited to the
             // stage's 12 seconds.
             EXPECT_EQ(s.submitted, (CountMap{{"parts", 8}, {"produce", 6}, {"coins", 20}}));
             EXPECT_EQ(s.construction_remaining, 12.0);
         }},
        {"workers that are no beavers or share a job",
         {{"stage", 3}, {"farm_worker", "otter"}, {"ranch_worker", "dali"}},
         [](const PurificationState& s) {
             // An unknown id empties its own slot and leaves the other worker in place.
             EXPECT_EQ(s.farm_worker, "");
             EXPECT_EQ(s.ranch_worker, "dali");
         }},
        {"one beaver in both jobs", {{"stage", 3}, {"farm_worker", "dali"}, {"ranch_worker", "dali"}},
         [](const PurificationState& s) {
             // The farm keeps the beaver and the ranch slot is emptied.
             EXPECT_EQ(s.farm_worker, "dali");
             EXPECT_EQ(s.ranch_worker, "");
         }},
        {"numbers out of range",
         {{"supplies", 500}, {"harvest_total", -5}, {"pickup_total", 1e300}, {"badges", "many"},
          {"claimed_week", -40}, {"materials", {{"parts", -2}, {"cores", 1e30}}}},
         [](const PurificationState& s) {
             // Each number goes to its nearest limit: 500 to 99, -5 to 0, 1e300 to MAX_WHOLE. Text
             // is no number and gives 0, while a claimed week may go down to -1.
             EXPECT_EQ(s.supplies, 99);
             EXPECT_EQ(s.harvest_total, 0);
             EXPECT_EQ(s.pickup_total, CultivationState::MAX_WHOLE);
             EXPECT_EQ(s.badges, 0);
             EXPECT_EQ(s.claimed_week, -1);
             EXPECT_EQ(s.materials, (CountMap{{"parts", 0}, {"cores", CultivationState::MAX_WHOLE}}));
         }},
        {"an action below stage 4", {{"stage", 3}, {"action_active", true}, {"suspended_run", {{"stage_number", 4}}}},
         [](const PurificationState& s) {
             // The flag is dropped, but the held run is kept, so the main run is not lost with it.
             EXPECT_FALSE(s.action_active);
             EXPECT_EQ(s.suspended_run, (Record{{"stage_number", 4}}));
         }},
        {"records that are no maps", {{"stage", 4}, {"suspended_run", "run"}, {"action_result", {1, 2}}},
         [](const PurificationState& s) {
             EXPECT_EQ(s.suspended_run, Record::object());
             EXPECT_EQ(s.action_result, Record::object());
         }},
        {"no record at all", Record::array({1}),
         [](const PurificationState& s) {
             // A list in place of a map gives every default, auto_pack included, and replaces the
             // stale stage 3.
             EXPECT_EQ(s.stage, 0);
             EXPECT_TRUE(s.auto_pack);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Town town;
        town.station.stage = 3;  // stale values must not survive a restore
        town.station.supplies = 12;
        town.station.restore_data(c.saved);
        c.check(town.station);
    }
}

// Wild totals are first limited on loading; a further badge must then leave the total at MAX_WHOLE
// instead of wrapping round.
TEST(PurificationSave, SaturatedTotalsNeverOverflow) {
    Town town;
    town.station.restore_data({{"stage", 5}, {"badges", 1e300}, {"harvest_total", 1e300}});
    ASSERT_EQ(town.station.badges, CultivationState::MAX_WHOLE);
    BattleModel battle(1);
    // The first second of week 2818. No week is claimed yet, so the win is a paying one and really
    // tries to add a badge.
    ASSERT_TRUE(town.station.begin_action(battle, 1704038400.0));
    EXPECT_TRUE(town.station.finish_action(true, *town.wallet)->rewarded);
    EXPECT_EQ(town.station.badges, CultivationState::MAX_WHOLE);
}

}  // namespace
