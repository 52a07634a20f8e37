#include "tools/battle_sim/script_runner.hpp"

#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "scripts/battle_model.hpp"
#include "tools/sim_common/script_line.hpp"

namespace battle_sim {
namespace {

using engine::Record;
using orvane::BattleModel;

// Reads argument `index`, or its default when the line left it out; a wrong type is an error.
class Args {
public:
    explicit Args(const std::vector<Record>& values) : values_(values) {}

    std::int64_t integer(std::size_t index, std::optional<std::int64_t> fallback = std::nullopt) {
        if (const Record* value = at(index, fallback.has_value())) {
            if (auto number = engine::as_int(*value)) return *number;
            fail(index, "a whole number");
        }
        return fallback.value_or(0);
    }
    std::string text(std::size_t index, std::optional<std::string> fallback = std::nullopt) {
        if (const Record* value = at(index, fallback.has_value())) {
            if (value->is_string()) return value->get<std::string>();
            fail(index, "a text");
        }
        return fallback.value_or("");
    }
    bool boolean(std::size_t index, std::optional<bool> fallback = std::nullopt) {
        if (const Record* value = at(index, fallback.has_value())) {
            if (value->is_boolean()) return value->get<bool>();
            fail(index, "true or false");
        }
        return fallback.value_or(false);
    }
    Record object(std::size_t index, std::optional<Record> fallback = std::nullopt) {
        if (const Record* value = at(index, fallback.has_value())) {
            if (value->is_object()) return *value;
            fail(index, "a record");
        }
        return fallback.value_or(Record::object());
    }
    std::vector<std::string> texts(std::size_t index, bool optional) {
        std::vector<std::string> result;
        if (const Record* value = at(index, optional)) {
            if (!value->is_array()) fail(index, "a list of texts");
            else
                for (const Record& item : *value) {
                    if (item.is_string()) result.push_back(item.get<std::string>());
                    else fail(index, "a list of texts");
                }
        }
        return result;
    }

    // Call after reading every argument: extra arguments are an error too.
    const std::string& error() {
        if (error_.empty() && values_.size() > read_)
            error_ = "takes at most " + std::to_string(read_) + " argument(s)";
        return error_;
    }

private:
    const Record* at(std::size_t index, bool optional) {
        read_ = std::max(read_, index + 1);
        if (index < values_.size()) return &values_[index];
        if (!optional && error_.empty()) error_ = "argument " + std::to_string(index + 1) + " is missing";
        return nullptr;
    }
    void fail(std::size_t index, const char* expected) {
        if (error_.empty()) error_ = "argument " + std::to_string(index + 1) + " must be " + expected;
    }

