/*
 * Plays seeded battle runs to their end under a fixed policy and gathers statistics and broken
 * invariants. Each run gets its own model, Checker and RunPlayer; the player's loop takes one
 * decision or one spin per step, and listens to the model's events meanwhile. Some checked runs
 * are also compared with a restored copy or a replay, by a digest of the final saved state. Runs
 * are played in parallel, or one after another when they share an equipment inventory, and their
 * separate totals are then merged into one report.
 */
#include "tools/battle_sim/run_checker.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/hash.hpp"
#include "engine/core/rng.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_inventory.hpp"

namespace battle_sim {
namespace {

using engine::Record;
using orvane::BattleModel;

// Operations a run may take before it counts as stuck.
constexpr std::int64_t MAX_STEPS_PER_RUN = 200000;
// Limits the stored messages only; the violation count keeps rising past it.
constexpr std::size_t MAX_REPORTED_VIOLATIONS = 20;

// Ties failures to the seed of one run, so that a message names the seed that produced it. It
// writes through a reference without locking, so the totals must outlive it and belong to one
// thread.
class Checker {
public:
    Checker(RunTotals& totals, std::uint64_t seed) : totals_(totals), seed_(seed) {}

    void fail(const std::string& what) {
        ++totals_.violation_count;
        if (totals_.violations.size() < MAX_REPORTED_VIOLATIONS)
            totals_.violations.push_back("seed " + std::to_string(seed_) + ": " + what);
    }

private:
    RunTotals& totals_;
    std::uint64_t seed_;
};

// Tells whether at least one offer can be taken: a base charm always counts, any other only if its
// recipe exists and both ingredients are held. An empty offer list gives false.
bool has_valid_charm_offer(const BattleModel& model) {
    for (const auto& offer : model.charm_choices) {
        if (offer.is_base()) return true;
        const auto recipe = orvane::ContentDB::recipe_for_result(offer.id);
        bool has_a = false, has_b = false;
        for (const auto& held : model.charms) {
            has_a |= held == recipe.a;
            has_b |= held == recipe.b;
        }
        if (!recipe.empty() && has_a && has_b) return true;
    }
    return false;
}

// The run is never stuck, "can spin" holds alone, and it never ends both ways.
void check_progress(const BattleModel& model, Checker& checker) {
    if (model.player_hp < 0) checker.fail("life below 0");
    const bool can_spin = model.can_spin();
    // An open charm choice counts as a way forward only with a usable offer; otherwise the run is
    // reported as stuck.
    const bool choosing = model.awaiting_charm && has_valid_charm_offer(model);
    const bool levelling = model.pending_level_ups > 0;
    if (model.game_over && model.victory) checker.fail("game over and victory together");
    if (!(can_spin || choosing || levelling || model.game_over || model.victory))
        checker.fail("stuck at stage " + std::to_string(model.stage_number));
    if (can_spin && (model.awaiting_charm || levelling || model.game_over || model.victory))
        checker.fail("can spin while a decision or an end is pending");
}

// The damage of one spin's or chase's events equals the change of the run's total damage.
void check_damage_sum(const Record& result, std::int64_t damage_before, const BattleModel& model,
                      Checker& checker) {
    // If the total was 100 before and is 155 now, the damage events must add up to 55. Other event
    // types are ignored.
    std::int64_t sum = 0;
    for (const Record& event : engine::get_list(result, "events"))
        if (engine::get_text(event, "type") == "damage") sum += engine::get_int(event, "amount");
    if (sum != model.total_damage - damage_before)
        checker.fail("events deal " + std::to_string(sum) + " but total damage moved by " +
                     std::to_string(model.total_damage - damage_before));
}

// Starting at the maximum level with a strict comparison leaves out maxed icons and gives ties to
// the earlier one: levels 3, 2, 2 pick the second. The result is empty when no icon can rise.
std::string lowest_upgradable_icon(const BattleModel& model) {
    std::string best;
    std::int64_t best_level = BattleModel::ICON_MAX_LEVEL;
    for (std::string_view icon : orvane::ContentDB::ICONS) {
        const std::int64_t level = model.icon_level(icon);
        if (level < best_level) {
            best_level = level;
            best = std::string(icon);
        }
    }
    return best;
}

}  // namespace

// Settles at most one pending decision per call, level-ups before charms. False means that nothing
// was pending, or that a level-up is pending but every icon is at its maximum; the caller then has
// to see whether a spin is possible.
bool decide(BattleModel& model) {
    if (model.pending_level_ups > 0) {
        const std::string icon = lowest_upgradable_icon(model);
        if (icon.empty()) return false;
        model.choose_icon_upgrade(icon);
        return true;
    }
    if (model.awaiting_charm) {
        // The first evolution on offer wins; without one, the first offer is taken.
        std::int64_t pick = 0;
        for (std::size_t i = 0; i < model.charm_choices.size(); ++i)
            if (model.choice_is_evolution(static_cast<std::int64_t>(i))) {
                pick = static_cast<std::int64_t>(i);
                break;
            }
        model.choose_charm(pick, 0);
        return true;
    }
    return false;
}

namespace {

struct RunOutcome {
    std::uint32_t digest = 0;
    bool victory = false;
    std::int64_t stage = 0;
    std::int64_t spins = 0;
};

// One run from the model's current state to its end, with the checks wired in.
class RunPlayer {
public:
    // Null totals turn off pattern counting and a null inventory turns off drops. The model,
    // checker and options are held by reference and must outlive the player.
    RunPlayer(BattleModel& model, Checker& checker, const RunOptions& options, RunTotals* totals,
              orvane::EquipmentInventory* inventory)
        : model_(model), checker_(checker), options_(options), totals_(totals), inventory_(inventory) {
        // The callback captures this, so the destructor has to disconnect it before the model can
        // emit again.
        connection_ = model_.event_emitted.connect([this](Record& event) { on_event(event); });
        if (!options.pet_type.empty())
            pet_hits_ = orvane::CultivationDB::pet_chase_hits(options.pet_type, options.pet_level);
    }
    ~RunPlayer() { connection_.disconnect(); }

