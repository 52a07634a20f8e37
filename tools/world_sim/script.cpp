#include "tools/world_sim/script.hpp"

#include <cmath>
#include <istream>
#include <ostream>

namespace orvane::world_sim {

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

Record signals_record(const std::vector<std::string>& names) {
    Record list = Record::array();
    for (const std::string& name : names) list.push_back(name);
    return list;
}

// The line as the tool has always written it: op, result, signals, then the models' sections.
std::string answer_line(const std::string& op, const Record& result, const std::vector<std::string>& signals,
                        const std::vector<std::pair<std::string, Record>>& snapshot) {
    std::string line = "{\"op\": " + engine::dump_record(op) + ", \"result\": " + engine::dump_record(result) +
                       ", \"signals\": " + engine::dump_record(signals_record(signals));
    for (const auto& [key, value] : snapshot)
        line += ", " + engine::dump_record(key) + ": " + engine::dump_record(value);
    return line + "}";
}

std::string error_line(const std::string& op, const std::string& why) {
    return "{\"op\": " + engine::dump_record(op) + ", \"error\": " + engine::dump_record(why) + "}";
}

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

// --- The world ---------------------------------------------------------------------------------

void World::build() {
    wallet_ = std::make_unique<CultivationState>(std::make_unique<engine::Rng>(seed_), clock_);
    beavers_ = std::make_unique<BeaverState>(clock_.now_unix(), clock_);
    station_ = std::make_unique<PurificationState>(clock_);
    battle_ = std::make_unique<BattleModel>(std::make_unique<engine::Rng>(seed_));

    wallet_->changed.connect([this] { signals_.push_back("changed"); });
    wallet_->arrival_rewarded.connect([this](std::string&) { signals_.push_back("arrival_rewarded"); });
    wallet_->ranch_output_generated.connect([this](std::string&, std::string&, std::int64_t&, std::string&) {
        signals_.push_back("ranch_output_generated");
    });
    beavers_->changed.connect([this] { signals_.push_back("beavers.changed"); });
    beavers_->building_completed.connect([this] { signals_.push_back("beavers.building_completed"); });
    beavers_->beaver_unlocked.connect([this](std::string&) { signals_.push_back("beavers.beaver_unlocked"); });
    beavers_->loyalty_warning.connect(
        [this](std::string&, std::int64_t&) { signals_.push_back("beavers.loyalty_warning"); });
    station_->changed.connect([this] { signals_.push_back("station.changed"); });
    station_->stage_completed.connect([this](std::int64_t&) { signals_.push_back("station.stage_completed"); });
}

std::vector<std::string> World::take_signals() {
    std::vector<std::string> taken;
    taken.swap(signals_);
    return taken;
}

std::vector<std::pair<std::string, Record>> World::snapshot() const {
    return {{"cultivation", wallet_->save_data(clock_.now_unix())},
            {"beavers", beavers_->save_data()},
            {"purification", station_->save_data()}};
}

// --- Lines -------------------------------------------------------------------------------------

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

namespace {

// `clock T BIAS`: the Unix time and the time-zone bias of every later line.
Record run_clock(World& world, const Args& args) {
    const double now = args.real(0);
    const std::int64_t bias = args.whole(1, 0);
    world.set_clock(now, bias);
    return Record();
}

Record run_operation(World& world, const OperationTable& table, const ScriptLine& line) {
    const auto found = table.find(line.op);
    if (found == table.end()) throw ScriptError("unknown operation");
    if (line.args.size() > found->second.max_args)
        throw ScriptError("too many arguments: at most " + std::to_string(found->second.max_args));
    return found->second.run(world, Args(line.args));
}

}  // namespace

bool run_script(std::istream& in, std::ostream& out, World& world, const OperationTable& table) {
    bool all_ran = true;
    std::string text;
    while (std::getline(in, text)) {
        const std::size_t start = skip_blanks(text, 0);
        if (start == text.size() || text[start] == '#') continue;  // blank lines and comments
        std::size_t op_end = start;
        while (op_end < text.size() && !is_blank(text[op_end])) ++op_end;
        const std::string op = text.substr(start, op_end - start);
        try {
            const ScriptLine line = parse_line(text);
            Record result;
            if (op == "clock") {
                if (line.args.size() > 2) throw ScriptError("too many arguments: at most 2");
                result = run_clock(world, Args(line.args));
            }
            // A first `clock` line sets the time the models are built at; otherwise time 0.
            if (!world.built()) world.build();
            if (op != "clock") result = run_operation(world, table, line);
            out << answer_line(op, result, world.take_signals(), world.snapshot()) << '\n';
        } catch (const ScriptError& error) {
            if (!world.built()) world.build();
            world.take_signals();
            all_ran = false;
            out << error_line(op, error.what()) << '\n';
        }
    }
    return all_ran;
}

}  // namespace orvane::world_sim
