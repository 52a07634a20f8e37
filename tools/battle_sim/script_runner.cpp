/*
 * Feeds script lines to a single BattleModel that lives for the whole script, so a line acts on
 * the state its forerunners left. For each line, run_script empties the two recording lists,
 * run_line finds the operation in a table and calls the model through it, and the handlers
 * connected to the model's signals fill the lists during that call. The answer is put together
 * after the call has returned. A refused line becomes an error line and a count, and the script
 * goes on with the same model.
 */
#include "tools/battle_sim/script_runner.hpp"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include "scripts/battle_model.hpp"
#include "tools/sim_common/script_line.hpp"

namespace battle_sim {
namespace {

using engine::Record;
using orvane::BattleModel;
using sim::Args;

// Keeps the order of the offers, so a position in this list is the index to pass to choose_charm.
// With no offers the result is an empty array, not null.
Record charms_to_record(const std::vector<orvane::CharmRecord>& charms) {
    Record list = Record::array();
    for (const auto& charm : charms)
        list.push_back({{"id", charm.id}, {"name", charm.name}, {"tier", charm.tier}, {"desc", charm.desc}});
    return list;
}

Record stage_to_record(const orvane::StageRecord& stage) {
    return {{"number", stage.number}, {"title", stage.title}, {"monsters", stage.monsters}};
}

// One operation: its most arguments, and the call. Every argument is read before the model
// is called, so a line with a bad argument changes nothing. Null is the result of none.
struct Operation {
    // An upper bound only: run_line does not check for too few. An argument that may be left out
    // has its fallback in the call, as in whole(1, -1).
    std::size_t max_args;
    std::function<Record(BattleModel&, const Args&)> run;
};

// The table is built on the first call and shared by later ones. A new operation needs its entry
// here and nothing else, as run_line knows no names of its own.
const std::map<std::string, Operation, std::less<>>& operations() {
    // Static so that the lambdas, which capture nothing, can still name it, and so that it
    // outlives every call made through the table.
    static const Record no_snapshot = Record::object();
    static const std::map<std::string, Operation, std::less<>> table = {
        {"start_new_run", {2, [](BattleModel& m, const Args& a) {
             // With no arguments the run starts from an empty object and 0.
             m.start_new_run(a.record(0, no_snapshot), a.whole(1, 0));
             return Record();
         }}},
        {"start_purification_action", {2, [](BattleModel& m, const Args& a) {
             m.start_purification_action(a.record(0), a.text(1));
             return Record();
         }}},
        {"start_stage", {1, [](BattleModel& m, const Args& a) {
             m.start_stage(a.whole(0));
             return Record();
         }}},
        {"configure_codex_boss_resonance", {1, [](BattleModel& m, const Args& a) {
             m.configure_codex_boss_resonance(a.flag(0));
             return Record();
         }}},
        {"stage_info", {0, [](BattleModel& m, const Args&) { return stage_to_record(m.stage_info()); }}},
        {"current_score", {0, [](BattleModel& m, const Args&) { return m.current_score(); }}},
        {"save_state", {0, [](BattleModel& m, const Args&) { return m.save_state(); }}},
        {"restore_state", {1, [](BattleModel& m, const Args& a) { return Record(m.restore_state(a.record(0))); }}},
        {"can_spin", {0, [](BattleModel& m, const Args&) { return Record(m.can_spin()); }}},
        {"spin", {1, [](BattleModel& m, const Args& a) { return m.spin(a.texts(0, {})); }}},
        {"preview_spin_cost", {0, [](BattleModel& m, const Args&) { return Record(m.preview_spin_cost()); }}},
        {"select_target", {1, [](BattleModel& m, const Args& a) {
             m.select_target(a.whole(0));
             return Record();
         }}},
        {"icon_level", {1, [](BattleModel& m, const Args& a) { return Record(m.icon_level(a.text(0))); }}},
        {"icon_bonus_percent", {2, [](BattleModel& m, const Args& a) {
             return Record(m.icon_bonus_percent(a.text(0), a.whole(1, -1)));
         }}},
        {"icon_damage", {3, [](BattleModel& m, const Args& a) {
             return Record(m.icon_damage(a.text(0), a.whole(1), a.whole(2, -1)));
         }}},
        {"icon_attack_count", {2, [](BattleModel& m, const Args& a) {
             return Record(m.icon_attack_count(a.text(0), a.whole(1)));
         }}},
        {"resonance_points", {0, [](BattleModel& m, const Args&) { return Record(m.resonance_points()); }}},
        {"resonance_triple_chance", {0, [](BattleModel& m, const Args&) { return Record(m.resonance_triple_chance()); }}},
        {"can_tune_resonance", {0, [](BattleModel& m, const Args&) { return Record(m.can_tune_resonance()); }}},
        {"tune_resonance", {1, [](BattleModel& m, const Args& a) { return Record(m.tune_resonance(a.text(0))); }}},
        {"ensure_default_resonance_selection",
         {0, [](BattleModel& m, const Args&) { return Record(m.ensure_default_resonance_selection()); }}},
        {"choose_charm", {2, [](BattleModel& m, const Args& a) {
             // Without a second argument the model receives -1, which is no valid slot index; the
             // first argument has no fallback.
             m.choose_charm(a.whole(0), a.whole(1, -1));
             return Record();
         }}},
        {"choice_is_evolution", {1, [](BattleModel& m, const Args& a) { return Record(m.choice_is_evolution(a.whole(0))); }}},
        {"reorder_charm", {2, [](BattleModel& m, const Args& a) {
             m.reorder_charm(a.whole(0), a.whole(1));
             return Record();
         }}},
        {"choose_icon_upgrade", {1, [](BattleModel& m, const Args& a) {
             m.choose_icon_upgrade(a.text(0));
             return Record();
         }}},
        {"experience_to_next_level",
         {1, [](BattleModel& m, const Args& a) { return Record(m.experience_to_next_level(a.whole(0, -1))); }}},
        {"pet_chase", {1, [](BattleModel& m, const Args& a) { return m.pet_chase(a.whole(0)); }}},
        {"charm_choices", {0, [](BattleModel& m, const Args&) { return charms_to_record(m.charm_choices); }}},
    };
    return table;
}

// Checks the name, then the argument count, then calls. Both checks throw before the model is
// touched: "spin" with two arguments gives "too many arguments: at most 1".
Record run_line(BattleModel& model, const sim::ScriptLine& line) {
    const auto found = operations().find(line.op);
    if (found == operations().end()) throw sim::ScriptError("unknown operation");
    if (line.args.size() > found->second.max_args)
        throw sim::ScriptError("too many arguments: at most " + std::to_string(found->second.max_args));
    return found->second.run(model, Args(line.args));
}

}  // namespace

int run_script(std::istream& in, unsigned long long seed, std::ostream& out) {
    BattleModel model(seed);
    // The handlers below hold references to these two lists, so the lists must stay the same
    // objects for as long as the model can emit.
    Record events = Record::array();
    Record signals = Record::array();
    // The payload goes to one list and the name to the other, which keeps the order across kinds.
    // An event, a state change and another event give two events and the signals event_emitted,
    // state_changed, event_emitted.
    model.event_emitted.connect([&](Record& event) {
        events.push_back(event);
        signals.push_back("event_emitted");
    });
    model.state_changed.connect([&] { signals.push_back("state_changed"); });
    // The stage number is dropped here, as is the flag of run_finished: the answer shows that the
    // signal came and when, not its value.
    model.stage_started.connect([&](std::int64_t&) { signals.push_back("stage_started"); });
    model.stage_cleared.connect([&](std::int64_t&) { signals.push_back("stage_cleared"); });
    model.run_finished.connect([&](bool&) { signals.push_back("run_finished"); });

    int failures = 0;
    std::string text;
    while (std::getline(in, text)) {
        if (sim::is_skipped(text)) continue;
        // Taken from the raw text outside the try, so that the error line can name the operation
        // even when parsing the line fails.
        const std::string op = sim::op_of(text);
        // Assigning new arrays keeps the handlers' references valid. It also drops whatever a
        // refused line had recorded, so an answer holds its own line's signals alone.
        events = Record::array();
        signals = Record::array();
        try {
            // A statement of its own, because the lists and the saved state below must be read
            // after the operation has run.
            const Record result = run_line(model, sim::parse_line(text));
            out << sim::answer_line(op, {{"result", result}, {"events", events}, {"signals", signals},
                                         {"state", model.save_state()}})
                << '\n';
        } catch (const sim::ScriptError& error) {
            // Other kinds of exception are not caught here and end the script.
            ++failures;
            out << sim::error_line(op, error.what()) << '\n';
        }
    }
    return failures;
}

}  // namespace battle_sim