    // Plays until the run ends. `twin_at` (>= 0) saves the state before that step, restores it
    // into a fresh model and plays it on; the twin must end the same way.
    RunOutcome play(std::int64_t twin_at = -1) {
        for (std::int64_t step = 0; step < MAX_STEPS_PER_RUN; ++step) {
            if (model_.game_over || model_.victory) return finish();
            // The default of -1 matches no step. A run that ends before the chosen step saves no
            // twin, since the end is tested first.
            if (step == twin_at) save_twin();
            if (!advance()) {
                checker_.fail("no move possible at stage " + std::to_string(model_.stage_number));
                return finish();
            }
            if (options_.check) check_progress(model_, checker_);
        }
        checker_.fail("run did not end");
        return finish();
    }

private:
    // One step is either a single decision or a spin together with the chase that follows it.
    // False means that neither was possible.
    bool advance() {
        if (decide(model_)) return true;
        if (!model_.can_spin()) return false;
        // Both values must be read before the spin, which changes them: one is the base for the
        // damage check, the other shows whether the stage was left.
        const std::int64_t before = model_.total_damage;
        const std::int64_t stage_before = model_.stage_number;
        const Record result = model_.spin();
        if (totals_) ++totals_->patterns[engine::get_text(result, "pattern")];
        if (options_.check) check_damage_sum(result, before, model_, checker_);
        if (model_.stage_number == stage_before) chase();
        return true;
    }

    // The pet's chase hits after a spin that left the stage unchanged, until it changes.
    void chase() {
        const std::int64_t stage = model_.stage_number;
        for (std::int64_t damage : pet_hits_) {
            // Checked before every hit, because the previous one may have ended the stage or the
            // run. A chase the model refuses also drops the remaining hits.
            if (model_.stage_number != stage || model_.game_over || model_.victory) return;
            const std::int64_t before = model_.total_damage;
            const Record result = model_.pet_chase(damage);
            if (!engine::get_bool(result, "ok")) return;
            if (options_.check) check_damage_sum(result, before, model_, checker_);
        }
    }

    // Reacts to deaths only. A missing target reads as -1 and is reported like any other slot out
    // of range, before it could be used as an index.
    void on_event(Record& event) {
        if (engine::get_text(event, "type") != "death") return;
        const std::int64_t target = engine::get_int(event, "target", -1);
        if (target < 0 || target >= static_cast<std::int64_t>(model_.monsters.size())) {
            checker_.fail("death of a slot that does not exist");
            return;
        }
        const Record& monster = model_.monsters[static_cast<std::size_t>(target)];
        if (options_.check && (engine::get_bool(monster, "alive") || engine::get_int(monster, "hp") != 0))
            checker_.fail("death event of a monster that is alive or has life left");
        if (inventory_) {
            const orvane::EquipmentItem drop =
                inventory_->add_drop(model_.stage_number, engine::get_bool(monster, "boss"));
            // The event arrives by reference, so the drop is added to the model's own record
            // rather than to a copy.
            event["equipment_drop"] = drop;
        }
    }

