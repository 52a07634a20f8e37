/*
 * Runs a script of text lines against one World and prints one JSON answer for each line that is
 * not skipped. run_script parses a line, then either sets the clock or looks the operation up in
 * the table, and writes the result together with the signals collected meanwhile and the saved
 * state of the models. The models are built late, on the first answered line, so that a leading
 * `clock` line can fix their starting time. Signals gather in one list on the World, which is
 * emptied for each answer.
 */
#include "tools/world_sim/script.hpp"

#include <istream>
#include <ostream>

namespace orvane::world_sim {

using engine::Record;

namespace {

Record signals_record(const std::vector<std::string>& names) {
    Record list = Record::array();
    for (const std::string& name : names) list.push_back(name);
    return list;
}

}  // namespace

// --- The world ---------------------------------------------------------------------------------

void World::build() {
    // The wallet and the battle model get separate generators from the same seed, so draws made by
    // one do not shift the other's sequence.
    wallet_ = std::make_unique<CultivationState>(std::make_unique<engine::Rng>(seed_), clock_);
    beavers_ = std::make_unique<BeaverState>(clock_.now_unix(), clock_);
    station_ = std::make_unique<PurificationState>(clock_);
    battle_ = std::make_unique<BattleModel>(std::make_unique<engine::Rng>(seed_));

    // The handlers capture this, so the World must stay at the same address once built. They are
    // connected after construction, so a signal emitted by a constructor is not recorded.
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

namespace {

// `clock T BIAS`: the Unix time and the time-zone bias of every later line.
Record run_clock(World& world, const Args& args) {
    const double now = args.real(0);
    const std::int64_t bias = args.whole(1, 0);
    world.set_clock(now, bias);
    return Record();
}

Record run_operation(World& world, const OperationTable& table, const sim::ScriptLine& line) {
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
        if (sim::is_skipped(text)) continue;
        // Read before parse_line so that the error line can still name the operation when parsing
        // throws.
        const std::string op = sim::op_of(text);
        try {
            const sim::ScriptLine line = sim::parse_line(text);
            Record result;
            if (op == "clock") {
                if (line.args.size() > 2) throw ScriptError("too many arguments: at most 2");
                result = run_clock(world, Args(line.args));
            }
            // A first `clock` line sets the time the models are built at; otherwise time 0.
            if (!world.built()) world.build();
            if (op != "clock") result = run_operation(world, table, line);
            // The line as the tool has always written it: op, result, signals, then the models.
            std::vector<std::pair<std::string, Record>> fields = {{"result", result},
                                                                  {"signals", signals_record(world.take_signals())}};
            for (auto& section : world.snapshot()) fields.push_back(std::move(section));
            out << sim::answer_line(op, fields) << '\n';
        } catch (const ScriptError& error) {
            // A failed first line still builds the models, at the time the clock holds then; a
            // later `clock` line cannot change their starting time.
            if (!world.built()) world.build();
            // Signals from the failed operation are dropped here, or they would show up in the
            // next answer. Changes it made to the models before throwing are not undone.
            world.take_signals();
            all_ran = false;
            out << sim::error_line(op, error.what()) << '\n';
        }
    }
    return all_ran;
}

}  // namespace orvane::world_sim
