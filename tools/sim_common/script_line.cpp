#include "tools/sim_common/script_line.hpp"

#include <fstream>
#include <iostream>

namespace sim {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the JSON value starting at `text[0]`: brackets are balanced outside strings,
// a bare token (number, true, false, null) runs to the next white space. 0 when unbalanced.
std::size_t value_extent(std::string_view text) {
    const char first = text.front();
    if (first != '[' && first != '{' && first != '"') {
        std::size_t end = 0;
        while (end < text.size() && !is_space(text[end])) ++end;
        return end;
    }
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') {
                in_string = false;
                if (depth == 0) return i + 1;
            }
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
            if (depth < 0) return 0;
        }
    }
    return 0;
}

}  // namespace

std::optional<ScriptLine> parse_script_line(std::string_view text, std::string& error) {
    error.clear();
    std::size_t pos = 0;
    while (pos < text.size() && is_space(text[pos])) ++pos;
    if (pos == text.size() || text[pos] == '#') return std::nullopt;

    ScriptLine line;
    const std::size_t op_start = pos;
    while (pos < text.size() && !is_space(text[pos])) ++pos;
    line.op = std::string(text.substr(op_start, pos - op_start));

    for (;;) {
        while (pos < text.size() && is_space(text[pos])) ++pos;
        if (pos == text.size()) break;
        const std::string_view rest = text.substr(pos);
        const std::size_t length = value_extent(rest);
        auto value = length == 0 ? std::nullopt : engine::parse_record(rest.substr(0, length));
        if (!value) {
            error = "argument " + std::to_string(line.args.size() + 1) + " is not a JSON value";
            return line;
        }
        line.args.push_back(std::move(*value));
        pos += length;
    }
    return line;
}

std::string output_line(const engine::Record& record) { return engine::dump_record(record); }

bool read_script(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path);
        if (!file) return false;
        in = &file;
    }
    std::string line;
    while (std::getline(*in, line)) lines.push_back(line);
    return true;
}

}  // namespace sim
