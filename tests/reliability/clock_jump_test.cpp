// The wall clock jumping under the root screen: moved between a save and the next start, and
// across a pause and a resume — back a year, forward a year, forward a hundred years, to the
// largest time the clock gives, and to times that are no number — and saves whose
// "saved_at_unix" lies in the future or is not finite. Whatever the jump: no crash, no negative
// or non-finite count or timer anywhere in the save, time away counted as >= 0 and only once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/record.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace {

namespace fs = std::filesystem;
using orvane::Main;

constexpr double START = 1'800'000'000.0;
constexpr double YEAR = 365.0 * 86400.0;
constexpr double BIG = std::numeric_limits<double>::max();
constexpr double INF = std::numeric_limits<double>::infinity();
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Every number of a saved document is finite, and none is negative but the -1 that marks
// "no day yet" and the like. Clock readings (the stamps and day numbers) are left out: a clock
// before 1970 makes them negative.
void expect_sane_numbers(const engine::Record& record, const std::string& where) {
    if (record.is_object()) {
        for (const auto& [key, value] : record.items()) {
            if (key != "saved_at_unix" && key != "daily_key" && key != "codex_seed_offer_day") {
                expect_sane_numbers(value, where + "." + key);
            }
        }
    } else if (record.is_array()) {
        for (std::size_t i = 0; i < record.size(); ++i) expect_sane_numbers(record[i], where + "[" + std::to_string(i) + "]");
    } else if (record.is_number()) {
        const double v = record.get<double>();
        EXPECT_TRUE(std::isfinite(v)) << where;
        EXPECT_TRUE(v >= 0.0 || v == -1.0) << where << " = " << v;
    }
}

class ClockJump : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("orvane_clock_jump_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        harness.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Main& boot() {
        harness.reset();
        harness = std::make_unique<engine::Harness>();
        EXPECT_TRUE(harness->ok()) << harness->error();
        orvane::MainOptions options;
        options.clock = &clock;
        options.data_dir = dir.string();
        options.host = &host;
        options.audio = &audio;
        options.seed = 7;
        return *harness->add(std::make_unique<Main>(std::move(options)));
    }

    // A world with something in every clocked part: a growing crop, a fed ranch animal, the
    // beavers at home, a station build running.
    Main& boot_busy_world() {
        harness.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        clock.set_now(START);
        Main& m = boot();
        orvane::CultivationState& farm = *m.cultivation;
        farm.add_seed("carrot", 1);
        EXPECT_TRUE(farm.plant(0, "carrot"));
        farm.third_scene_unlocked = true;
        farm.add_coins(100000);
        EXPECT_TRUE(farm.buy_ranch_animal("chick").has_value());
        EXPECT_TRUE(farm.buy_ranch_animal("cow").has_value());
        farm.ranch_feed_units = 50.0;
        for (auto& [id, entry] : m.beaver_state->beavers) entry.unlocked = true;
        m.purification->construction_remaining = 3600.0;
        m._save_progress();
        growing = farm.plots[0].remaining;
        EXPECT_GT(growing, 0.0);
        return m;
    }

    // The save the screen would write now, as the file holds it, checked whole, plus the
    // fields a save may clamp.
    void expect_sane(Main& m) {
        SCOPED_TRACE("sane");
        const auto written = engine::parse_record(engine::dump_record(m._save_document(false)));
        ASSERT_TRUE(written.has_value());
        expect_sane_numbers(*written, "save");
        for (const auto& plot : m.cultivation->plots) EXPECT_GE(plot.remaining, 0.0);
        EXPECT_GE(m.cultivation->coins, 0);
        EXPECT_GE(m.purification->construction_remaining, 0.0);
        EXPECT_GE(m.beaver_state->construction_remaining, 0.0);
        for (const auto& [id, entry] : m.beaver_state->beavers) {
            EXPECT_GE(entry.loyalty, 0) << id;
            EXPECT_GE(entry.idle_seconds, 0.0) << id;
            EXPECT_GE(entry.offline_seconds, 0.0) << id;
            EXPECT_GE(entry.work_seconds, 0.0) << id;
        }
        EXPECT_GE(m.daily_check_accumulator, 0.0);
        EXPECT_GE(m.farm_save_accumulator, 0.0);
    }

    // The clocked parts of the world, to see that a second look at the same clock adds nothing.
    // The farm's generator is left out: building the ranch page draws from it. Compared as the
    // file would hold them (a stamp that is no number is written as null).
    static engine::Record world_of(Main& m) {
        engine::Record doc = *engine::parse_record(engine::dump_record(m._save_document(false)));
        doc["cultivation"].erase("rng_state");
        return engine::Record{{"cultivation", doc["cultivation"]}, {"beavers", doc["beavers"]},
                              {"purification", doc["purification"]}};
    }

    fs::path dir;
    engine::FakeClock clock{START, 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    std::unique_ptr<engine::Harness> harness;
    double growing = 0.0;
};

// Where the clock jumps to from START, and whether that counts as time away.
struct Jump {
    const char* name;
    double to;
    bool time_passes;
};
const Jump JUMPS[] = {
    {"back one year", START - YEAR, false},
    {"forward one year", START + YEAR, true},
    {"forward a hundred years", START + 100.0 * YEAR, true},
    {"the largest time", BIG, true},
    {"to infinity", INF, false},
    {"to no number", NOT_A_NUMBER, false},
    {"to before 1970", -BIG, false},
};

