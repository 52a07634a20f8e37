#include "tools/sim_common/script_line.hpp"

#include <cmath>
#include <optional>

namespace sim {

using engine::Record;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skip_blanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    return pos;
}

// The position after the closing quote of the string that opens at `pos`.
std::size_t string_end(std::string_view line, std::size_t pos) {
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        else if (line[i] == '"') return i + 1;
    }
    throw ScriptError("unterminated text");
}

// The end of the JSON value that starts at `pos`: records and lists up to their matching
// bracket, texts up to their closing quote, anything else up to the next blank.
std::size_t value_end(std::string_view line, std::size_t pos) {
    const char first = line[pos];
    if (first == '"') return string_end(line, pos);
    if (first != '{' && first != '[') {
        while (pos < line.size() && !is_blank(line[pos])) ++pos;
        return pos;
    }
    int depth = 0;
    for (std::size_t i = pos; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            i = string_end(line, i) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    throw ScriptError("unterminated record or list");
}

std::string ordinal(std::size_t index) { return "argument " + std::to_string(index + 1); }

}  // namespace

// --- Arguments ---------------------------------------------------------------------------------

const Record& Args::at(std::size_t index) const {
    if (index >= values_.size()) throw ScriptError(ordinal(index) + " is missing");
    return values_[index];
}

std::int64_t Args::whole(std::size_t index) const {
    const Record& value = at(index);
    const std::optional<double> real = engine::as_real(value);
    if (!value.is_number() || !real || std::trunc(*real) != *real)
        throw ScriptError(ordinal(index) + " must be a whole number");
    return *engine::as_int(value);
}

std::int64_t Args::whole(std::size_t index, std::int64_t fallback) const {
    return index < values_.size() ? whole(index) : fallback;
}

double Args::real(std::size_t index) const {
    const std::optional<double> value = engine::as_real(at(index));
    if (!value) throw ScriptError(ordinal(index) + " must be a number");
    return *value;
}

double Args::real(std::size_t index, double fallback) const { return index < values_.size() ? real(index) : fallback; }

std::string Args::text(std::size_t index) const {
    const Record& value = at(index);
    if (!value.is_string()) throw ScriptError(ordinal(index) + " must be a text");
    return value.get_ref<const std::string&>();
}

std::string Args::text(std::size_t index, std::string_view fallback) const {
    return index < values_.size() ? text(index) : std::string(fallback);
}

bool Args::flag(std::size_t index) const {
    const Record& value = at(index);
    if (!value.is_boolean()) throw ScriptError(ordinal(index) + " must be true or false");
    return value.get_ref<const Record::boolean_t&>();
}

bool Args::flag(std::size_t index, bool fallback) const { return index < values_.size() ? flag(index) : fallback; }

const Record& Args::record(std::size_t index) const {
    const Record& value = at(index);
    if (!value.is_object()) throw ScriptError(ordinal(index) + " must be a record");
    return value;
}

const Record& Args::record(std::size_t index, const Record& fallback) const {
    return index < values_.size() ? record(index) : fallback;
}

std::vector<std::string> Args::texts(std::size_t index) const {
    const Record& value = at(index);
    if (!value.is_array()) throw ScriptError(ordinal(index) + " must be a list of texts");
    std::vector<std::string> list;
    for (const Record& item : value) {
        if (!item.is_string()) throw ScriptError(ordinal(index) + " must be a list of texts");
        list.push_back(item.get_ref<const std::string&>());
    }
    return list;
}

std::vector<std::string> Args::texts(std::size_t index, std::vector<std::string> fallback) const {
    return index < values_.size() ? texts(index) : fallback;
}

// --- Lines -------------------------------------------------------------------------------------

bool is_skipped(std::string_view line) {
    const std::size_t start = skip_blanks(line, 0);
    return start == line.size() || line[start] == '#';
}

std::string op_of(std::string_view line) {
    const std::size_t start = skip_blanks(line, 0);
    std::size_t end = start;
    while (end < line.size() && !is_blank(line[end])) ++end;
    return std::string(line.substr(start, end - start));
}

ScriptLine parse_line(std::string_view line) {
    ScriptLine parsed;
    std::size_t pos = skip_blanks(line, 0);
    const std::size_t op_end = value_end(line, pos);
    parsed.op = std::string(line.substr(pos, op_end - pos));
    for (pos = skip_blanks(line, op_end); pos < line.size(); pos = skip_blanks(line, pos)) {
        const std::size_t end = value_end(line, pos);
        std::optional<Record> value = engine::parse_record(line.substr(pos, end - pos));
        if (!value) throw ScriptError(ordinal(parsed.args.size()) + " is not a JSON value");
        parsed.args.push_back(std::move(*value));
        pos = end;
    }
    return parsed;
}

std::string answer_line(const std::string& op, const std::vector<std::pair<std::string, Record>>& fields) {
    std::string line = "{\"op\": " + engine::dump_record(op);
    for (const auto& [key, value] : fields) line += ", " + engine::dump_record(key) + ": " + engine::dump_record(value);
    return line + "}";
}

std::string error_line(const std::string& op, const std::string& why) {
    return "{\"op\": " + engine::dump_record(op) + ", \"error\": " + engine::dump_record(why) + "}";
}

}  // namespace sim
