// The platform layer: the run pins and the pinned clock, local dates, the effects' random source,
// the data folder and the host bridges.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/rng.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/effect_random.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/platform/run_clock.hpp"
#include "engine/platform/run_pins.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An environment made of a table, so no test touches the process's own.
EnvLookup table_env(std::map<std::string, std::string> values) {
    // The table sits behind a shared pointer so that copies of the returned lookup share one map,
    // and the character pointers it hands out stay good for as long as a copy of the lookup lives.
    auto table = std::make_shared<std::map<std::string, std::string>>(std::move(values));
    return [table](const char* name) -> const char* {
        auto found = table->find(name);
        // An absent name gives null, as getenv does, while a name set to an empty text gives a
        // pointer to that text. The pin tests rely on this to tell unset from empty.
        return found == table->end() ? nullptr : found->second.c_str();
    };
}

// Builds a path and creates nothing. The test name, the tag and a steady clock count keep folders
// of different tests and repeated runs apart. Whoever uses the path makes the folder and removes
// it.
fs::path fresh_folder(const std::string& tag) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / ("orvane_platform_" + std::string(test->name()) + "_" + tag + "_" +
                                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// --- Run pins -------------------------------------------------------------------------------

TEST(RunPins, ReadsWellFormedValuesAndIgnoresTheRest) {
    // One environment and the pins it must give; an empty optional means the pin has to be absent.
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<double> now;
        std::optional<std::int64_t> tz;
        std::optional<std::uint64_t> seed;
    };
    // The rows probe the edges of each format. Spaces around 1e9 and the plus sign in +7 are
    // accepted, and a seed of 0 counts as pinned. The zone is limited to one day either way, so
    // 1440 passes while 1441 and -1441 do not. The twenty-digit seed exceeds the largest 64-bit
    // unsigned value, and 1e400 is too large for a double.
    const std::vector<Case> cases = {
        {{}, {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "1700000000.25"}, {"ORVANE_FAKE_TZ_MINUTES", "480"}, {"ORVANE_SEED", "42"}},
         1700000000.25, 480, 42},
        {{{"ORVANE_FAKE_NOW", " 1e9 "}, {"ORVANE_FAKE_TZ_MINUTES", "-300"}, {"ORVANE_SEED", "+7"}}, 1e9, -300, 7},
        {{{"ORVANE_FAKE_TZ_MINUTES", "1440"}, {"ORVANE_SEED", "0"}}, {}, 1440, 0},
        // Malformed, out of range or empty: not pinned.
        {{{"ORVANE_FAKE_NOW", ""}, {"ORVANE_FAKE_TZ_MINUTES", ""}, {"ORVANE_SEED", ""}}, {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "soon"}, {"ORVANE_FAKE_TZ_MINUTES", "8h"}, {"ORVANE_SEED", "-1"}}, {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "12x"}, {"ORVANE_FAKE_TZ_MINUTES", "1441"}, {"ORVANE_SEED", "4.5"}}, {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "nan"}, {"ORVANE_FAKE_TZ_MINUTES", "-1441"}, {"ORVANE_SEED", "99999999999999999999"}},
         {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "inf"}}, {}, {}, {}},
        {{{"ORVANE_FAKE_NOW", "1e400"}}, {}, {}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The three pins are compared separately, since a missing or malformed one must not
        // disturb the others: the fourth row has no time yet keeps its zone and seed.
        const RunPins pins = read_run_pins(table_env(cases[i].env));
        EXPECT_EQ(pins.fake_now, cases[i].now) << "case " << i;
        EXPECT_EQ(pins.fake_tz_minutes, cases[i].tz) << "case " << i;
        EXPECT_EQ(pins.seed, cases[i].seed) << "case " << i;
    }
    // A null lookup is a legal argument and simply pins nothing.
    EXPECT_FALSE(read_run_pins(nullptr).seed.has_value());
}

// --- Clocks and dates -----------------------------------------------------------------------

