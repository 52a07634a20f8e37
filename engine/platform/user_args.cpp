// Reading the user arguments.
#include "engine/platform/user_args.hpp"

#include <algorithm>
#include <limits>

namespace engine {

// Copies the arguments into owned strings once and answers each question by scanning that list.
// from_command_line leaves nothing pointing into argv. stages walks forward and keeps each match,
// while last_value walks backward and stops at the first one. read_number takes any text and has
// no failure result.
UserArgs UserArgs::from_command_line(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int index = 1; index < argc && argv; ++index) {
        if (!argv[index]) continue;
        const std::string_view arg(argv[index]);
        if (arg == "--") continue;
        args.emplace_back(arg);
    }
    return UserArgs(std::move(args));
}

bool UserArgs::has(std::string_view arg) const {
    return std::find(args_.begin(), args_.end(), arg) != args_.end();
}

std::vector<std::int64_t> UserArgs::stages() const {
    constexpr std::string_view PREFIX = "stage=";
    std::vector<std::int64_t> stages;
    for (const std::string& arg : args_) {
        // A match without digits still adds an entry: "stage=" gives 0.
        if (arg.starts_with(PREFIX)) stages.push_back(read_number(std::string_view(arg).substr(PREFIX.size())));
    }
    return stages;
}

std::string UserArgs::last_value(std::string_view prefix) const {
    for (auto arg = args_.rbegin(); arg != args_.rend(); ++arg) {
        if (arg->starts_with(prefix)) return arg->substr(prefix.size());
    }
    return {};
}

std::int64_t UserArgs::read_number(std::string_view text) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    bool negative = false;
    bool any_digit = false;
    std::int64_t value = 0;  // built with the sign already applied, so MIN is reachable
    for (const char c : text) {
        if (c == '.') break;
        // Once a digit has been seen, a '-' is skipped like any other character, so "4-2" reads
        // 42.
        if (c == '-' && !any_digit) {
            negative = true;
            continue;
        }
        if (c < '0' || c > '9') continue;
        any_digit = true;
        const int digit = c - '0';
        if (!negative) {
            // The test comes before the multiplication because signed overflow is undefined. At
            // 922337203685477580 a further 7 gives exactly MAX, while an 8 saturates; once at MAX,
            // more digits leave it there.
            value = value > (MAX - digit) / 10 ? MAX : value * 10 + digit;
        } else {
            value = value < (MIN + digit) / 10 ? MIN : value * 10 - digit;
        }
    }
    return value;
}

}  // namespace engine
