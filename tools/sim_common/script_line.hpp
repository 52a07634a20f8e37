// The line-by-line scripts of the simulation tools: an operation name followed by its
// arguments as JSON values separated by white space (`spin ["blade","fire","frost"]`), each
// answered by one JSON line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/record.hpp"

namespace sim {

// A line the tool cannot run; its text is the "error" of the line. Never leaves the tool.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments of one line. Readers throw ScriptError for a missing or mistyped argument;
// the readers with a fallback take it for an argument left out at the end.
class Args {
public:
    explicit Args(std::vector<engine::Record> values) : values_(std::move(values)) {}

    std::size_t size() const { return values_.size(); }
    std::int64_t whole(std::size_t index) const;
    std::int64_t whole(std::size_t index, std::int64_t fallback) const;
    double real(std::size_t index) const;
    double real(std::size_t index, double fallback) const;
    std::string text(std::size_t index) const;
    std::string text(std::size_t index, std::string_view fallback) const;
    bool flag(std::size_t index) const;
    bool flag(std::size_t index, bool fallback) const;
    const engine::Record& record(std::size_t index) const;
    const engine::Record& record(std::size_t index, const engine::Record& fallback) const;
    std::vector<std::string> texts(std::size_t index) const;
    std::vector<std::string> texts(std::size_t index, std::vector<std::string> fallback) const;

private:
    const engine::Record& at(std::size_t index) const;
    std::vector<engine::Record> values_;
};

struct ScriptLine {
    std::string op;
    std::vector<engine::Record> args;
};

// True for a blank line or a comment (starting with '#'), which a script skips.
bool is_skipped(std::string_view line);
// The first word of a line: its operation, even when its arguments do not parse.
std::string op_of(std::string_view line);
// Splits a line into its operation and its JSON arguments; throws ScriptError.
ScriptLine parse_line(std::string_view line);

// {"op": op, then `fields` in the order given}: the answer to a line that ran.
std::string answer_line(const std::string& op, const std::vector<std::pair<std::string, engine::Record>>& fields);
// {"op": op, "error": why}: the answer to a line that could not run.
std::string error_line(const std::string& op, const std::string& why);

}  // namespace sim