TEST(LocalDate, CalendarDaysInAZone) {
    // The bias is in minutes and is added to UTC, so 480 means UTC+8.
    struct Case {
        double unix_seconds;
        std::int64_t bias;
        const char* date;
    };
    // For 1700000000 the UTC day has run 80000 seconds; 480 minutes add 28800, and 108800 passes
    // 86400, giving the next date. One second before the epoch belongs to the previous day, so the
    // day count must round down and not towards zero. The leap rows end on the last second of 29
    // February 2024, which a bias of one minute carries into March. Times that are not finite give
    // the epoch's date.
    const std::vector<Case> cases = {
        {0, 0, "1970-01-01"},
        {86399.9, 0, "1970-01-01"},
        {86400, 0, "1970-01-02"},
        {-1, 0, "1969-12-31"},
        {-31536000, 0, "1969-01-01"},
        {1700000000, 0, "2023-11-14"},
        {1700000000, 480, "2023-11-15"},  // 22:13 UTC is past midnight at UTC+8
        {1700000000, -300, "2023-11-14"},
        {951782400, 0, "2000-02-29"},
        {951868799, 0, "2000-02-29"},
        {1709251199, 0, "2024-02-29"},
        {1709251199, 1, "2024-03-01"},
        {4102444800, 0, "2100-01-01"},
        {std::numeric_limits<double>::quiet_NaN(), 480, "1970-01-01"},
        {std::numeric_limits<double>::infinity(), 0, "1970-01-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(local_date_text(c.unix_seconds, c.bias), c.date) << c.unix_seconds << " " << c.bias;
    // Far past any real date the text is still a date, not garbage.
    EXPECT_EQ(local_date_text(1e300, 0).substr(0, 1), "3");
}

// Two separate times are kept. The date follows set_now, so after the jump to 0 the zone puts it
// at 08:00 on 1 January 1970. Running time holds only the 1.5 seconds advanced, and the negative
// step takes nothing from it.
TEST(FakeClock, RunningTimeCountsOnlyAdvances) {
    FakeClock clock(1700000000.0, 480);
    EXPECT_EQ(clock.local_date(), "2023-11-15");
    clock.advance(1.5);
    clock.set_now(0.0);  // the wall clock jumps; running time does not
    clock.advance(-10.0);
    EXPECT_EQ(clock.msec_since_start(), 1500);
    EXPECT_EQ(clock.local_date(), "1970-01-01");
}

TEST(RunClock, PinnedWallClockMovesOnlyWithVirtualTime) {
    RunPins pins;
    pins.fake_now = 1700000000.0;
    pins.fake_tz_minutes = 480;
    RunClock clock(pins);
    EXPECT_TRUE(clock.wall_clock_pinned());
    EXPECT_DOUBLE_EQ(clock.now_unix(), 1700000000.0);
    EXPECT_EQ(clock.timezone_bias_minutes(), 480);
    EXPECT_EQ(clock.msec_since_start(), 0);
    // Sixty steps of 1/60 need not add up to exactly 1.0 in floating point, hence the tolerance on
    // the wall clock below. The millisecond count must still come out as exactly 1000.
    for (int frame = 0; frame < 60; ++frame) clock.advance(1.0 / 60.0);
    clock.advance(-5.0);
    // A NaN that got into the sum would turn every later reading into NaN, so this step has to be
    // dropped, like the negative one before it.
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(clock.now_unix(), 1700000001.0, 1e-6);
    EXPECT_EQ(clock.msec_since_start(), 1000);
    EXPECT_EQ(clock.local_date(), "2023-11-15");
}

// Pinning the zone must leave the time live, and pinning the time must leave the zone to the
// system.
TEST(RunClock, EachPinStandsAlone) {
    RunPins zone_only;
    zone_only.fake_tz_minutes = -300;
    RunClock zoned(zone_only);
    EXPECT_FALSE(zoned.wall_clock_pinned());
    EXPECT_EQ(zoned.timezone_bias_minutes(), -300);
    const double before = zoned.now_unix();
    zoned.advance(3600.0);  // a live clock is not moved by hand
    // An hour was asked for but only the real time between the two readings may show, so the
    // difference stays far below 3600.
    EXPECT_LT(zoned.now_unix() - before, 3600.0);
    // 1.6e9 falls in September 2020, so passing it shows a real time of day and not a count from
    // zero.
    EXPECT_GT(before, 1.6e9);

    RunPins now_only;
    now_only.fake_now = 86400.0 * 3;
    const RunClock pinned(now_only);
    // Compared with the system's own bias and not with a fixed number, so the check holds in
    // whatever zone the machine runs.
    EXPECT_EQ(pinned.timezone_bias_minutes(), SystemClock().timezone_bias_minutes());
    EXPECT_DOUBLE_EQ(pinned.now_unix(), 86400.0 * 3);
}

// --- Effects' random source -----------------------------------------------------------------

TEST(EffectRandom, APinnedSeedRepeatsAndStaysApartFromTheModels) {
    RunPins pins;
    pins.seed = 1234;
    // Two sources built from the same pins must give the same values as long as both make the same
    // draws in the same order.
    EffectRandom first = EffectRandom::from_pins(pins);
    EffectRandom second = EffectRandom::from_pins(pins);
    Rng model(1234);
    int same_as_model = 0;
    for (int i = 0; i < 32; ++i) {
        const double value = first.randf_range(0.96, 1.04);
        EXPECT_DOUBLE_EQ(value, second.randf_range(0.96, 1.04));
        EXPECT_GE(value, 0.96);
        EXPECT_LT(value, 1.04);
        same_as_model += first.source().next_u32() == model.next_u32() ? 1 : 0;
        // The result is not needed, but the draw is: it keeps the second source level with the
        // first, which took one in the comparison above. Without it the values would part on the
        // next pass.
        second.source().next_u32();
    }
    // One chance match in 32 draws is tolerated, two are not.
    EXPECT_LT(same_as_model, 2) << "the effect stream must not replay the model's rolls";

    first.seed(99);
    second.seed(99);
    EXPECT_EQ(first.randi_range(0, 1000000), second.randi_range(0, 1000000));
}

TEST(EffectRandom, IndicesAndScriptedValues) {
    EffectRandom random(7);
    // A count of zero has no valid index, yet the call must return 0 and not fail. A caller with
    // an empty list still has to check before using the result.
    EXPECT_EQ(random.index(0), 0u);
    for (int i = 0; i < 200; ++i) EXPECT_LT(random.index(5), 5u);

    // With known reals the mapping can be checked exactly: 0.5 gives 0.96 + 0.5 × 0.08 = 1.0, and
    // 0.0 gives the lower bound, 125. The values are queued before the move, because afterwards
    // this pointer is null and the effect source owns the generator.
    auto scripted = std::make_unique<ScriptedRng>();
    scripted->queue_real(0.5);
    scripted->queue_real(0.0);
    scripted->queue_int(2);
    EffectRandom exact(std::move(scripted));
    EXPECT_DOUBLE_EQ(exact.randf_range(0.96, 1.04), 1.0);
    EXPECT_DOUBLE_EQ(exact.randf_range(125.0, 147.0), 125.0);
    EXPECT_EQ(exact.index(5), 2u);
}

// --- The data folder ------------------------------------------------------------------------

TEST(DataDir, TheOverrideIsCreatedAndUsed) {
    const fs::path root = fresh_folder("override");
    const fs::path nested = root / "a" / "b";
    // Neither a nor b exists yet, so the whole chain of folders has to be created. The slash added
    // here must be gone from the reported path.
    const DataDir dir = DataDir::locate(table_env({{"ORVANE_DATA_DIR", nested.string() + "/"}}));
    EXPECT_TRUE(dir.ok());
    EXPECT_EQ(dir.path(), nested.string()) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(dir.file("orvane_mini.save"), (nested / "orvane_mini.save").string());
    // The checks above use EXPECT, which carries on after a failure, so the folder is removed
    // either way.
    fs::remove_all(root);
}

TEST(DataDir, AFolderThatCannotBeMadeIsReported) {
    const fs::path root = fresh_folder("blocked");
    fs::create_directories(root);
    // A plain file stands where a parent folder is needed, so creating data below it must fail.
    // The temporary stream closes at the end of the statement, before locate runs.
    std::ofstream(root / "file") << "in the way";
    const DataDir dir = DataDir::locate(table_env({{"ORVANE_DATA_DIR", (root / "file" / "data").string()}}));
    EXPECT_FALSE(dir.ok());
    // A failed folder still reports the path that was asked for; ok() is what tells the two
    // outcomes apart.
    EXPECT_EQ(dir.path(), (root / "file" / "data").string());
    fs::remove_all(root);
}

TEST(DataDir, WithoutTheOverrideItIsSdlsPerUserFolder) {
    // SDL follows XDG_DATA_HOME on Linux; point it somewhere disposable.
    const fs::path home = fresh_folder("xdg");
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied now because setenv may invalidate the pointer that getenv returned. From
    // here on that pointer only tells whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const DataDir dir = DataDir::locate(table_env({}), "OrgTest", "AppTest");
    // The variable is put back before the checks, so a failure cannot leak the temporary value
    // into other tests. Unset and empty are different states, which is why an unset variable is
    // removed and not set to an empty text.
    if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(dir.ok());
    EXPECT_EQ(dir.path(), (home / "OrgTest" / "AppTest").string());
    EXPECT_TRUE(fs::is_directory(dir.path()));
    fs::remove_all(home);
}

// --- Host bridges ---------------------------------------------------------------------------

TEST(HostBridge, TheDesktopHasNoHost) {
    const std::unique_ptr<HostBridge> bridge = make_platform_host_bridge();
    EXPECT_FALSE(bridge->is_web());
    EXPECT_FALSE(bridge->has_tag(HOST_TAG_WECHAT));
    // These calls return nothing to compare; the test is that they can be made without a host.
    bridge->boot_mark(BOOT_MARK_ENGINE_READY);
    bridge->resume_audio(AUDIO_RESUME_SFX);
    bridge->vibrate_ms(80);
    bridge->vibrate_host(HostVibration::strong);
    EXPECT_EQ(bridge->deliver_rewarded_ad(), std::nullopt);
}

TEST(HostBridge, TheRecorderKeepsCallsInOrderAndPlaysTheHostsRewardCall) {
    // The tags given here decide the answers: web makes is_web true, and a recorder built without
    // tags is not web.
    RecordingHostBridge host({"web", "wechat"});
    EXPECT_TRUE(host.is_web());
    EXPECT_TRUE(host.has_tag(HOST_TAG_WECHAT));
    EXPECT_FALSE(RecordingHostBridge().is_web());

    // This call finds no handler, yet it is recorded too, as the first entry of the expected list.
    EXPECT_EQ(host.host_grants_rewarded_ad(), std::nullopt) << "before the game installs its handler";
    int claims = 0;
    host.set_rewarded_ad_handler([&] { return ++claims == 1; });  // once, like a daily reward
    host.boot_mark(BOOT_MARK_ENGINE_READY);
    host.resume_audio(AUDIO_RESUME_SFX);
    host.vibrate_ms(80);
    host.vibrate_host(HostVibration::light);
    host.vibrate_host(HostVibration::strong);
    EXPECT_EQ(host.host_grants_rewarded_ad(), true);
    EXPECT_EQ(host.host_grants_rewarded_ad(), false);
    host.boot_mark(BOOT_MARK_FIRST_FRAME);

    using Kind = HostCall::Kind;
    // For a reward call the value is -1 without a handler, 1 when granted and 0 when refused. For
    // vibrate_ms it is the duration, and for the other kinds here it is 0.
    struct Expected {
        Kind kind;
        std::string tag;
        int value;
    };
    const std::vector<Expected> expected = {
        {Kind::rewarded_ad, "", -1},        {Kind::boot_mark, "engine_ready", 0}, {Kind::resume_audio, "sfx", 0},
        {Kind::vibrate_ms, "", 80},         {Kind::vibrate_host, "light", 0},     {Kind::vibrate_host, "strong", 0},
        {Kind::rewarded_ad, "", 1},         {Kind::rewarded_ad, "", 0},           {Kind::boot_mark, "first_frame", 0},
    };
    // Must stop the test on a mismatch, because the loop indexes the recorded calls by the
    // expected size and would read past the end of a shorter log.
    ASSERT_EQ(host.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(host.calls()[i].tag, expected[i].tag) << i;
        EXPECT_EQ(host.calls()[i].value, expected[i].value) << i;
    }
    // One call came before the handler was installed and two after it.
    EXPECT_EQ(host.count(Kind::rewarded_ad), 3u);
    host.clear();
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace engine
