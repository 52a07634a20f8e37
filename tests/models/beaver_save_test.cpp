// The "beavers" save section: round trips, clamps, damaged records and the closed-game step.
#include <gtest/gtest.h>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using engine::Record;
using town_test::Town;

// Checks how the beavers' state is written to a record and read back. Tests either save a town
// that has been played and restore it into another, or hand restore_data a record built by hand
// with missing, damaged or contradictory values. Restoring takes the record, the current time and
// a flag that decides whether the time since the save is applied at once. Afterwards the live
// fields or a fresh save are compared, which also shows that a refused record changed nothing.
constexpr double kHour = 3600.0;

TEST(BeaverSave, ANewTownSavesEveryBeaverWithAllEightKeys) {
    Town town;
    const Record saved = town.beavers.save_data();
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["saved_at_unix"], town_test::kNow);
    EXPECT_EQ(saved["building_stage"], 0);
    ASSERT_EQ(saved["beavers"].size(), 4u);
    // The whole record is compared, so a missing key and an extra one both fail. Locked beavers
    // are saved as well, which is why a new town already holds four entries.
    EXPECT_EQ(saved["beavers"]["libao"],
              (Record{{"unlocked", true}, {"loyalty", 2}, {"loyalty_progress", 0.0}, {"idle_seconds", 0.0},
                      {"offline_seconds", 0.0}, {"dialogue_cursor", 0}, {"reply_cursor", 0}, {"work_seconds", 0.0}}));
    EXPECT_EQ(saved["beavers"]["aili"]["unlocked"], false);
}

TEST(BeaverSave, ASavedTownComesBackTheSame) {
    Town town;
    town.wallet->coins = 100;
    town.beavers.mark_story_offer_reached();
    ASSERT_TRUE(town.beavers.start_construction(*town.wallet));
    // This uses 7.5 of the 20 building seconds. The later step of three hours finishes the home
    // and books three hours of watering, less than the eight that cost redhat a heart.
    town.beavers.advance(7.5);
    town.settle("redhat", 4);
    town.beavers.beavers["redhat"].loyalty_progress = 35.0;
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    town.beavers.next_dialogue("libao");
    town.beavers.advance(3 * kHour);
    const Record saved = town.beavers.save_data();

    // The copy's clock starts at 0, so an equal save proves that the clock came from the record.
    Town copy(0.0);
    ASSERT_TRUE(copy.beavers.restore_data(saved, town_test::kNow + 3 * kHour + 7.5, false));
    EXPECT_EQ(copy.beavers.save_data(), saved);
    // Through the JSON text as well, as the save file holds it.
    Town reread(0.0);
    ASSERT_TRUE(reread.beavers.restore_data(*engine::parse_record(engine::dump_record(saved)), 0.0, false));
    EXPECT_EQ(reread.beavers.save_data(), saved);
}

TEST(BeaverSave, RestoreAppliesClosedGameTimeOnlyWhenAsked) {
    Town town;
    town.beavers.beavers["libao"].loyalty = 3;
    const Record saved = town.beavers.save_data();

    Town later;
    // Of the 41 h, 40 h cost libao two hearts at 20 h apiece, which takes him from 3 to 1. The
    // remaining hour stays in the offline timer, and the clock moves to the restore time.
    ASSERT_TRUE(later.beavers.restore_data(saved, town_test::kNow + 41 * kHour, true));
    EXPECT_EQ(later.beavers.loyalty("libao"), 1);  // two hearts of 20 h
    EXPECT_DOUBLE_EQ(later.beavers.beavers["libao"].offline_seconds, kHour);
    EXPECT_DOUBLE_EQ(later.beavers.clock_unix, town_test::kNow + 41 * kHour);

    Town deferred;
    ASSERT_TRUE(deferred.beavers.restore_data(saved, town_test::kNow + 41 * kHour, false));
    EXPECT_EQ(deferred.beavers.loyalty("libao"), 3);
    // Without the flag the clock stays at the saved time, so the gap to the present can still be
    // measured afterwards.
    EXPECT_DOUBLE_EQ(deferred.beavers.clock_unix, town_test::kNow);

    Town set_back;  // a clock set back applies no time
    ASSERT_TRUE(set_back.beavers.restore_data(saved, town_test::kNow - 10 * kHour, true));
    EXPECT_EQ(set_back.beavers.loyalty("libao"), 3);
}

// An empty object or a null record means that nothing was saved, which counts as success. A newer
// version, data without a version, an array and a version written as text are refused, and the
// town stays exactly as it was.
TEST(BeaverSave, EmptyRecordsKeepTheNewGameAndOtherVersionsAreRefused) {
    Town town;
    const Record fresh = town.beavers.save_data();
    EXPECT_TRUE(town.beavers.restore_data(Record::object()));
    EXPECT_TRUE(town.beavers.restore_data(Record()));
    EXPECT_EQ(town.beavers.save_data(), fresh);
    for (const Record& refused : {Record{{"version", 3}}, Record{{"building_stage", 2}}, Record::array({1, 2}),
                                  Record{{"version", "2"}}}) {
        EXPECT_FALSE(town.beavers.restore_data(refused, town_test::kNow, false));
        EXPECT_EQ(town.beavers.save_data(), fresh);
    }
}