    // Saves the run as text and restores it into a fresh model, to be played on after the run.
    void save_twin() {
        // Going through text puts writing and parsing under test along with saving and restoring.
        auto parsed = engine::parse_record(engine::dump_record(model_.save_state()));
        // The twin starts from seed 1 whatever the run's seed is, so it can only match if the
        // restored state brings the random sequence with it.
        twin_ = std::make_unique<BattleModel>(1);
        if (!parsed || !twin_->restore_state(*parsed)) {
            checker_.fail("a saved run did not restore");
            // Without a twin the later comparison is skipped, so a failed restore is not reported
            // a second time as a difference.
            twin_.reset();
        }
    }

    // The restored twin, played to its end by the same policy, must end exactly as the run did.
    void check_twin(const RunOutcome& end) {
        if (!twin_) return;
        RunOptions twin_options = options_;
        twin_options.check = false;
        // The twin's player has no totals, so its spins are not counted twice, and no step at
        // which to save, so it makes no twin of its own. It shares the checker, so its failures
        // are reported under the same seed.
        RunPlayer twin_player(*twin_, checker_, twin_options, nullptr, nullptr);
        if (twin_player.play().digest != end.digest)
            checker_.fail("a restored run went on differently from the run that was saved");
        twin_.reset();
    }

    // Every way out of the play loop passes through here, so the twin is compared even after a run
    // that got stuck.
    RunOutcome finish() {
        const RunOutcome end = outcome();
        check_twin(end);
        return end;
    }

    RunOutcome outcome() const {
        RunOutcome result;
        // The digest covers the whole saved state, so two runs that reach the same stage in the
        // same number of spins still differ if anything else saved differs.
        result.digest = static_cast<std::uint32_t>(engine::stable_hash(engine::dump_record(model_.save_state())));
        result.victory = model_.victory;
        result.stage = model_.stage_number;
        result.spins = model_.spin_count;
        return result;
    }

