// The script operations of the beaver town, the station and the world clock, named as the
// models name them. The wallet, the beaver model and the battle model that an operation takes
// come from the tool's world and are left out of the script line.
#include <string>
#include <vector>

#include "engine/core/files.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/purification_state.hpp"
#include "tools/world_sim/script.hpp"

namespace orvane::world_sim {

using engine::Record;

namespace {

using Run = std::function<Record(World&, const Args&)>;

// Registers one operation. max_args counts only what the script line carries, not the models a
// handler takes from the World. Assignment through operator[] means that a name added twice
// silently keeps the later handler.
void add(OperationTable& table, const std::string& name, std::size_t max_args, Run run) {
    table[name] = Operation{max_args, std::move(run)};
}

// An AssignedWork argument: a record of beaver id → seconds.
AssignedWork assigned_work(const Args& args, std::size_t index) {
    // An argument left off the line gives an empty map, not an error. With index 1, the record
    // {"a": 30} becomes work["a"] = 30.0.
    AssignedWork work;
    if (index >= args.size()) return work;
    for (const auto& [id, seconds] : args.record(index).items()) {
        const std::optional<double> value = engine::as_real(seconds);
        // Positions count from 1 in the message, so index 1 is reported as argument 2.
        if (!value) throw ScriptError("argument " + std::to_string(index + 1) + " must map beaver ids to seconds");
        work[id] = *value;
    }
    return work;
}

// An empty optional is answered as an empty object instead of as an error. T must have
// to_record().
template <typename T>
Record optional_record(const std::optional<T>& value) {
    return value ? value->to_record() : Record::object();
}

Record texts_record(std::span<const std::string_view> texts) {
    Record list = Record::array();
    for (std::string_view text : texts) list.push_back(text);
    return list;
}

Record definition_record(const BeaverDefinition& definition) {
    return Record{{"name", definition.name},
                  {"role", definition.role},
                  {"sprite", definition.sprite},
                  {"personality", definition.personality}};
}

// The needs keep their order as a list of {"id", "count"}.
Record stage_record(const StationStageRecord& row) {
    Record needs = Record::array();
    for (const MaterialNeed& need : row.needs) needs.push_back(Record{{"id", need.id}, {"count", need.count}});
    return Record{{"name", row.name}, {"story", row.story}, {"needs", needs}, {"seconds", row.seconds},
                  {"reward", row.reward}};
}

Record cut_points_record(const std::vector<double>& cuts) {
    Record list = Record::array();
    for (double cut : cuts) list.push_back(cut);
    return list;
}

// Stage pictures are looked up relative to the folder the tool runs in.
StationTexture station_texture(std::int64_t index) {
    // The model is handed the existence test as a function, so the answer can depend on which
    // files the folder holds and not just on index.
    return PurificationState::station_texture(index, [](const std::string& path) { return engine::file_exists(path); });
}

// These call static functions and need no beaver or station state. week_key and pollution still
// use the World, because they are given its clock, so their answers can change after a `clock`
// line.
void add_class_functions(OperationTable& t) {
    add(t, "BeaverDB.beaver", 1, [](World&, const Args& a) { return definition_record(BeaverDB::beaver(a.text(0))); });
    add(t, "BeaverDB.dialogue_pool", 1,
        [](World&, const Args& a) { return texts_record(BeaverDB::dialogue_pool(a.text(0))); });
    // Registered under the class name and the instance name, so `BeaverState._new_beaver` and
    // `beavers._new_beaver` run the same code. The prefixes carry the dot themselves.
    for (const std::string prefix : {"BeaverState.", "beavers."})
        add(t, prefix + "_new_beaver", 1,
            [](World&, const Args& a) { return BeaverState::_new_beaver(a.flag(0)).to_record(); });
    for (const std::string prefix : {"PurificationState.", "station."}) {
        add(t, prefix + "week_key", 1, [](World& w, const Args& a) {
            return Record(PurificationState::week_key(a.real(0, -1.0), w.clock()));
        });
        add(t, prefix + "pollution", 1, [](World& w, const Args& a) {
            return PurificationState::pollution(a.whole(0, -1), w.clock()).to_record();
        });
        add(t, prefix + "station_texture", 1,
            [](World&, const Args& a) { return station_texture(a.whole(0)).to_record(); });
    }
}

// The World's one BeaverState persists from line to line, so a query here reflects what earlier
// lines did to it.
void add_beaver_time_and_queries(OperationTable& t) {
    // Both advance forms take the same two arguments: an amount and an optional record of work per
    // beaver. Left out, the work is empty, so `beavers.advance 60` passes 60.0 and no assigned
    // work.
    add(t, "beavers.advance", 2,
        [](World& w, const Args& a) { return Record(w.beavers().advance(a.real(0), assigned_work(a, 1))); });
    add(t, "beavers.advance_offline", 2,
        [](World& w, const Args& a) { return Record(w.beavers().advance_offline(a.real(0), assigned_work(a, 1))); });
    add(t, "beavers.work_capacity_seconds", 1,
        [](World& w, const Args& a) { return Record(w.beavers().work_capacity_seconds(a.text(0))); });
    add(t, "beavers.is_unlocked", 1, [](World& w, const Args& a) { return Record(w.beavers().is_unlocked(a.text(0))); });
    add(t, "beavers.loyalty", 1, [](World& w, const Args& a) { return Record(w.beavers().loyalty(a.text(0))); });
    add(t, "beavers.loyalty_progress", 1,
        [](World& w, const Args& a) { return Record(w.beavers().loyalty_progress(a.text(0))); });
    add(t, "beavers.is_striking", 1, [](World& w, const Args& a) { return Record(w.beavers().is_striking(a.text(0))); });
    add(t, "beavers.work_status", 1, [](World& w, const Args& a) { return Record(w.beavers().work_status(a.text(0))); });
}

void add_beaver_actions(OperationTable& t) {
    add(t, "beavers.next_dialogue", 1,
        [](World& w, const Args& a) { return Record(w.beavers().next_dialogue(a.text(0))); });
    add(t, "beavers.next_aili_reply", 1,
        [](World& w, const Args& a) { return Record(w.beavers().next_aili_reply(a.flag(0))); });
    // The wallet sits third in the model's call but is absent from the line, so script arguments 2
    // and 3, counted from 0, land in the fourth and fifth places. They fall back to an empty text
    // and 0.
    add(t, "beavers.reward", 4, [](World& w, const Args& a) {
        return optional_record(w.beavers().reward(a.text(0), a.text(1), w.wallet(), a.text(2, ""), a.whole(3, 0)));
    });
    add(t, "beavers.set_watering_active", 1,
        [](World& w, const Args& a) { return Record(w.beavers().set_watering_active(a.flag(0))); });
    add(t, "beavers.watering_growth_bonus", 1,
        [](World& w, const Args& a) { return Record(w.beavers().watering_growth_bonus(a.real(0))); });
    // No value is taken from the call, so the result is a default Record; any effect has to be
    // read from the signals and the saved sections.
    add(t, "beavers.set_codex_work_duration_bonus", 1, [](World& w, const Args& a) {
        w.beavers().set_codex_work_duration_bonus(a.real(0));
        return Record();
    });
    add(t, "beavers.start_construction", 0,
        [](World& w, const Args&) { return Record(w.beavers().start_construction(w.wallet())); });
    add(t, "beavers.mark_story_seen", 0, [](World& w, const Args&) {
        w.beavers().mark_story_seen();
        return Record();
    });
    add(t, "beavers.mark_story_offer_reached", 0, [](World& w, const Args&) {
        w.beavers().mark_story_offer_reached();
        return Record();
    });
    add(t, "beavers.finish_gratitude", 0, [](World& w, const Args&) { return Record(w.beavers().finish_gratitude()); });
    add(t, "beavers.unlock_beaver", 1,
        [](World& w, const Args& a) { return Record(w.beavers().unlock_beaver(a.text(0))); });
    add(t, "beavers.introduction_target", 1,
        [](World& w, const Args& a) { return Record(w.beavers().introduction_target(a.text(0))); });
    add(t, "beavers.introduce_from", 1,
        [](World& w, const Args& a) { return Record(w.beavers().introduce_from(a.text(0))); });
    add(t, "beavers.save_data", 0, [](World& w, const Args&) { return w.beavers().save_data(); });
    // Arguments are positional: to pass the flag, a script must also give the number before it.
    // Left out, they become -1.0 and true.
    add(t, "beavers.restore_data", 3, [](World& w, const Args& a) {
        return Record(w.beavers().restore_data(a.record(0), a.real(1, -1.0), a.flag(2, true)));
    });
}

// Several of these need the wallet, the beavers or the battle model, which come from the World by
// reference, so an operation here can change what later `wallet.` and `beavers.` lines see. A line
// such as `station.can_build 1` is refused with "too many arguments: at most 0".
void add_project_operations(OperationTable& t) {
    add(t, "station.definition", 0, [](World& w, const Args&) { return stage_record(w.station().definition()); });
    add(t, "station.available", 1,
        [](World& w, const Args& a) { return Record(w.station().available(a.text(0), w.wallet())); });
    add(t, "station.submit", 1, [](World& w, const Args& a) { return Record(w.station().submit(a.text(0), w.wallet())); });
    add(t, "station.requirements_met", 0, [](World& w, const Args&) { return Record(w.station().requirements_met()); });
    add(t, "station.builder", 0, [](World& w, const Args&) { return Record(w.station().builder()); });
    add(t, "station.worker_available", 1,
        [](World& w, const Args& a) { return Record(w.station().worker_available(a.text(0), w.beavers())); });
    add(t, "station.can_build", 0,
        [](World& w, const Args&) { return Record(w.station().can_build(w.wallet(), w.beavers())); });
    add(t, "station.start_build", 0,
        [](World& w, const Args&) { return Record(w.station().start_build(w.wallet(), w.beavers())); });
    add(t, "station.record_kill", 1,
        [](World& w, const Args& a) { return w.station().record_kill(a.flag(0)).to_record(); });
    add(t, "station.craft_supply", 0, [](World& w, const Args&) { return Record(w.station().craft_supply(w.wallet())); });
    // Uses the same BattleModel as station.begin_action, so a change one of them makes to it is
    // there for the other. The battle model is not in the printed snapshot.
    add(t, "station.pack_supply", 0, [](World& w, const Args&) { return Record(w.station().pack_supply(w.battle())); });
    add(t, "station.assign", 2,
        [](World& w, const Args& a) { return Record(w.station().assign(a.text(0), a.text(1), w.beavers())); });
    add(t, "station.save_data", 0, [](World& w, const Args&) { return w.station().save_data(); });
    add(t, "station.restore_data", 1, [](World& w, const Args& a) {
        w.station().restore_data(a.record(0));
        return Record();
    });
}

void add_clock_and_action_operations(OperationTable& t) {
    // One handler is stored under two names, with and without the `station.` prefix. It passes on
    // the wallet and the beavers with the amount and does not set the World's clock; a script that
    // wants the time to move too needs its own `clock` line.
    const Run advance_world = [](World& w, const Args& a) {
        return Record(w.station().advance_world(a.real(0), a.flag(1), w.wallet(), w.beavers()));
    };
    add(t, "advance_world", 2, advance_world);
    add(t, "station.advance_world", 2, advance_world);
    // The sync call comes first because the answer is read back from beavers().dispatch_workers,
    // as it stands afterwards.
    add(t, "station.sync_dispatch_workers", 0, [](World& w, const Args&) {
        w.station().sync_dispatch_workers(w.beavers());
        Record list = Record::array();
        for (const std::string& id : w.beavers().dispatch_workers) list.push_back(id);
        return list;
    });
    add(t, "station._cut_points", 1,
        [](World& w, const Args& a) { return cut_points_record(w.station()._cut_points(a.real(0), w.beavers())); });
    add(t, "station.begin_action", 1,
        [](World& w, const Args& a) { return Record(w.station().begin_action(w.battle(), a.real(0, -1.0))); });
    add(t, "station.finish_action", 1,
        [](World& w, const Args& a) { return optional_record(w.station().finish_action(a.flag(0), w.wallet())); });
    add(t, "station.end_action", 0, [](World& w, const Args&) { return w.station().end_action(); });
}

}  // namespace

// Adds to whatever the table already holds. The five groups use distinct names, so their order
// does not matter; that changes if two groups ever register the same one, since the later would
// replace the earlier.
void add_town_operations(OperationTable& table) {
    add_class_functions(table);
    add_beaver_time_and_queries(table);
    add_beaver_actions(table);
    add_project_operations(table);
    add_clock_and_action_operations(table);
}

}  // namespace orvane::world_sim
