// The user arguments of a run, kept as the ordered list they came in:
//   no_persistence     the save file is neither read nor written
//   stage=N            jump to stage N; every one applies, in order
//   screenshot=PATH    capture the view to PATH and quit; the last one counts
//   demo=NAME          the scene to stage for the capture; the last one counts
// Anything else is kept in the list and otherwise ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UserArgs {
public:
    UserArgs() = default;
    explicit UserArgs(std::vector<std::string> args) : args_(std::move(args)) {}
    // argv without the program's name; a lone "--" (the usual end-of-options mark) is skipped.
    static UserArgs from_command_line(int argc, const char* const* argv);

    const std::vector<std::string>& list() const { return args_; }
    bool has(std::string_view arg) const;

    bool no_persistence() const { return has("no_persistence"); }
    // The number of every "stage=" argument, in order.
    std::vector<std::int64_t> stages() const;
    // The path of the last "screenshot=" argument; empty when there is none (or it is empty).
    std::string screenshot_path() const { return last_value("screenshot="); }
    // The name of the last "demo=" argument; empty when there is none.
    std::string demo_name() const { return last_value("demo="); }

    // What follows `prefix` in the last argument that starts with it; empty when none does.
    std::string last_value(std::string_view prefix) const;

    // A number as the arguments read it: the digits of the text in order, any other character
    // skipped, up to a decimal point; a '-' before the first digit makes it negative. No
    // digits read 0; a value past the 64-bit range saturates. "12" -> 12, "x7" -> 7,
    // "3.9" -> 3, "-4" -> -4, "abc" -> 0.
    static std::int64_t read_number(std::string_view text);

private:
    std::vector<std::string> args_;
};

}  // namespace engine
