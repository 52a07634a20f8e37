// User arguments: reading numbers, every "stage=" in order, the last "screenshot=" and "demo=",
// and the command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/user_args.hpp"

namespace engine {
namespace {

// Checks how raw argument strings become settings: number reading alone first, then lists handed
// to the constructor, and last the route from argc and argv. Stage values build up in order, while
// for the screenshot and demo arguments the last one given replaces earlier ones. Bad input gives
// a value such as 0 or an empty string rather than an error.
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

TEST(UserArgs, ReadsNumbersAsTheArgumentsDo) {
    // Characters other than digits are skipped, so "1a2" reads as 12, but a point ends the number.
    // A minus counts only ahead of the digits: "4-2" is 42. Values out of range stop at the limits
    // instead of wrapping.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"12", 12}, {"0", 0}, {"007", 7}, {"75", 75}, {"", 0}, {"abc", 0}, {"x7", 7}, {"1a2", 12},
        {"3.9", 3}, {".5", 0}, {"-4", -4}, {"4-2", 42}, {" 8 ", 8},
        {"9223372036854775807", MAX}, {"9223372036854775808", MAX}, {"99999999999999999999999", MAX},
        {"-9223372036854775808", MIN}, {"-99999999999999999999999", MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(UserArgs::read_number(text), value) << '"' << text << '"';
}

TEST(UserArgs, EveryStageAppliesInOrderAndTheLastCaptureArgumentsWin) {
    const UserArgs args({"stage=3", "demo=effects", "no_persistence", "stage=", "screenshot=/tmp/a.png",
                         "stage=75", "demo=farm", "screenshot=/tmp/b.png", "stage=x", "stage=99999999999999999999"});
    // An empty or non-numeric stage still takes its place in the list as 0, and the oversized one
    // becomes MAX.
    EXPECT_EQ(args.stages(), (std::vector<std::int64_t>{3, 0, 75, 0, MAX}));
    EXPECT_EQ(args.screenshot_path(), "/tmp/b.png");
    EXPECT_EQ(args.demo_name(), "farm");
    EXPECT_TRUE(args.no_persistence());
    EXPECT_EQ(args.list().size(), 10u) << "kept whole, in order";
    EXPECT_EQ(args.list().front(), "stage=3");
}

TEST(UserArgs, OnlyExactNamesAndPrefixesCount) {
    // Near misses: no "=", a longer name, a flag with a value, and different case.
    const UserArgs args({"stage", "xstage=4", "no_persistence=1", "NO_PERSISTENCE", "screenshot", "demo=a", "demo="});
    EXPECT_TRUE(args.stages().empty());
    EXPECT_FALSE(args.no_persistence());
    EXPECT_EQ(args.screenshot_path(), "");
    EXPECT_EQ(args.demo_name(), "") << "the last demo= is empty, and it counts";

    const UserArgs none;
    EXPECT_TRUE(none.stages().empty());
    EXPECT_EQ(none.screenshot_path(), "");
    EXPECT_EQ(none.demo_name(), "");
    EXPECT_FALSE(none.no_persistence());
}

TEST(UserArgs, FromTheCommandLine) {
    const char* argv[] = {"orvane_mini", "--", "stage=5", nullptr, "no_persistence", "--", "demo=--"};
    const UserArgs args = UserArgs::from_command_line(7, argv);
    // The program name, the null entry and the bare "--" entries are left out; "demo=--" stays
    // because there the dashes are only part of a value.
    EXPECT_EQ(args.list(), (std::vector<std::string>{"stage=5", "no_persistence", "demo=--"}));
    EXPECT_TRUE(UserArgs::from_command_line(1, argv).list().empty());
    EXPECT_TRUE(UserArgs::from_command_line(0, nullptr).list().empty());
}

}  // namespace
}  // namespace engine
