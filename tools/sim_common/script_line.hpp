// Reading the line-by-line scripts of the simulation tools: an operation name followed by its
// arguments as JSON values, separated by white space (`spin ["blade","fire","frost"]`).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/record.hpp"

namespace sim {

struct ScriptLine {
    std::string op;
    std::vector<engine::Record> args;
};

// nullopt for a blank line or a comment (starting with '#'). A line whose arguments do not
// parse gives `error` a reason and leaves `line` partly filled (its op is always set).
std::optional<ScriptLine> parse_script_line(std::string_view text, std::string& error);

// One output line: the record as compact JSON, invalid UTF-8 replaced.
std::string output_line(const engine::Record& record);

// Reads a script from a file path, or standard input for "-". False when unreadable.
bool read_script(const std::string& path, std::vector<std::string>& lines);

}  // namespace sim