TEST(BeaverSave, DamagedValuesAreClampedFieldByField) {
    Town town;
    const Record saved = {
        {"version", 2},
        {"saved_at_unix", "yesterday"},  // no number: the restore time
        {"building_stage", 9},
        {"construction_remaining", -4.0},
        {"watering_active", true},
        {"beavers",
         {{"libao", {{"unlocked", false}, {"loyalty", 9}, {"loyalty_progress", 250.0}}},
          {"dali", {{"unlocked", true}, {"loyalty", -3}, {"idle_seconds", -8.0}, {"work_seconds", 1e308}}},
          {"redhat", {{"unlocked", true}, {"loyalty", 0}}},
          {"aili", "not a record"},
          {"otter", {{"unlocked", true}}}}},
    };
    ASSERT_TRUE(town.beavers.restore_data(saved, town_test::kNow + 50.0, false));
    EXPECT_DOUBLE_EQ(town.beavers.clock_unix, town_test::kNow + 50.0);
    EXPECT_EQ(town.beavers.building_stage, 2);
    EXPECT_EQ(town.beavers.construction_remaining, 0.0);
    EXPECT_TRUE(town.beavers.is_unlocked("libao"));  // he lives there from the start
    EXPECT_EQ(town.beavers.loyalty("libao"), 5);
    // The cap lies just below 100 because 100 points would already be another heart.
    EXPECT_DOUBLE_EQ(town.beavers.beavers["libao"].loyalty_progress, 99.999);
    EXPECT_EQ(town.beavers.loyalty("dali"), 0);
    EXPECT_EQ(town.beavers.beavers["dali"].idle_seconds, 0.0);
    EXPECT_EQ(town.beavers.beavers["dali"].work_seconds, BeaverState::MAX_TIMER_SECONDS);
    // The flag was saved as true but redhat has no hearts, so the restore drops watering instead
    // of bringing back a state that set_watering_active would refuse.
    EXPECT_FALSE(town.beavers.watering_active);  // the red-hat strikes
    // An entry that is no record costs just that beaver its data: aili starts as a new, locked
    // beaver while the others keep theirs. Unknown names such as otter are not taken over.
    EXPECT_EQ(town.beavers.beavers["aili"], BeaverState::_new_beaver(false));
    EXPECT_EQ(town.beavers.beavers.count("otter"), 0u);
    // A huge saved timer costs at most the hearts held, at once.
    town.beavers.beavers["dali"].loyalty = 5;
    town.beavers.beavers["dali"].idle_seconds = BeaverState::MAX_TIMER_SECONDS;
    town.clear_signals();
    town.beavers.advance(1.0);
    EXPECT_EQ(town.beavers.loyalty("dali"), 0);
    // A warning is emitted for each of the five hearts, even though they go in a single one-second
    // step.
    EXPECT_EQ(town.count_prefix("loyalty_warning dali"), 5);
}

// Version 1 has no key for the offer, so story_seen stands in for it. Version 2 has its own key,
// and an explicit false wins over story_seen and over the true left by the first restore.
TEST(BeaverSave, VersionOneSectionsReadTheOfferFromTheStoryFlag) {
    Town town;
    ASSERT_TRUE(town.beavers.restore_data({{"version", 1}, {"story_seen", true}}, town_test::kNow, false));
    EXPECT_TRUE(town.beavers.story_offer_reached);
    ASSERT_TRUE(town.beavers.restore_data({{"version", 2}, {"story_seen", true}, {"story_offer_reached", false}},
                                          town_test::kNow, false));
    EXPECT_FALSE(town.beavers.story_offer_reached);
}

TEST(BeaverSave, AnsweredThanksStayConsistentWithTheHomeAndDali) {
    Town town;
    // Thanks answered with dali away: the station's builder would be out of reach for good.
    ASSERT_TRUE(town.beavers.restore_data({{"version", 2}, {"building_stage", 2}, {"gratitude_seen", true}},
                                          town_test::kNow, false));
    EXPECT_TRUE(town.beavers.is_unlocked("dali"));
    // Thanks answered before the home stood would never be offered once it does.
    ASSERT_TRUE(town.beavers.restore_data({{"version", 2}, {"building_stage", 1}, {"construction_remaining", 5.0},
                                           {"gratitude_seen", true}},
                                          town_test::kNow, false));
    EXPECT_FALSE(town.beavers.gratitude_seen);
    // The second restore replaces the first one's state, so dali is locked again. The five seconds
    // that follow finish the home, and the thanks can then be given in the normal order.
    EXPECT_FALSE(town.beavers.is_unlocked("dali"));
    town.beavers.advance(5.0);
    EXPECT_TRUE(town.beavers.finish_gratitude());
    EXPECT_TRUE(town.beavers.is_unlocked("dali"));
}

}  // namespace
