// battle_sim: plays seeded battle runs headless and checks their invariants, or drives one
// model line by line from a script (--script FILE, "-" for standard input).
//
//   battle_sim [--runs N] [--seed S] [--check] [--equip-loop] [--pet TYPE:LEVEL]
//   battle_sim --script FILE [--seed S]
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/battle_sim/run_checker.hpp"
#include "tools/battle_sim/script_runner.hpp"

namespace {

// Accepts the text only if all of it is a number in range for T, so "12x", an empty string and an
// overflowing value all fail. The value may already be overwritten on failure, as "12x" stores 12.
template <typename T>
bool parse_number(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns 2 so that callers can tell bad arguments from exit code 1, which means that a check or a
// script failed.
int usage(const char* why) {
    std::fprintf(stderr,
                 "battle_sim: %s\n"
                 "usage: battle_sim [--runs N] [--seed S] [--check] [--equip-loop] [--pet TYPE:LEVEL]\n"
                 "       battle_sim --script FILE|- [--seed S]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    battle_sim::RunOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends as an
        // unknown argument.
        const bool has_value = i + 1 < argc;
        if (arg == "--check") options.check = true;
        else if (arg == "--equip-loop") options.equip_loop = true;
        else if (arg == "--runs" && has_value) {
            if (!parse_number(argv[++i], options.runs) || options.runs < 0) return usage("--runs takes a count");
        } else if (arg == "--seed" && has_value) {
            if (!parse_number(argv[++i], options.seed)) return usage("--seed takes a whole number");
        } else if (arg == "--pet" && has_value) {
            const std::string_view value = argv[++i];
            const auto colon = value.find(':');
            // With "a:3" the type is "a" and the level 3. A colon at the very end leaves an empty
            // level, which does not parse.
            if (colon == std::string_view::npos || !parse_number(value.substr(colon + 1), options.pet_level))
                return usage("--pet takes TYPE:LEVEL");
            options.pet_type = std::string(value.substr(0, colon));
        } else if (arg == "--script" && has_value) {
            script = argv[++i];
        } else {
            return usage("unknown argument");
        }
    }

    if (!script.empty()) {
        // Declared outside the branch because the stream reference below may refer to it until the
        // script has been run.
        std::ifstream file;
        if (script != "-") {
            file.open(script);
            if (!file) return usage("cannot read the script");
        }
        std::istream& in = script == "-" ? std::cin : file;
        // Script mode uses only the seed from the options, with 0 replaced by 1.
        const int failures = battle_sim::run_script(in, options.seed == 0 ? 1 : options.seed, std::cout);
        return failures == 0 ? 0 : 1;
    }

    const battle_sim::RunTotals totals = battle_sim::play_runs(options);
    std::cout << battle_sim::format_totals(totals);
    return totals.violation_count == 0 ? 0 : 1;
}
