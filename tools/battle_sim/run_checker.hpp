// Seeded headless runs of the battle model with a fixed policy, checking the invariants of a
// run after every operation.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane {
class BattleModel;
}

namespace battle_sim {

struct RunOptions {
    std::int64_t runs = 100;
    std::uint64_t seed = 1;     // run i plays seed + i (0 is skipped: it means entropy)
    bool check = false;         // check the invariants, replays and save/restore twins
    bool equip_loop = false;    // drops into an inventory, fused and equipped between runs
    std::string pet_type;       // "" for no pet chase
    std::int64_t pet_level = 0;
};

struct RunTotals {
    std::int64_t runs = 0;
    std::int64_t victories = 0;
    std::int64_t spins = 0;
    std::int64_t stage_sum = 0;
    std::map<std::int64_t, std::int64_t> stages_reached;  // stage -> runs that ended there
    std::map<std::string, std::int64_t> patterns;          // "different", "pair", "triple"
    std::vector<std::string> violations;                   // the first few broken invariants
    std::int64_t violation_count = 0;
};

RunTotals play_runs(const RunOptions& options);

// The fixed policy's move when the run waits for a decision: raise the lowest icon on a
// level-up; take an evolution when one is offered, else the first offer (replacing slot 0
// when the slots are full). False when the run waits for none.
bool decide(orvane::BattleModel& model);

// The figures a person reads: win rate, stages reached, mean spins, pattern frequencies.
std::string format_totals(const RunTotals& totals);

}  // namespace battle_sim