    BattleModel& model_;
    Checker& checker_;
    const RunOptions& options_;
    RunTotals* totals_;
    orvane::EquipmentInventory* inventory_;
    // Stays empty when no pet type is given, which makes the chase do nothing.
    std::vector<std::int64_t> pet_hits_;
    engine::Connection connection_;
    // Set only from the step that saves it until the comparison at the end of the run.
    std::unique_ptr<BattleModel> twin_;
};

}  // namespace

namespace {

// Seed of run `run`: the options' seed plus the run's index, skipping 0 (0 means entropy).
std::uint64_t seed_of_run(const RunOptions& options, std::int64_t run) {
    // Seed 7 gives run 3 the seed 10. A sum of 0, as for the first run with seed 0, becomes the
    // largest 64-bit value.
    const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(run);
    return seed == 0 ? ~std::uint64_t{0} : seed;
}

// One run from a fresh model, with its checks; the totals hold that run alone.
RunTotals play_one_run(const RunOptions& options, std::int64_t run, orvane::EquipmentInventory* inventory) {
    RunTotals totals;
    const std::uint64_t seed = seed_of_run(options, run);
    Checker checker(totals, seed);
    const orvane::CombatSnapshot snapshot =
        inventory ? inventory->combat_snapshot() : orvane::EquipmentDB::empty_combat_snapshot();
    BattleModel model(seed);
    model.start_new_run(snapshot, 0);

    // One run in ten is saved at a random step, restored, and must go on identically.
    const bool twin = options.check && run % 10 == 0;
    // The step comes from a generator of its own, seeded from the run's seed, so choosing it
    // leaves the model's random sequence alone and the same seed saves at the same step.
    const std::int64_t twin_at = twin ? engine::Rng(seed ^ 0x5eedULL).randi_range(0, 300) : -1;
    RunPlayer player(model, checker, options, &totals, inventory);
    const RunOutcome end = player.play(twin_at);

    // One run in ten is replayed from its seed and must give the same digest.
    if (options.check && run % 10 == 5 && !inventory) {
        BattleModel again(seed);
        again.start_new_run(snapshot, 0);
        RunTotals scratch;
        // The replay reports into scratch totals, so problems already found in the first pass are
        // not counted again; only a differing digest reaches the real checker.
        Checker quiet(scratch, seed);
        RunOptions replay_options = options;
        replay_options.check = false;
        RunPlayer replay(again, quiet, replay_options, nullptr, nullptr);
        if (replay.play().digest != end.digest) checker.fail("the same seed gave another result");
    }

    // Patterns and violations were already filled in during play, through the pointer and the
    // checker's reference.
    totals.runs = 1;
    totals.victories = end.victory ? 1 : 0;
    totals.spins = end.spins;
    totals.stage_sum = end.stage;
    ++totals.stages_reached[end.stage];
    return totals;
}

// Counts are added in full while messages stop at the limit: runs with 15 and 12 violations merge
// to a count of 27 with 20 messages.
void merge_totals(RunTotals& into, const RunTotals& run) {
    into.runs += run.runs;
    into.victories += run.victories;
    into.spins += run.spins;
    into.stage_sum += run.stage_sum;
    for (const auto& [stage, count] : run.stages_reached) into.stages_reached[stage] += count;
    for (const auto& [pattern, count] : run.patterns) into.patterns[pattern] += count;
    into.violation_count += run.violation_count;
    for (const auto& what : run.violations)
        if (into.violations.size() < MAX_REPORTED_VIOLATIONS) into.violations.push_back(what);
}

// Runs without an inventory share nothing, so they are spread over the machine's cores; the
// results are merged in run order, so the report does not depend on the thread count.
RunTotals play_independent_runs(const RunOptions& options) {
    // Sized up front so that every worker writes to a slot of its own and the vector never
    // reallocates; no lock is needed.
    std::vector<RunTotals> per_run(static_cast<std::size_t>(options.runs));
    std::atomic<std::int64_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. A worker stops at the first
        // index past the end.
        for (std::int64_t run = next++; run < options.runs; run = next++)
            per_run[static_cast<std::size_t>(run)] = play_one_run(options, run, nullptr);
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 8 threads means 7 started here.
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    // All threads must be joined before the results are read, and before the locals they hold by
    // reference go away.
    for (auto& thread : pool) thread.join();

    RunTotals totals;
    for (const auto& run : per_run) merge_totals(totals, run);
    return totals;
}

// With an inventory every run depends on the drops of the runs before it: one after another.
RunTotals play_equipment_runs(const RunOptions& options) {
    orvane::EquipmentInventory inventory(options.seed == 0 ? 1 : options.seed);
    RunTotals totals;
    for (std::int64_t run = 0; run < options.runs; ++run) {
        merge_totals(totals, play_one_run(options, run, &inventory));
        // Fusing comes before equipping so that its results can be equipped, and both come before
        // the next run takes its combat snapshot.
        inventory.auto_fuse_low();
        inventory.auto_equip();
    }
    return totals;
}

}  // namespace

RunTotals play_runs(const RunOptions& options) {
    return options.equip_loop ? play_equipment_runs(options) : play_independent_runs(options);
}

std::string format_totals(const RunTotals& totals) {
    // With no runs the divisor becomes 1, so the averages print as 0.0 instead of dividing by
    // zero.
    const double runs = totals.runs > 0 ? static_cast<double>(totals.runs) : 1.0;
    char line[256];
    std::string text;
    std::snprintf(line, sizeof line, "runs %lld  win rate %.1f%%  mean stage %.1f  mean spins %.1f\n",
                  static_cast<long long>(totals.runs), 100.0 * static_cast<double>(totals.victories) / runs,
                  static_cast<double>(totals.stage_sum) / runs, static_cast<double>(totals.spins) / runs);
    text += line;
    text += "stages reached:";
    for (const auto& [stage, count] : totals.stages_reached) {
        std::snprintf(line, sizeof line, " %lld:%lld", static_cast<long long>(stage), static_cast<long long>(count));
        text += line;
    }
    text += "\npatterns:";
    // Shares are relative to all counted spins: 30 of 120 prints as 25.0%.
    std::int64_t all = 0;
    for (const auto& entry : totals.patterns) all += entry.second;
    for (const auto& [pattern, count] : totals.patterns) {
        std::snprintf(line, sizeof line, " %s %.1f%%", pattern.c_str(),
                      all > 0 ? 100.0 * static_cast<double>(count) / static_cast<double>(all) : 0.0);
        text += line;
    }
    text += "\n";
    if (totals.violation_count > 0) {
        std::snprintf(line, sizeof line, "invariant violations: %lld\n", static_cast<long long>(totals.violation_count));
        text += line;
        // Appended directly rather than through the fixed line buffer, so long messages are not
        // cut. The list can be shorter than the count above it.
        for (const auto& what : totals.violations) text += "  " + what + "\n";
    }
    return text;
}

}  // namespace battle_sim
