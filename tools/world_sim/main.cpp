// world_sim: drives the slow world's models by hand with the clock pinned.
//
//   world_sim [--seed N]                  a scripted month with its checks
//   world_sim --script FILE [--seed N]    (FILE "-" reads standard input)
//
// Each script line is `clock T BIAS` (Unix time and time-zone bias in minutes east of UTC for
// every later line) or an operation with JSON arguments, such as `wallet.plant 0 "carrot"`,
// `beavers.reward "libao" "coin" "" 50`, `PurificationState.week_key 1704038399` or
// `advance_world 60 true`. Each line is answered by one JSON line on standard output; the exit
// status is 1 when a line could not be run, 2 for a bad command line.
//
// Without a script the tool plays a month of the world (online frames, offline gaps, a clock set
// back), prints one line a day and a last line with its checks; the exit status is 1 when a
// check failed.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/world_sim/script.hpp"

namespace {

constexpr const char* kUsage = "usage: world_sim [--script FILE] [--seed N]   (FILE - reads standard input)\n";

struct Options {
    std::string script;
    std::uint64_t seed = 1;
};

bool parse_seed(std::string_view text, std::uint64_t& seed) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--script" && has_value) {
            options.script = argv[++i];
        } else if (arg == "--seed" && has_value) {
            if (!parse_seed(argv[++i], options.seed)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.script.empty()) return orvane::world_sim::run_month(std::cout, options.seed) ? 0 : 1;

    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "world_sim: cannot read %s\n", options.script.c_str());
            return 2;
        }
    }
    std::istream& in = options.script == "-" ? std::cin : file;

    orvane::world_sim::OperationTable table;
    orvane::world_sim::add_wallet_operations(table);
    orvane::world_sim::add_town_operations(table);
    orvane::world_sim::World world(options.seed);
    return orvane::world_sim::run_script(in, std::cout, world, table) ? 0 : 1;
}
