// world_sim's script runner: each line names an operation of a model (or of a table) with its
// arguments as JSON values, and is answered by one JSON line. The clock is pinned by `clock`
// lines, so every run of a script prints the same lines.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"
#include "tools/sim_common/script_line.hpp"
#include "scripts/purification_state.hpp"

namespace orvane::world_sim {

using sim::Args;
using sim::ScriptError;

// The models a script drives, built once with fixed seeds at the pinned time: the wallet, the
// beaver town, the station, and one battle model holding a fresh run for the station's
// operations that take one.
class World {
public:
    explicit World(std::uint64_t seed) : seed_(seed) {}

    void set_clock(double now_unix, std::int64_t bias_minutes) { clock_.set(now_unix, bias_minutes); }
    bool built() const { return wallet_ != nullptr; }
    void build();

    CultivationState& wallet() { return *wallet_; }
    BeaverState& beavers() { return *beavers_; }
    PurificationState& station() { return *station_; }
    BattleModel& battle() { return *battle_; }
    const engine::Clock& clock() const { return clock_; }
    // The names of the signals emitted since the last call, in order. The wallet's keep their
    // plain names; the town's and the station's carry "beavers." and "station.".
    std::vector<std::string> take_signals();
    // What every answered line shows of the models, in this order: "cultivation" (at the pinned
    // time), "beavers", "purification".
    std::vector<std::pair<std::string, engine::Record>> snapshot() const;

private:
    engine::FakeClock clock_;  // declared first: the models keep a reference to it
    std::uint64_t seed_;
    std::unique_ptr<CultivationState> wallet_;
    std::unique_ptr<BeaverState> beavers_;
    std::unique_ptr<PurificationState> station_;
    std::unique_ptr<BattleModel> battle_;
    std::vector<std::string> signals_;
};

struct Operation {
    std::size_t max_args;
    std::function<engine::Record(World&, const Args&)> run;
};
using OperationTable = std::map<std::string, Operation, std::less<>>;

// "wallet.*", "CultivationDB.*", "RanchDB.*" and the wallet's class-level functions.
void add_wallet_operations(OperationTable& table);
// "beavers.*", "station.*", "BeaverDB.*", the class-level functions of BeaverState and
// PurificationState, and `advance_world DELTA OFFLINE`.
void add_town_operations(OperationTable& table);

// Runs every line, printing one JSON line for each; false when a line could not be run.
bool run_script(std::istream& in, std::ostream& out, World& world, const OperationTable& table);

// The default mode: a wallet, a town and a station through a scripted month, one line a day,
// with its checks in the last line; false when a check failed.
bool run_month(std::ostream& out, std::uint64_t seed);

}  // namespace orvane::world_sim