void expect_time_applied(Main& m, const Jump& jump, double growing) {
    if (jump.time_passes) {
        EXPECT_TRUE(m.cultivation->plots[0].mature());
    } else {
        EXPECT_DOUBLE_EQ(m.cultivation->plots[0].remaining, growing);
    }
}

TEST_F(ClockJump, BetweenASaveAndTheNextStart) {
    for (const Jump& jump : JUMPS) {
        SCOPED_TRACE(jump.name);
        boot_busy_world();
        clock.set_now(jump.to);
        Main& m = boot();
        EXPECT_TRUE(m.had_existing_save);
        EXPECT_FALSE(m.save_backup_pending());
        expect_sane(m);
        expect_time_applied(m, jump, growing);
        harness->step(90);  // frames at the jumped clock: a daily check, the world clock
        expect_sane(m);
        // Started again at the same clock: the time away was counted once.
        m._save_progress();
        const engine::Record once = world_of(m);
        Main& again = boot();
        EXPECT_EQ(world_of(again), once);
        expect_sane(again);
    }
}

TEST_F(ClockJump, AcrossAPauseAndResume) {
    for (const Jump& jump : JUMPS) {
        SCOPED_TRACE(jump.name);
        Main& m = boot_busy_world();
        m._on_application_paused();
        EXPECT_GE(m.farm_suspended_at_unix, 0.0);
        clock.set_now(jump.to);
        m._on_application_resumed();
        EXPECT_EQ(m.farm_suspended_at_unix, -1.0);
        expect_sane(m);
        expect_time_applied(m, jump, growing);
        // A second pause and resume at the same clock counts nothing more.
        const engine::Record once = world_of(m);
        m._on_application_paused();
        m._on_application_resumed();
        EXPECT_EQ(world_of(m), once);
        harness->step(90);
        expect_sane(m);
        // And the save it wrote starts again whole.
        m._save_progress();
        Main& again = boot();
        EXPECT_FALSE(again.save_backup_pending());
        expect_sane(again);
    }
}

// A hundred years away is worked out by division, not stepped through: the ranch animals'
// outputs and the beavers' hearts come out at their bounds.
TEST_F(ClockJump, AHundredYearsAwayReachesTheBounds) {
    Main& m = boot_busy_world();
    m._on_application_paused();
    clock.set_now(START + 100.0 * YEAR);
    m._on_application_resumed();
    expect_sane(m);
    EXPECT_EQ(m.purification->construction_remaining, 0.0);
    for (const auto& output : m.cultivation->ranch_ground_outputs) EXPECT_GT(output.amount, 0);
    for (const auto& [id, entry] : m.beaver_state->beavers) EXPECT_EQ(entry.loyalty, 0) << id;
}

// "saved_at_unix" written in the save as something other than a recent time in the past. Time
// away is now minus the stamp when that is a finite number, else none, so a stamp before 1970
// counts as very long away. A number beyond a double's range makes the text no JSON the reader
// takes: the file is copied aside and the game starts afresh.
TEST_F(ClockJump, SavedTimesInTheFutureOrNotFinite) {
    const struct {
        const char* name;
        const char* text;  // the JSON text of both "saved_at_unix" fields
        bool time_passes;
        bool kept_aside;
    } stamps[] = {
        {"a year ahead", "1831536000", false, false},
        {"the largest", "1.7976931348623157e308", false, false},
        {"before 1970", "-1.7976931348623157e308", true, false},
        {"text", "\"NaN\"", false, false},
        {"null", "null", false, false},
        {"a list", "[1]", false, false},
        {"overflowing", "1e999", false, true},
        {"overflowing below", "-1e999", false, true},
    };
    for (const auto& stamp : stamps) {
        SCOPED_TRACE(stamp.name);
        boot_busy_world();
        harness.reset();
        engine::Record doc = *engine::parse_record(*engine::read_file((dir / "orvane_mini.save").string()));
        ASSERT_EQ(doc["cultivation"]["saved_at_unix"].get<double>(), START);
        doc["cultivation"]["saved_at_unix"] = "STAMP";
        doc["beavers"]["saved_at_unix"] = "STAMP";
        std::string text = engine::dump_record(doc);
        for (std::size_t at; (at = text.find("\"STAMP\"")) != std::string::npos;) text.replace(at, 7, stamp.text);
        std::ofstream(dir / "orvane_mini.save", std::ios::binary | std::ios::trunc) << text;

        Main& m = boot();
        EXPECT_TRUE(m.had_existing_save);
        expect_sane(m);
        bool copied = false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            copied = copied || entry.path().filename().string().find(".bad-") != std::string::npos;
        }
        EXPECT_EQ(copied, stamp.kept_aside);
        if (stamp.kept_aside) EXPECT_TRUE(m.cultivation->plots[0].empty());
        else if (stamp.time_passes) EXPECT_TRUE(m.cultivation->plots[0].mature());
        else EXPECT_DOUBLE_EQ(m.cultivation->plots[0].remaining, growing);
        harness->step(90);
        expect_sane(m);
        m._save_progress();
        const engine::Record once = world_of(m);
        Main& again = boot();
        EXPECT_EQ(world_of(again), once);
    }
}

}  // namespace