    const std::vector<Record>& values_;
    std::size_t read_ = 0;
    std::string error_;
};

Record charms_to_record(const std::vector<orvane::CharmRecord>& charms) {
    Record list = Record::array();
    for (const auto& charm : charms)
        list.push_back({{"id", charm.id}, {"name", charm.name}, {"tier", charm.tier}, {"desc", charm.desc}});
    return list;
}

Record stage_to_record(const orvane::StageRecord& stage) {
    return {{"number", stage.number}, {"title", stage.title}, {"monsters", stage.monsters}};
}

// One operation: reads its arguments, calls the model and gives the result (null for none).
using Operation = std::function<Record(BattleModel&, Args&)>;

const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"start_new_run", [](BattleModel& m, Args& a) {
             Record snapshot = a.object(0, Record::object());
             std::int64_t debt = a.integer(1, 0);
             if (a.error().empty()) m.start_new_run(snapshot, debt);
             return Record();
         }},
        {"start_purification_action", [](BattleModel& m, Args& a) {
             Record snapshot = a.object(0);
             std::string affix = a.text(1);
             if (a.error().empty()) m.start_purification_action(snapshot, affix);
             return Record();
         }},
        {"start_stage", [](BattleModel& m, Args& a) {
             std::int64_t number = a.integer(0);
             if (a.error().empty()) m.start_stage(number);
             return Record();
         }},
        {"configure_codex_boss_resonance", [](BattleModel& m, Args& a) {
             bool enabled = a.boolean(0);
             if (a.error().empty()) m.configure_codex_boss_resonance(enabled);
             return Record();
         }},
        {"stage_info", [](BattleModel& m, Args& a) {
             return a.error().empty() ? stage_to_record(m.stage_info()) : Record();
         }},
        {"current_score", [](BattleModel& m, Args& a) { return a.error().empty() ? m.current_score() : Record(); }},
        {"save_state", [](BattleModel& m, Args& a) { return a.error().empty() ? m.save_state() : Record(); }},
        {"restore_state", [](BattleModel& m, Args& a) {
             Record saved = a.object(0);
             return a.error().empty() ? Record(m.restore_state(saved)) : Record();
         }},
        {"can_spin", [](BattleModel& m, Args& a) { return a.error().empty() ? Record(m.can_spin()) : Record(); }},
        {"spin", [](BattleModel& m, Args& a) {
             std::vector<std::string> forced = a.texts(0, true);
             return a.error().empty() ? m.spin(forced) : Record();
         }},
        {"preview_spin_cost", [](BattleModel& m, Args& a) {
             return a.error().empty() ? Record(m.preview_spin_cost()) : Record();
         }},
        {"select_target", [](BattleModel& m, Args& a) {
             std::int64_t index = a.integer(0);
             if (a.error().empty()) m.select_target(index);
             return Record();
         }},
        {"icon_level", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             return a.error().empty() ? Record(m.icon_level(icon)) : Record();
         }},
        {"icon_bonus_percent", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             std::int64_t level = a.integer(1, -1);
             return a.error().empty() ? Record(m.icon_bonus_percent(icon, level)) : Record();
         }},
        {"icon_damage", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             std::int64_t count = a.integer(1);
             std::int64_t level = a.integer(2, -1);
             return a.error().empty() ? Record(m.icon_damage(icon, count, level)) : Record();
         }},
        {"icon_attack_count", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             std::int64_t count = a.integer(1);
             return a.error().empty() ? Record(m.icon_attack_count(icon, count)) : Record();
         }},
        {"resonance_points", [](BattleModel& m, Args& a) {
             return a.error().empty() ? Record(m.resonance_points()) : Record();
         }},
        {"resonance_triple_chance", [](BattleModel& m, Args& a) {
             return a.error().empty() ? Record(m.resonance_triple_chance()) : Record();
         }},
        {"can_tune_resonance", [](BattleModel& m, Args& a) {
             return a.error().empty() ? Record(m.can_tune_resonance()) : Record();
         }},
        {"tune_resonance", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             return a.error().empty() ? Record(m.tune_resonance(icon)) : Record();
         }},
        {"ensure_default_resonance_selection", [](BattleModel& m, Args& a) {
             return a.error().empty() ? Record(m.ensure_default_resonance_selection()) : Record();
         }},
        {"choose_charm", [](BattleModel& m, Args& a) {
             std::int64_t index = a.integer(0);
             std::int64_t replace_index = a.integer(1, -1);
             if (a.error().empty()) m.choose_charm(index, replace_index);
             return Record();
         }},
        {"choice_is_evolution", [](BattleModel& m, Args& a) {
             std::int64_t index = a.integer(0);
             return a.error().empty() ? Record(m.choice_is_evolution(index)) : Record();
         }},
        {"reorder_charm", [](BattleModel& m, Args& a) {
             std::int64_t from = a.integer(0);
             std::int64_t to = a.integer(1);
             if (a.error().empty()) m.reorder_charm(from, to);
             return Record();
         }},
        {"choose_icon_upgrade", [](BattleModel& m, Args& a) {
             std::string icon = a.text(0);
             if (a.error().empty()) m.choose_icon_upgrade(icon);
             return Record();
         }},
        {"experience_to_next_level", [](BattleModel& m, Args& a) {
             std::int64_t level = a.integer(0, -1);
             return a.error().empty() ? Record(m.experience_to_next_level(level)) : Record();
         }},
        {"pet_chase", [](BattleModel& m, Args& a) {
             std::int64_t damage = a.integer(0);
             return a.error().empty() ? m.pet_chase(damage) : Record();
         }},
        {"charm_choices", [](BattleModel& m, Args& a) {
             return a.error().empty() ? charms_to_record(m.charm_choices) : Record();
         }},
    };
    return table;
}

}  // namespace

int run_script(const std::vector<std::string>& lines, unsigned long long seed, std::ostream& out) {
    BattleModel model(seed);
    Record events = Record::array();
    Record signals = Record::array();
    model.event_emitted.connect([&](Record& event) { events.push_back(event); });
    model.state_changed.connect([&] { signals.push_back("state_changed"); });
    model.stage_started.connect([&](std::int64_t&) { signals.push_back("stage_started"); });
    model.stage_cleared.connect([&](std::int64_t&) { signals.push_back("stage_cleared"); });
    model.run_finished.connect([&](bool&) { signals.push_back("run_finished"); });
    model.event_emitted.connect([&](Record&) { signals.push_back("event_emitted"); });

    int failures = 0;
    for (const std::string& text : lines) {
        std::string error;
        auto line = sim::parse_script_line(text, error);
        if (!line) continue;
        Record output = {{"op", line->op}};
        auto op = operations().find(line->op);
        if (error.empty() && op == operations().end()) error = "unknown operation";
        Record result;
        if (error.empty()) {
            events = Record::array();
            signals = Record::array();
            // Each operation checks its arguments before calling, so a bad line changes nothing.
            Args args(line->args);
            result = op->second(model, args);
            error = args.error();
        }
        if (!error.empty()) {
            output["error"] = error;
            ++failures;
        } else {
            output["result"] = result;
            output["events"] = events;
            output["signals"] = signals;
            output["state"] = model.save_state();
        }
        out << sim::output_line(output) << '\n';
    }
    return failures;
}

}  // namespace battle_sim
